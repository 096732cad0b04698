/*
 * Runs the small interface widgets in a simulated world and compares what they show with numbers
 * worked out by hand. A test builds a widget, sets its public fields, moves time on with Step or
 * Run, presses and drags through the world's hands, and then reads back texts, positions, colours
 * or callback counts. Widgets that read their fields on waking are added to an inactive object,
 * which is activated only once they are filled in. The mesh effects are first called directly on
 * hand-made quads and later run through a real text.
 */
#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/widgets/text.h"
#include "list_world.h"
#include "lua/delegate_factory.h"
#include "lua/lua_script.h"
#include "ui/mesh_effects.h"
#include "ui/motion_widgets.h"
#include "ui/press_widgets.h"
#include "ui/scroll_number.h"
#include "ui/world_following.h"

namespace Zentho::UI {
namespace {

using Engine::Vector2, Engine::Vector3, Engine::Ref;
using namespace std::chrono_literals;
using testing::ElementsAre, testing::IsEmpty;

class WidgetsTest : public testing::Test {
protected:
    /// Tap effects of a small spark, shown in `container`.
    Ref<ScreenTouchFX> Touches(Ref<Engine::UI::Image> container) {
        const auto holder = world.NewObject("Touches");
        // Inactive until both fields are set: a ScreenTouchFX that wakes without a sample logs an
        // error and disables itself.
        holder->SetActive(false);
        const auto touches = holder->AddComponent<ScreenTouchFX>();
        touches->fxSample = world.ReadTemplate(R"({"name": "Spark", "rect": {"sizeDelta": [10, 10]}})");
        touches->fxContainer = container->rectTransform();
        holder->SetActive(true);
        return touches;
    }

    /// A counter of `digits` digits, each 20 by 30.
    Ref<UIScrollNumber> Counter(int digits = 10) {
        const auto counter = world.Widget<Engine::UI::Image>({100, 100, 300, 30})->gameObject();
        // The digit lists must be filled before the counter wakes, so it is activated only after
        // the loop.
        counter->SetActive(false);
        const auto number = counter->AddComponent<UIScrollNumber>();
        for (int i = 0; i < digits; ++i) {
            // Both lists get a text at the same place for each digit. The x of 280 - 20 * i runs
            // leftwards, so index 0 is the ones digit: 280, 260, 240 and so on.
            for (auto* list : {&number->_numbers, &number->_unactiveNumbers})
                list->push_back(world.Widget<Engine::UI::Text>({280.0f - 20 * i, 0, 20, 30}, counter->transform()));
        }
        counter->SetActive(true);
        return number;
    }

    // Reads the number as a person would. Index 0 is the ones digit, so each text goes in front of
    // those before it: "0", "0", "1" become "100". Unused places must hold empty texts, or a 5 on
    // ten digits would not read "5".
    static std::string Shown(const UIScrollNumber& number) {
        std::string text;
        for (const auto& digit : number._numbers) text = digit->text() + text;
        return text;
    }

    // The test framework constructs the fixture anew for each test, so objects and errors in one
    // world do not reach the next test.
    ListWorld world;
};

TEST_F(WidgetsTest, ACounterCountsInStepsAndSaysWhenItIsDone) {
    const auto number = Counter();
    int done = 0;
    number->OnScrollComplete.Add([&] { ++done; });
    struct Case {
        int from, to;
        std::int64_t speed;
        int steps;
    };
    // Speed times steps gives the distance: 1 * 5 = 5, -1 * 5 = -5 and 5 * 20 = 100. A long way is
    // thus covered in bigger steps, and counting down has a negative speed.
    for (const Case& each : {Case{0, 5, 1, 5}, Case{0, -5, -1, 5}, Case{0, 100, 5, 20}}) {
        number->Change(each.from, each.to);
        EXPECT_EQ(number->_speed, each.speed);
        world.frameTime = 50ms;
        // Stops two frames short of the expected number of steps, where completion must not have
        // been reported yet; the half second after it leaves ample time for the rest.
        world.Step(each.steps - 2);
        EXPECT_EQ(done, 0) << each.to;
        world.Run(0.5s);
        EXPECT_EQ(done, 1) << each.to;
        EXPECT_EQ(Shown(*number), std::to_string(each.to));
        // The counter and its handler serve all the cases, so the count has to start again from
        // zero.
        done = 0;
    }
}

TEST_F(WidgetsTest, ACounterToTheValueItShowsEndsThereAndSaysSo) {
    // OnScrollComplete is given a Lua function below, which needs the signature without arguments.
    Scripting::DelegateFactory::Init(std::array{Scripting::Delegate<void()>()});
    const auto number = Counter();
    LuaScript lua;
    lua.Set("number", number);
    lua.Run("done = 0; number.OnScrollComplete = function() done = done + 1 end");
    world.frameTime = 50ms;

    // There is no distance to count, yet completion must still be reported, once, and the counter
    // must not stay in its jumping state.
    number->Change(5, 5);
    world.Run(0.5s);
    EXPECT_EQ(Shown(*number), "5");
    EXPECT_EQ(lua.Eval<int>("done"), 1);
    EXPECT_FALSE(number->_isJumping);

    // Half way through a count, the value shown becomes the target.
    number->Change(0, 100);
    // Half a second is ten frames of 50 ms, half of the 20 steps that 0 to 100 takes.
    world.Run(0.5s);
    ASSERT_TRUE(number->_isJumping);
    const auto shown = std::to_string(number->_curNumber);
    lua.Set("shown", Shown(*number));
    // The target comes from the digits on show, while the expected text comes from _curNumber, so
    // the check also requires the two to agree in mid-count.
    lua.Run("number.number = tonumber(shown)");
    world.Run(0.5s);
    EXPECT_EQ(Shown(*number), shown);
    EXPECT_EQ(lua.Eval<int>("number.number"), std::stoi(shown));
    // One report for the 5 and one for the new target: the interrupted count to 100 adds none of
    // its own.
    EXPECT_EQ(lua.Eval<int>("done"), 2);
    EXPECT_FALSE(number->_isJumping);
}

TEST_F(WidgetsTest, ACounterRollsEveryDigitOverTheWholeIntegerRange) {
    // Eleven places, because "-2147483648" has ten digits and a sign.
    const auto number = Counter(11);
    // The distance is 4294967295, which does not fit an int. Worked out in 32 bits it would wrap
    // to -1 and the counter would run the wrong way, hence the check of the speed's sign.
    number->Change(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_GT(number->_speed, 0);
    world.Run(2s);
    EXPECT_EQ(Shown(*number), "2147483647");
    // A digit that has finished rolling must rest exactly on its line, not a fraction off it.
    for (const auto& digit : number->_numbers) EXPECT_EQ(digit->rectTransform()->anchoredPosition().y, 0);
    EXPECT_THAT(world.Errors(), IsEmpty());

    // Unlike Change, which reports completion even for equal ends, setting the present target
    // again must not start a count.
    number->SetNumber(number->number());
    EXPECT_FALSE(number->_isJumping) << "its own target again is nothing to do";
}

TEST_F(WidgetsTest, AHeldControlRepeatsUntilReleasedAndLeavingItReportsNothing) {
    const auto held =
        world.Widget<Engine::UI::Image>({0, 0, 100, 100})->gameObject()->AddComponent<UILongPressItemScript>();
    std::vector<bool> heard;
    held->onLongPress.Add([&](bool on) { heard.push_back(on); });
    world.hands.Press({50, 50});
    world.Run(0.35s);
    world.hands.Release();
    // Each true is one repeat during the hold, and the single false comes from the release.
    EXPECT_THAT(heard, ElementsAre(true, true, true, false));

    heard.clear();
    // Too short for a repeat, so just the release is reported.
    world.hands.Click({50, 50});
    EXPECT_THAT(heard, ElementsAre(false));

    heard.clear();
    world.hands.Press({50, 50});
    // Moving off the control ends the hold for good: neither the time that follows nor the release
    // outside may report anything.
    world.hands.MoveTo({500, 500});
    world.Run(0.3s);
    world.hands.Release();
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(WidgetsTest, AGradientColoursAlongItsAxisAndTakesItsStartOverNoExtent) {
    Engine::UI::VertexHelper mesh;
    mesh.AddQuad({0, 0, 100, 50}, {0, 0, 1, 1}, {255, 0, 0, 255});
    const auto gradient = world.Widget<Engine::UI::Image>({0, 0, 10, 10})->gameObject()->AddComponent<Gradient>();
    gradient->_gradientBlendMode = Gradient::GradientBlend::Override;
    gradient->ModifyMesh(mesh);
    // Override drops the red of the quad. Vertex 0 is on the left edge and takes the black start;
    // vertex 2 is the opposite corner and takes the white end.
    EXPECT_EQ(mesh.vertices[0].color, (Engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(mesh.vertices[2].color, (Engine::Color32{255, 255, 255, 255}));

    gradient->_gradientBlendMode = Gradient::GradientBlend::Multiply;
    gradient->_gradientGradientType = Gradient::GradientType::Vertical;
    Engine::UI::VertexHelper flat;
    // The quad has no height, so a position along the vertical axis would be 0 divided by 0. The
    // start colour applies instead, and red multiplied by black gives black with full alpha.
    flat.AddQuad({0, 0, 100, 0}, {0, 0, 1, 1}, {255, 0, 0, 255});
    gradient->ModifyMesh(flat);
    for (const auto& vertex : flat.vertices) EXPECT_EQ(vertex.color, (Engine::Color32{0, 0, 0, 255}));
    EXPECT_TRUE(Engine::IsFinite(flat.vertices[0].position));
}

TEST_F(WidgetsTest, LetterSpacingMovesEachCharacterByItsNumber) {
    Engine::UI::VertexHelper mesh;
    for (int c = 0; c < 3; ++c) mesh.AddQuad({10.0f * c, 0, 10, 10}, {0, 0, 1, 1}, {});
    const auto spacing =
        world.Widget<Engine::UI::Text>({0, 0, 10, 10})->gameObject()->AddComponent<TextSpacingEffect>();
    spacing->spacing = 5;
    spacing->ModifyMesh(mesh);
    // Each character has four vertices, so 0, 4 and 8 are the first of each quad. They start at 0,
    // 10 and 20 and move by 0, 5 and 10.
    EXPECT_THAT(std::vector({mesh.vertices[0].position.x, mesh.vertices[4].position.x, mesh.vertices[8].position.x}),
                ElementsAre(0, 15, 30));
}

TEST_F(WidgetsTest, ASecondCaptureRequestKeepsTheCamerasOwnMask) {
    const auto camera = world.Add<Engine::Camera>();
    camera->cullingMask = 0b1011;
    const auto cut = world.Add<CutImage>();
    cut->StartCutImage(camera, 1);
    // The first request is still pending here. If this one stored the camera's mask as it stands
    // during a capture, the changed mask would be put back later instead of 0b1011.
    cut->StartCutImage(camera, 2);
    world.Step();
    EXPECT_EQ(camera->cullingMask, 0b1011);
    EXPECT_TRUE(cut->screenShot);
    EXPECT_FALSE(cut->ScreenCutKey);

    // Turning the request to another camera gives the first one its mask back.
    const auto other = world.Add<Engine::Camera>();
    other->cullingMask = 0b0110;
    cut->StartCutImage(camera, 1);
    cut->StartCutImage(other, 1);
    // Checked before the next step: the switch itself has to restore the first camera, since no
    // capture of it will follow.
    EXPECT_EQ(camera->cullingMask, 0b1011);
    world.Step();
    EXPECT_EQ(other->cullingMask, 0b0110);
}

TEST_F(WidgetsTest, AnUnderlineIsTwoShortOfTheTextsWidthFromFiveOn) {
    // The text is made of underscores itself, so its width is a whole number of them: ten give a
    // line of eight, while three are too few to shorten and give three.
    for (const auto& [underscores, shown] : {std::pair{10, 8}, {3, 3}}) {
        const auto text = world.Widget<Engine::UI::Text>({0, 0, 400, 40});
        // Keeps the ten characters on one line however narrow the rectangle is.
        text->SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Overflow);
        text->SetText(std::string(static_cast<size_t>(underscores), '_'));
        const auto line = text->gameObject()->AddComponent<UIUnderLine>();
        // The child named "UnderLine" is looked up only after a frame has passed.
        world.Step();
        const auto underline = text->transform()->Find("UnderLine")->GetComponent<Engine::UI::Text>();
        EXPECT_EQ(underline->text(), std::string(static_cast<size_t>(shown), '_')) << underscores;
        (void)line;
    }
}

TEST_F(WidgetsTest, AFaderAndAFollowerKeepTheirTimesAndEdges) {
    const auto fader = world.Add<CanvasGroupAlphaPlayCenter>();
    fader->gameObject()->AddComponent<Engine::CanvasGroup>();
    fader->ToShow(2);
    // The two runs bracket the end of the fade: it is still under way at 0.44 s and over by 0.54
    // s.
    world.Run(0.44s);
    EXPECT_EQ(fader->state, CanvasGroupAlphaPlayCenter::State::ToShow);
    world.Run(0.1s);
    EXPECT_EQ(static_cast<int>(fader->state), 3);

    const auto follower = world.Add<UIFollowTarget>();
    follower->gameCamera = world.Add<Engine::Camera>();
    struct Case {
        Vector3 viewport;
        bool orthographic, visible;
    };
    // A negative z lies behind the camera, which hides a target in perspective but not in an
    // orthographic view. The edges count as outside: x of exactly 0 or 1 is not visible.
    for (const Case& each :
         {Case{{0.5f, 0.5f, 1}, false, true}, Case{{0.5f, 0.5f, -1}, false, false}, Case{{0.5f, 0.5f, -1}, true, true},
          Case{{0, 0.5f, 1}, false, false}, Case{{1, 0.5f, 1}, false, false}}) {
        follower->gameCamera->orthographic = each.orthographic;
        EXPECT_EQ(follower->VisibilityTest(each.viewport), each.visible) << each.viewport.x << " " << each.viewport.z;
    }

    // A target in the middle of the game camera's view is placed in the middle of the interface camera's, which
    // draws on the right half of the screen only.
    follower->gameCamera->orthographic = true;
    follower->uiCamera = world.Add<Engine::Camera>();
    follower->uiCamera->orthographic = true;
    follower->uiCamera->rect = {0.5f, 0, 0.5f, 1};
    follower->uiPosZ = 1;
    const auto target = world.NewObject("Target")->transform();
    target->SetPosition(follower->gameCamera->ViewportToWorldPoint({0.5f, 0.5f, 2}));
    follower->Follow(target);
    // Viewport coordinates are relative to the camera's own rectangle, so 0.5 here is three
    // quarters of the way across the screen (0.5 + 0.5 * 0.5). Mixing up screen and viewport
    // positions would show as a different x.
    EXPECT_NEAR(follower->uiCamera->WorldToViewportPoint(follower->transform()->position()).x, 0.5f, 1e-4f);
}

TEST_F(WidgetsTest, ADragToTheRightTurnsAModelTheOtherWayAndASwapKeepsItsImageForAnUnknownIndex) {
    const auto area = world.Widget<Engine::UI::Image>({0, 0, 300, 300})->gameObject()->AddComponent<ModelRotate>();
    std::vector<float> angles;
    area->onRotated = [&](float angle) { angles.push_back(angle); };
    world.hands.Drag({100, 100}, {50, 0}, 5);
    world.hands.Release();
    // A check on each element passes for an empty list, so the drag must first be shown to have
    // reported something.
    ASSERT_FALSE(angles.empty());
    EXPECT_THAT(angles, testing::Each(testing::Lt(0)));

    const auto image = world.Widget<Engine::UI::Image>({0, 0, 10, 10});
    const auto swap = image->gameObject()->AddComponent<UISpriteSwap>();
    const auto atlas = std::make_shared<Engine::Texture>(8, 8);
    swap->Spritelist = {Engine::Sprite::Create(atlas, {0, 0, 4, 4}), nullptr};
    swap->Spritelist[0]->SetName("Gem");
    swap->SetImage(0);
    // Below the range, an empty entry and one past the end: none of them may replace the sprite
    // set from index 0.
    for (const int index : {-1, 1, 2}) swap->SetImage(index);
    EXPECT_EQ(image->sprite(), swap->GetSprite("Gem"));
    // No name matches, so the search has to get past the empty second entry without reading its
    // name.
    EXPECT_FALSE(swap->GetSprite("Key"));
}

TEST_F(WidgetsTest, AScriptPartPutsOneNamedCopyUnderItselfUnlessAChildOfThatNameIsThere) {
    const auto badge = world.ReadTemplate(R"({"name": "Badge", "active": false})");
    struct Case {
        std::string scriptName, expected;
        bool childThere;
    };
    // An empty or blank script name falls back to the prefab's name, while " Star " is kept with
    // its spaces. In the last case a child called "Badge" exists beforehand and no copy may be
    // added.
    for (const Case& each : {Case{"", "Badge", false}, Case{" Star ", " Star ", false}, Case{"  ", "Badge", false},
                             Case{"", "Badge", true}}) {
        const auto holder = world.NewObject("Holder");
        // The part makes its copy when the holder is activated, so prefab, name and any existing
        // child must be in place by then.
        holder->SetActive(false);
        const auto part = holder->AddComponent<UIScript>();
        part->Prefab = badge;
        part->PrefabScriptName = each.scriptName;
        if (each.childThere) world.NewObject("Badge", holder);
        holder->SetActive(true);
        ASSERT_EQ(holder->transform()->childCount(), 1) << each.scriptName;
        const auto child = holder->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(child->name(), each.expected);
        // The template is inactive, so a copy has to be switched on explicitly.
        EXPECT_TRUE(child->activeSelf());
        EXPECT_EQ(part->instanceChild == child, !each.childThere) << "a child that was there is no copy";
        part->OnDestory();
        // The child count is read after a frame, which gives the removal time to take effect. Only
        // the part's own copy goes; a child that was there before stays.
        world.Step();
        EXPECT_FALSE(part->instanceChild);
        EXPECT_EQ(holder->transform()->childCount(), each.childThere ? 1 : 0);
    }
}

TEST_F(WidgetsTest, ARisingObjectClimbsInASawtoothUntilItsTimeIsUp) {
    const auto holder = world.NewObject("Riser");
    holder->transform()->SetLocalPosition({10, 20, 0});
    const auto riser = holder->AddComponent<UIUpAndDown>();
    riser->showTime = 3;
    world.Step();
    EXPECT_FALSE(holder->activeSelf()) << "hidden until told";
    riser->Active();
    world.Run(2s);
    // 20 units a second, starting over every 30.
    EXPECT_NEAR(holder->transform()->localPosition().y, 20 + 10, 0.5f);
    // At 3.1 s the show time of 3 has passed. The object is hidden and back at its starting place,
    // so a later climb does not begin from where this one stopped.
    world.Run(1.1s);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(holder->transform()->localPosition(), Vector3(10, 20, 0));
}

TEST_F(WidgetsTest, APressedButtonShrinksGrowsBackAndOtherwiseBreathes) {
    const auto image = world.Widget<Engine::UI::Image>({0, 0, 100, 100});
    const auto press = image->gameObject()->AddComponent<Zentho::BtnClickAni>();
    const auto scale = [&] { return image->transform()->localScale().x; };
    world.hands.Press({50, 50});
    world.Run(0.2s);
    EXPECT_NEAR(scale(), 0.9f, 1e-4f);
    EXPECT_TRUE(press->isUpOrDown);
    world.hands.Release();
    world.Run(0.2s);
    EXPECT_NEAR(scale(), 1, 1e-4f);
    EXPECT_FALSE(press->isUpOrDown);

    press->Telescoping = true;
    // Both start outside the possible range, so the first frame replaces them.
    float low = 2, high = 0;
    for (int frame = 0; frame < 300; ++frame) {
        world.Step();
        low = std::min(low, scale()), high = std::max(high, scale());
    }
    // Breathing swings evenly about the normal size, a tenth down and a tenth up.
    EXPECT_NEAR(low, 0.9f, 0.01f);
    EXPECT_NEAR(high, 1.1f, 0.01f);
}

TEST_F(WidgetsTest, ATextureScrollsAcrossAndWrapsAndUpWithoutEnd) {
    const auto renderer = world.Add<Engine::MeshRenderer>();
    renderer->sharedMaterials = {std::make_shared<Engine::Material>(), std::make_shared<Engine::Material>()};
    // Kept from before the animation starts, to compare with afterwards.
    const auto shared = renderer->sharedMaterials[1];
    renderer->gameObject()->SetActive(false);
    const auto scroll = renderer->gameObject()->AddComponent<Zentho::CustomEffects::UVAnimation>();
    scroll->materialIndex = 1;
    scroll->speedU = 0.5f;
    scroll->speedV = 0.25f;
    renderer->gameObject()->SetActive(true);
    world.Run(3s);
    const Vector2 offset = renderer->materials()[1]->mainTextureOffset;
    // U runs backwards: 3 s at 0.5 make -1.5, which wraps to -0.5. V gains 3 * 0.25 = 0.75.
    EXPECT_NEAR(offset.x, -0.5f, 0.02f);
    EXPECT_NEAR(offset.y, 0.75f, 0.02f);
    EXPECT_EQ(shared->mainTextureOffset, Vector2()) << "the shared material is left alone";
}

TEST_F(WidgetsTest, ATextureSwapFindsByNameOrIndexAndSkipsMissingEntries) {
    const auto swap = world.Add<UITextureSwap>();
    const auto rock = std::make_shared<Engine::Texture>(2, 2), sand = std::make_shared<Engine::Texture>(2, 2);
    rock->SetName("Rock");
    sand->SetName("Sand");
    swap->Texturelist = {nullptr, rock, sand};
    // The first entry is empty, so the search by name must step over it to reach "Sand".
    EXPECT_EQ(swap->GetSprite("Sand"), sand);
    EXPECT_EQ(swap->GetSprite("Mud"), nullptr);
    EXPECT_EQ(swap->GetSprite(1), rock);
    // Below the range, the empty entry and one past the end all give null.
    for (const int index : {-1, 0, 3}) EXPECT_EQ(swap->GetSprite(index), nullptr) << index;
}

TEST_F(WidgetsTest, ATapShowsAShortEffectWhereItWasAndTheEffectIsUsedAgain) {
    const auto lonely = world.Add<ScreenTouchFX>();
    EXPECT_FALSE(lonely->enabled());
    EXPECT_THAT(world.Errors(), ElementsAre("没有找到屏幕特效"));

    const auto container = world.Widget<Engine::UI::Image>({0, 0, 800, 600});
    const auto touches = Touches(container);
    world.hands.Click({120, 80});
    ASSERT_EQ(touches->activatedFXList.size(), 1u);
    const auto spark = touches->activatedFXList[0];
    EXPECT_TRUE(spark->activeInHierarchy());
    EXPECT_EQ(spark->transform()->parent(), container->transform());
    // From the middle of the container, which covers the screen.
    EXPECT_EQ(spark->transform().As<Engine::RectTransform>()->anchoredPosition(), Vector2(120 - 400, 80 - 300));

    // Long enough for the effect to end. It must leave the active list and be switched off but not
    // destroyed, because the next tap is expected to show the same object.
    world.Run(0.2s);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_TRUE(touches->activatedFXList.empty());
    world.hands.Click({300, 300});
    ASSERT_EQ(touches->activatedFXList.size(), 1u);
    EXPECT_EQ(touches->activatedFXList[0], spark) << "from the pool";
}

TEST_F(WidgetsTest, ATapEffectLastsItsTimeWhateverCultureFormatsNumbers) {
    const auto container = world.Widget<Engine::UI::Image>({0, 0, 800, 600});
    const auto touches = Touches(container);
    // An effect is named after the time it started, and read back from its name: a decimal comma must not end it.
    Engine::Culture::SetCurrent(Engine::Culture::Specific("de-DE"));
    // Gives the start time a fraction, so that its text contains a decimal separator: 0.25 is
    // written "0,25" in German.
    world.Run(0.25s);
    world.hands.Click({120, 80});
    world.Run(0.05s);
    const size_t shown = touches->activatedFXList.size();
    // The culture is set by a static call and not through the world, so it is changed back here,
    // after the count has been taken.
    Engine::Culture::SetCurrent(Engine::Culture::Specific("zh-CN"));
    EXPECT_EQ(shown, 1u);
}

TEST_F(WidgetsTest, AFlyingIconFadesInRisesAndFollowsItsCurveToTheBag) {
    const auto sprite = world.Widget<Engine::UI::Image>({0, 0, 10, 10});
    const auto icon = world.NewObject("Icon");
    const auto fly = world.Add<UIFlyinto>();
    std::vector<std::string> arrived;
    fly->onComplete.Add([&](std::string key) { arrived.push_back(key); });
    const Vector3 point(100, 200, 0), bag(400, 50, 0);
    fly->LuaInit(point, sprite->gameObject(), icon, bag, "gem", 0.5f, 1);
    EXPECT_EQ(sprite->color().a, 0);
    // Just past the 0.5 s of the fade: the sprite is opaque and the icon is at its point, but
    // nothing has arrived.
    world.Run(0.55s);
    EXPECT_NEAR(sprite->color().a, 1, 1e-3f);
    EXPECT_NEAR(glm::distance(icon->transform()->position(), point), 0, 0.01f);
    EXPECT_THAT(arrived, IsEmpty());
    // Brings the total to 1.65 s, past the fade and the flight of 1 s together. The key is
    // reported once, and the sprite is transparent again at the bag.
    world.Run(1.1s);
    EXPECT_THAT(arrived, ElementsAre("gem"));
    EXPECT_NEAR(glm::distance(sprite->transform()->position(), bag), 0, 0.01f);
    EXPECT_EQ(sprite->color().a, 0);
}

TEST_F(WidgetsTest, AFollowerPlacedInALayerTakesTheTargetsPlaceThereAtItsInterval) {
    const auto layer = world.NewObject("Layer")->transform();
    layer->SetPosition({100, 0, 0});
    const auto follower = world.NewObject("Plate", layer->gameObject())->AddComponent<UIFollowTarget>();
    follower->disableIfInvisible = false;
    follower->layer = layer;
    follower->intervalTime = 0.5f;
    follower->mTargetOffset = {0, 2, 0};
    int changes = 0;
    follower->onChange = [&](bool) { ++changes; };
    const auto target = world.NewObject("Target")->transform();
    target->SetPosition({130, 10, 0});
    follower->Follow(target);
    // The target's 130 less the layer's 100 gives 30, and the height is 10 plus the offset of 2.
    // No frame has run, so Follow itself must place the object.
    EXPECT_EQ(follower->transform()->localPosition(), Vector3(30, 12, 0)) << "placed at once";

    target->SetPosition({150, 10, 0});
    world.Run(0.3s);
    EXPECT_EQ(follower->transform()->localPosition().x, 30) << "not yet due";
    // Now 0.6 s have passed since Follow, more than the interval of 0.5, and x becomes 150 - 100 =
    // 50.
    world.Run(0.3s);
    EXPECT_EQ(follower->transform()->localPosition().x, 50);
    EXPECT_EQ(changes, 0) << "no cameras, no visibility";
}

TEST_F(WidgetsTest, MeshEffectsShapeTheMeshThatATextMakes) {
    const auto text = world.Widget<Engine::UI::Text>({0, 0, 300, 40});
    text->SetText("abc");
    world.Step();
    // A copy, because the text's own mesh is rebuilt below and the two are compared vertex by
    // vertex.
    const auto plain = text->mesh().vertices;
    ASSERT_EQ(plain.size(), 12u);
    text->gameObject()->AddComponent<TextSpacingEffect>()->spacing = 5;
    const auto gradient = text->gameObject()->AddComponent<Gradient>();
    gradient->_gradientBlendMode = Gradient::GradientBlend::Override;
    // Asks for the mesh to be built again now that the effects have their settings.
    text->SetVerticesDirty();
    world.Step();
    const auto& shaped = text->mesh().vertices;
    ASSERT_EQ(shaped.size(), 12u);
    for (size_t vertex = 0; vertex < shaped.size(); ++vertex) {
        // Integer division turns a vertex number into its character: vertices 0 to 3 move by 0, 4
        // to 7 by 5 and 8 to 11 by 10.
        EXPECT_NEAR(shaped[vertex].position.x - plain[vertex].position.x, 5.0f * static_cast<float>(vertex / 4), 1e-3f)
            << vertex;
    }
    // The gradient runs over the spaced-out text, black at its left edge and white at its right.
    const auto [left, right] = std::ranges::minmax_element(shaped, {}, [](const auto& v) { return v.position.x; });
    EXPECT_EQ(left->color, (Engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(right->color, (Engine::Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace Zentho::UI
