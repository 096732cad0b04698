/*
 * Widgets are built in a small UI world, changed through their setters or simulated clicks, and
 * checked once a frame has rebuilt their layout and meshes. The first tests compare geometry and
 * sizes, the next ones follow a dropdown and the selection between controls, and the last ones
 * drive the same widgets from Lua. Script results are left in global variables, because later
 * calls on the same script object read them from there.
 */
#include "engine/widgets/dropdown.h"
#include "engine/widgets/layout_element.h"
#include "engine/widgets/shadow.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/ui_world.h"
#include "lua/delegate_factory.h"
#include "lua/lua_script.h"

namespace Engine::UI {
namespace {

using testing::ElementsAre, testing::IsEmpty;

std::vector<Vector2> Corners(const Geometry& mesh) {
    std::vector<Vector2> corners;
    for (const Vertex& vertex : mesh.vertices) corners.emplace_back(vertex.position);
    return corners;
}

TEST(Controls, AShadowOrAnOutlineDrawsMovedCopiesBehindTheGraphic) {
    struct Case {
        const char* effect;
        // The table holds plain function pointers, so the Outline lambda names its return type to
        // convert its reference to the one for Shadow.
        Ref<Shadow> (*add)(GameObject& object);
        std::vector<Vector2> offsets;
    };
    const Case cases[] = {
        {"Shadow", [](GameObject& object) { return object.AddComponent<Shadow>(); }, {{2, -3}}},
        {"Outline",
         [](GameObject& object) -> Ref<Shadow> { return object.AddComponent<Outline>(); },
         {{2, -3}, {2, 3}, {-2, -3}, {-2, 3}}},
    };
    for (const Case& test : cases) {
        UiWorld world;
        const auto image = world.Widget<Image>({0, 0, 10, 10});
        image->SetColor({1, 1, 1, 0.5f});
        world.Step();
        const std::vector<Vector2> plain = Corners(image->mesh());

        const Ref<Shadow> effect = test.add(*image->gameObject());
        effect->SetEffectDistance({2, -3});
        effect->SetEffectColor({1, 0, 0, 1});
        world.Step();
        const Geometry& mesh = image->mesh();
        // The copies are indexed below, so a wrong count has to end the test here. A graphic of
        // one quad with an Outline gives 4 * (4 + 1) = 20 vertices, and at six indices per quad,
        // 20 / 4 * 6 = 30 indices.
        ASSERT_EQ(mesh.vertices.size(), plain.size() * (test.offsets.size() + 1)) << test.effect;
        ASSERT_EQ(mesh.indices.size(), mesh.vertices.size() / 4 * 6) << test.effect;
        for (size_t copy = 0; copy < test.offsets.size(); ++copy) {
            for (size_t corner = 0; corner < plain.size(); ++corner) {
                // Copies lie one after the other in the order of the offsets, ahead of the
                // graphic, so that the graphic is drawn over them.
                const Vertex& vertex = mesh.vertices[copy * plain.size() + corner];
                EXPECT_EQ(Vector2(vertex.position), plain[corner] + test.offsets[copy]) << test.effect;
                // The effect's alpha of 1 is multiplied by the image's 0.5, and 127.5 rounds to
                // 128.
                EXPECT_EQ(vertex.color, (Color32{255, 0, 0, 128})) << test.effect << ": it takes the graphic's alpha";
            }
        }
        EXPECT_EQ(Corners(image->mesh()).back(), plain.back()) << test.effect << ": the graphic comes last";

        effect->SetUseGraphicAlpha(false);
        world.Step();
        EXPECT_EQ(image->mesh().vertices.front().color.a, 255) << test.effect;
        effect->SetEnabled(false);
        world.Step();
        // Disabling the effect must give back the plain mesh, with no copies left over from
        // earlier rebuilds.
        EXPECT_EQ(Corners(image->mesh()), plain) << test.effect;
    }
}

TEST(Controls, AShadowsDistanceStaysWithinTheCanvas) {
    UiWorld world;
    const auto shadow = world.Widget<Image>({0, 0, 10, 10})->gameObject()->AddComponent<Shadow>();
    // A distance that is not a number becomes 0, and a huge one is held at 600.
    shadow->SetEffectDistance({std::numeric_limits<float>::quiet_NaN(), 1e30f});
    EXPECT_EQ(shadow->effectDistance(), Vector2(0, 600));
}

TEST(Controls, AnAspectRatioFitterSetsOneSideFromTheOther) {
    struct Case {
        AspectRatioFitter::AspectMode mode;
        float ratio;
        Vector2 size;
    };
    using enum AspectRatioFitter::AspectMode;
    // The ratio is width over height: 200 / 2 = 100 for the height, 50 * 2 = 100 for the width. A
    // ratio of 0 is raised to 0.001, hence 200 / 0.001 = 200000, and one that is not a number
    // counts as 1.
    const Case cases[] = {
        {None, 2, {200, 50}},
        {WidthControlsHeight, 2, {200, 100}},
        {HeightControlsWidth, 2, {100, 50}},
        {WidthControlsHeight, 0, {200, 200000}},
        {WidthControlsHeight, std::numeric_limits<float>::quiet_NaN(), {200, 200}},
    };
    for (const Case& test : cases) {
        UiWorld world;
        const auto fitter = world.Widget<AspectRatioFitter>({0, 0, 200, 50});
        fitter->SetAspectMode(test.mode);
        fitter->SetAspectRatio(test.ratio);
        world.Step();
        const Vector2 size = fitter->rectTransform()->rect().size();
        // The tolerance grows with the size, since a float near 200000 cannot be held to a fixed
        // tiny error.
        EXPECT_NEAR(size.x, test.size.x, test.size.x * 1e-6f) << static_cast<int>(test.mode) << " " << test.ratio;
        EXPECT_NEAR(size.y, test.size.y, test.size.y * 1e-6f) << static_cast<int>(test.mode) << " " << test.ratio;
    }
}

TEST(Controls, ADropdownOpensItsListAndAPressOnARowPicksIt) {
    UiWorld world;
    const auto dropdown = world.Widget<Image>({0, 200, 200, 30})->gameObject()->AddComponent<Dropdown>();
    dropdown->captionText = world.Widget<Text>({0, 0, 200, 30}, dropdown);
    std::vector<int> picked;
    dropdown->onValueChanged.Add([&](int value) { picked.push_back(value); });
    dropdown->AddOptions({"low", "middle", "high"});
    world.Step();
    EXPECT_EQ(dropdown->captionText->text(), "low");

    // The control spans y from 200 to 230, so this hits its middle.
    world.hands.Click({100, 215});
    ASSERT_TRUE(dropdown->expanded());
    // The new list gets a frame before the click aims at one of its rows.
    world.Step();
    // Rows are 30 high and hang down from the control's lower edge at 200. The third spans 110 to
    // 140, and its middle is 200 - 60 - 15 = 125.
    world.hands.Click({100, 200 - 30 * 2 - 15});
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text(), "high");
    EXPECT_THAT(picked, ElementsAre(2));

    // The choice stays among the options, and a dropdown without any does not open.
    dropdown->SetOptions({{"only"}});
    // The value 2 no longer fits a single option and is pulled back to 0, without an event.
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->ClearOptions();
    dropdown->Show();
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->captionText->text(), "");
    EXPECT_THAT(picked, ElementsAre(2)) << "only a player's or a script's choice is told";
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Controls, TheSelectionMovesToTheNearestControlAheadOrToTheNamedOne) {
    UiWorld world;
    const auto left = world.Widget<Button>({0, 0, 50, 50});
    const auto right = world.Widget<Button>({200, 0, 50, 50});
    const auto nearRight = world.Widget<Button>({100, 40, 50, 50});
    const auto above = world.Widget<Button>({0, 300, 50, 50});
    world.Step();
    // The member pointer names the field used in Explicit mode, and the vector gives the direction
    // searched otherwise. `nearRight` wins although it sits 40 higher than `left`, because it is
    // much closer than `right`.
    EXPECT_EQ(left->Neighbour(&Navigation::selectOnRight, {1, 0}), nearRight);
    EXPECT_EQ(left->Neighbour(&Navigation::selectOnUp, {0, 1}), above);
    EXPECT_EQ(left->Neighbour(&Navigation::selectOnLeft, {-1, 0}), nullptr) << "at the edge";

    nearRight->SetInteractable(false);
    EXPECT_EQ(left->Neighbour(&Navigation::selectOnRight, {1, 0}), right) << "a locked control is passed over";
    left->SetNavigation({.mode = Navigation::Mode::Explicit, .selectOnRight = above});
    EXPECT_EQ(left->Neighbour(&Navigation::selectOnRight, {1, 0}), above);
    // In Explicit mode a direction without a named control leads nowhere, even though `above` lies
    // that way.
    EXPECT_EQ(left->Neighbour(&Navigation::selectOnUp, {0, 1}), nullptr);
    left->SetNavigation({.mode = Navigation::Mode::None});
    EXPECT_EQ(left->Neighbour(&Navigation::selectOnRight, {1, 0}), nullptr);
}

TEST(Controls, ScriptsHearAndRaiseTheEventsOfControls) {
    UiWorld world;
    // The two signatures match the events of the slider and the toggle. They are registered before
    // the script runs, because it hands Lua functions to those events.
    Scripting::DelegateFactory::Init(std::array{Scripting::Delegate<void(float)>(), Scripting::Delegate<void(bool)>()});
    const auto slider = world.Widget<Slider>({0, 0, 200, 20});
    const auto toggle = world.Widget<Toggle>({0, 100, 20, 20});
    world.Step();
    LuaScript lua;
    lua.Set("slider", slider);
    lua.Set("toggle", toggle);
    // The script sets one listener by assignment and adds another with `+`, then changes both
    // values, which raises the events. On the event it makes itself, `told` is added twice and so
    // is called twice. RemoveListener takes away one of the two, so the next call notes one line
    // and the count is 1. After RemoveAllListeners the last Invoke notes nothing.
    lua.Run(R"(
        heard = {}
        local function note(...) heard[#heard + 1] = table.concat({...}, " ") end
        slider.onValueChanged = function(value) note("slider", value) end
        toggle.onValueChanged = toggle.onValueChanged + function(on) note("toggle", tostring(on)) end
        slider.value = 0.25
        toggle.isOn = true

        local made = Engine.UI.Toggle.ValueChangedEvent.New()
        local function told(on) note("made", tostring(on)) end
        made:AddListener(told)
        made:AddListener(told)
        made:Invoke(true)
        made:RemoveListener(told)
        made:Invoke(false)
        note("left", made:GetListenerCount())
        made:RemoveAllListeners()
        made:Invoke(true)
        note("left", made:GetListenerCount()))");
    EXPECT_THAT(lua.Eval<std::vector<std::string>>("heard"),
                ElementsAre("slider 0.25", "toggle true", "made true", "made true", "made false", "left 1", "left 0"));
}

TEST(Controls, ScriptsBuildAMeshWithTheMeshHelper) {
    UiWorld world;
    LuaScript lua;
    lua.Run(R"(
        mesh = Engine.UI.VertexHelper.New()
        mesh:AddQuad(Engine.Rect(0, 0, 10, 10), Engine.Rect(0, 0, 1, 1), Engine.Color.white)
        mesh:AddQuad(Engine.Rect(10, 0, 10, 10), Engine.Rect(0, 0, 1, 1), Engine.Color.red))");
    // Each quad adds four vertices and six indices, so two give 8 and 12.
    EXPECT_EQ(lua.Eval<std::string>("mesh.currentVertCount .. ' ' .. mesh.currentIndexCount"), "8 12");
    lua.Run("mesh:Clear()");
    EXPECT_EQ(lua.Eval<int>("mesh.currentVertCount"), 0);
}

TEST(Controls, ScriptsRebuildNowAndFindWhatAPointerWouldHit) {
    UiWorld world;
    const auto image = world.Widget<Image>({0, 0, 10, 10});
    // This frame does the image's first build, so the difference in the counter below comes from
    // the colour change alone.
    world.Step();
    LuaScript lua;
    lua.Set("image", image);
    // Flush() rebuilds at once instead of in the next frame. The point (5, 5) lies within the 10
    // by 10 image and (50, 5) outside it.
    lua.Run(R"(
        local queue, tree = Engine.UI.RebuildQueue, Engine.UI.CanvasTree
        local before = queue.meshesRebuilt
        image.color = Engine.Color.red
        queue.Flush()
        rebuilt = queue.meshesRebuilt - before
        hit, missed = tree.GraphicsAt(Engine.Vector2(5, 5)), tree.GraphicsAt(Engine.Vector2(50, 5)))");
    EXPECT_EQ(lua.Eval<int>("rebuilt"), 1);
    // Lua lists start at 1, and the comparison shows that the script gets back the same object it
    // was given, not another wrapper that differs from it.
    EXPECT_EQ(lua.Eval<std::string>("#hit .. ' ' .. #missed .. ' ' .. tostring(hit[1] == image)"), "1 0 true");
}

}  // namespace
}  // namespace Engine::UI
