#include "engine/core/log.h"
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
using testing::ElementsAre, testing::IsEmpty;

class WidgetsTest : public testing::Test {
protected:
    /// A counter of `digits` digits, each 20 by 30.
    Ref<UIScrollNumber> Counter(int digits = 10) {
        const auto counter = world.Widget<Engine::UI::Image>({100, 100, 300, 30})->gameObject();
        counter->SetActive(false);
        const auto number = counter->AddComponent<UIScrollNumber>();
        for (int i = 0; i < digits; ++i) {
            for (auto* list : {&number->_numbers, &number->_unactiveNumbers})
                list->push_back(world.Widget<Engine::UI::Text>({280.0f - 20 * i, 0, 20, 30}, counter->transform()));
        }
        counter->SetActive(true);
        return number;
    }

    static std::string Shown(const UIScrollNumber& number) {
        std::string text;
        for (const auto& digit : number._numbers) text = digit->text() + text;
        return text;
    }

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
    for (const Case& each : {Case{0, 5, 1, 5}, Case{0, -5, -1, 5}, Case{0, 100, 5, 20}}) {
        number->Change(each.from, each.to);
        EXPECT_EQ(number->_speed, each.speed);
        world.frameTime = 50ms;
        world.Step(each.steps - 2);
        EXPECT_EQ(done, 0) << each.to;
        world.Run(0.5s);
        EXPECT_EQ(done, 1) << each.to;
        EXPECT_EQ(Shown(*number), std::to_string(each.to));
        done = 0;
    }
}

TEST_F(WidgetsTest, ACounterToTheValueItShowsEndsThereAndSaysSo) {
    Scripting::DelegateFactory::Init(std::array{Scripting::Delegate<void()>()});
    const auto number = Counter();
    LuaScript lua;
    lua.Set("number", number);
    lua.Run("done = 0; number.OnScrollComplete = function() done = done + 1 end");
    world.frameTime = 50ms;

    number->Change(5, 5);
    world.Run(0.5s);
    EXPECT_EQ(Shown(*number), "5");
    EXPECT_EQ(lua.Eval<int>("done"), 1);
    EXPECT_FALSE(number->_isJumping);

    // Half way through a count, the value shown becomes the target.
    number->Change(0, 100);
    world.Run(0.5s);
    ASSERT_TRUE(number->_isJumping);
    const auto shown = std::to_string(number->_curNumber);
    lua.Set("shown", Shown(*number));
    lua.Run("number.number = tonumber(shown)");
    world.Run(0.5s);
    EXPECT_EQ(Shown(*number), shown);
    EXPECT_EQ(lua.Eval<int>("number.number"), std::stoi(shown));
    EXPECT_EQ(lua.Eval<int>("done"), 2);
    EXPECT_FALSE(number->_isJumping);
}

TEST_F(WidgetsTest, ACounterRollsEveryDigitOverTheWholeIntegerRange) {
    const auto number = Counter(11);
    number->Change(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_GT(number->_speed, 0);
    world.Run(2s);
    EXPECT_EQ(Shown(*number), "2147483647");
    for (const auto& digit : number->_numbers) EXPECT_EQ(digit->rectTransform()->anchoredPosition().y, 0);
    EXPECT_THAT(world.Errors(), IsEmpty());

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
    EXPECT_THAT(heard, ElementsAre(true, true, true, false));

    heard.clear();
    world.hands.Click({50, 50});
    EXPECT_THAT(heard, ElementsAre(false));

    heard.clear();
    world.hands.Press({50, 50});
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
    EXPECT_EQ(mesh.vertices[0].color, (Engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(mesh.vertices[2].color, (Engine::Color32{255, 255, 255, 255}));

    gradient->_gradientBlendMode = Gradient::GradientBlend::Multiply;
    gradient->_gradientGradientType = Gradient::GradientType::Vertical;
    Engine::UI::VertexHelper flat;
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
    EXPECT_THAT(std::vector({mesh.vertices[0].position.x, mesh.vertices[4].position.x, mesh.vertices[8].position.x}),
                ElementsAre(0, 15, 30));
}

TEST_F(WidgetsTest, ASecondCaptureRequestKeepsTheCamerasOwnMask) {
    const auto camera = world.Add<Engine::Camera>();
    camera->cullingMask = 0b1011;
    const auto cut = world.Add<CutImage>();
    cut->StartCutImage(camera, 1);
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
    EXPECT_EQ(camera->cullingMask, 0b1011);
    world.Step();
    EXPECT_EQ(other->cullingMask, 0b0110);
}

TEST_F(WidgetsTest, AnUnderlineIsTwoShortOfTheTextsWidthFromFiveOn) {
    for (const auto& [underscores, shown] : {std::pair{10, 8}, {3, 3}}) {
        const auto text = world.Widget<Engine::UI::Text>({0, 0, 400, 40});
        text->SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Overflow);
        text->SetText(std::string(static_cast<size_t>(underscores), '_'));
        const auto line = text->gameObject()->AddComponent<UIUnderLine>();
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
    EXPECT_NEAR(follower->uiCamera->WorldToViewportPoint(follower->transform()->position()).x, 0.5f, 1e-4f);
}

TEST_F(WidgetsTest, ADragToTheRightTurnsAModelTheOtherWayAndASwapKeepsItsImageForAnUnknownIndex) {
    const auto area = world.Widget<Engine::UI::Image>({0, 0, 300, 300})->gameObject()->AddComponent<ModelRotate>();
    std::vector<float> angles;
    area->onRotated = [&](float angle) { angles.push_back(angle); };
    world.hands.Drag({100, 100}, {50, 0}, 5);
    world.hands.Release();
    ASSERT_FALSE(angles.empty());
    EXPECT_THAT(angles, testing::Each(testing::Lt(0)));

    const auto image = world.Widget<Engine::UI::Image>({0, 0, 10, 10});
    const auto swap = image->gameObject()->AddComponent<UISpriteSwap>();
    const auto atlas = std::make_shared<Engine::Texture>(8, 8);
    swap->Spritelist = {Engine::Sprite::Create(atlas, {0, 0, 4, 4}), nullptr};
    swap->Spritelist[0]->SetName("Gem");
    swap->SetImage(0);
    for (const int index : {-1, 1, 2}) swap->SetImage(index);
    EXPECT_EQ(image->sprite(), swap->GetSprite("Gem"));
    EXPECT_FALSE(swap->GetSprite("Key"));
}

}  // namespace
}  // namespace Zentho::UI
