/*
 * Drives the pointer, fingers, wheel and keys against whole controls and checks what they report.
 * The fixture puts controls on an Image, which gives the pointer something to hit, and callbacks
 * write into the shared `heard`. ClickAt steps the world first, so that changes made just before
 * it count, and then empties that list; input fed in other ways leaves its entries there.
 * Positions are screen pixels from the lower left, on a screen of 1280 by 720.
 */
#include "engine/widgets/event_system.h"
#include "engine/widgets/gui.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/joystick.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/ui_world.h"

namespace Engine::UI {
namespace {

using testing::ElementsAre, testing::IsEmpty;

class PointerTest : public testing::Test {
protected:
    template <class Control>
    Ref<Control> Add(Rect area, Ref<Component> parent = nullptr) {
        return world.Widget<Image>(area, parent)->gameObject()->AddComponent<Control>();
    }

    Ref<Button> AddButton(std::string name, Rect area, Ref<Component> parent = nullptr) {
        const Ref<Button> button = Add<Button>(area, parent);
        button->onClick.Add([this, name] { heard.push_back(name); });
        world.Step();
        return button;
    }

    std::vector<std::string> ClickAt(Vector2 point) {
        world.Step();
        world.hands.Click(point);
        return std::exchange(heard, {});
    }

    // Declared before the world, so it is destroyed after it and stays valid for callbacks while
    // the world is torn down.
    std::vector<std::string> heard;
    UiWorld world;
};

TEST_F(PointerTest, TheFrontmostGraphicTakesTheClick) {
    const auto back = AddButton("back", {0, 0, 200, 200});
    const auto front = AddButton("front", {100, 100, 200, 200});
    // The text covers (10, 10), but has no click handler, so the click goes up to its parent
    // button.
    world.Widget<Text>({0, 0, 50, 50}, back);
    EXPECT_THAT(ClickAt({10, 10}), ElementsAre("back"));
    EXPECT_THAT(ClickAt({150, 150}), ElementsAre("front"));

    front->transform()->SetAsFirstSibling();
    EXPECT_THAT(ClickAt({150, 150}), ElementsAre("back"));

    // A canvas of its own with a higher order beats the sibling order; once it is disabled, the
    // sibling order decides again.
    const auto own = front->gameObject()->AddComponent<Canvas>();
    own->SetOverrideSorting(true);
    own->sortingOrder = 1;
    EXPECT_THAT(ClickAt({150, 150}), ElementsAre("front"));
    own->SetEnabled(false);
    EXPECT_THAT(ClickAt({150, 150}), ElementsAre("back"));
}

TEST_F(PointerTest, MasksGroupsAndLocksKeepClicksAway) {
    const auto mask = world.Widget<RectMask2D>({0, 0, 100, 100});
    const auto group = mask->gameObject()->AddComponent<CanvasGroup>();
    const auto button = AddButton("button", {50, 50, 200, 200}, mask);
    // The point lies on the button, which reaches to 250, but outside the mask, which ends at 100.
    EXPECT_THAT(ClickAt({150, 150}), IsEmpty());
    EXPECT_THAT(ClickAt({75, 75}), ElementsAre("button"));

    // A group that is not interactable still stops the pointer, so the button is under it without
    // answering. Only blocksRaycasts lets the pointer through.
    group->SetInteractable(false);
    EXPECT_THAT(ClickAt({75, 75}), IsEmpty());
    EXPECT_EQ(button->targetGraphic()->tint, button->colors().disabledColor);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    group->blocksRaycasts = false;
    world.Step(2);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerTest, AFingerClicksOnceAndNotAfterSlidingOff) {
    const auto button = AddButton("button", {0, 0, 100, 100});
    // The second finger lifts outside the button and must add nothing. The steps also give the
    // pressed tint time to fade back to white.
    for (const Vector2& end : {Vector2(60, 60), Vector2(300, 300)}) {
        InputFeed::Finger(0, TouchPhase::Began, {50, 50});
        InputFeed::Finger(0, TouchPhase::Moved, end);
        InputFeed::Finger(0, TouchPhase::Ended, end);
        world.Step(20);
    }
    EXPECT_THAT(heard, ElementsAre("button"));
    EXPECT_EQ(button->targetGraphic()->tint, kWhite);
}

TEST_F(PointerTest, AHandlerMayDestroyTheWholeCanvas) {
    // The listener from AddButton runs first and notes the click; this one then destroys the
    // button while its own onClick is still being called.
    AddButton("button", {0, 0, 100, 100})->onClick.Add([&] { DestroyImmediate(world.canvas->gameObject()); });
    EXPECT_THAT(ClickAt({50, 50}), ElementsAre("button"));
    // Still true although the canvas is gone: the answer is not worked out anew when asked.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    EXPECT_THAT(ClickAt({50, 50}), IsEmpty());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(PointerTest, HitsAreRightThroughAScaledCanvasOnACamera) {
    const auto camera = world.Add<Camera>();
    camera->transform()->SetEulerAngles({20, 70, 0});
    world.canvas->renderMode = RenderMode::ScreenSpaceCamera;
    world.canvas->worldCamera = camera;
    // The scale comes from the width, 1280 / 640 = 2, so the button covers pixels 200 to 300 each
    // way: 295 hits and 305 misses.
    world.canvas->gameObject()->AddComponent<CanvasScaler>()->referenceResolution = {640, 100};
    AddButton("button", {100, 100, 50, 50});
    EXPECT_THAT(ClickAt({295, 205}), ElementsAre("button"));
    EXPECT_THAT(ClickAt({305, 205}), IsEmpty());
}

TEST_F(PointerTest, AScrollViewFollowsADragAndSpringsBackWithoutClicking) {
    const auto view = Add<ScrollRect>({0, 0, 200, 200});
    view->horizontal = false;
    view->content = AddButton("item", {0, -400, 200, 600}, view)->rectTransform();
    view->verticalScrollbar = Add<Scrollbar>({300, 0, 20, 200});
    view->verticalScrollbar->SetDirection(Scrollbar::Direction::BottomToTop);
    view->verticalScrollbar->SetHandleRect(world.Widget<Image>({}, view->verticalScrollbar)->rectTransform());

    // The view shows 200 of 600, so 400 are hidden. The content starts at its top, position 1, and
    // follows for 100 of the 125 pixels: 1 - 100 / 400 = 0.75. The sideways part is ignored.
    world.hands.Drag({100, 20}, {30, 125});
    EXPECT_THAT(view->normalizedPosition(), IsNear(Vector2(0, 0.75f)));
    EXPECT_NEAR(view->verticalScrollbar->size(), 1 / 3.0f, 1e-4);
    world.hands.Release();
    // The content runs on after the release and comes to rest at its lower end. The press began on
    // the item button, but dragging took away its click.
    world.Run(3s);
    EXPECT_THAT(view->normalizedPosition(), IsNear(Vector2(0, 0)));
    EXPECT_THAT(heard, IsEmpty());

    world.hands.Click({310, 100});
    EXPECT_THAT(view->normalizedPosition(), IsNear(Vector2(0, 0.5f)));
    // The wheel goes to what lies under the pointer, so it has to leave the scrollbar first.
    world.hands.MoveTo({100, 100});
    InputFeed::Wheel({0, 1});
    world.Step();
    EXPECT_THAT(view->normalizedPosition(), IsNear(Vector2(0, 0.6f)));
}

TEST_F(PointerTest, AGroupKeepsExactlyOneToggleOn) {
    const auto group = world.Add<ToggleGroup>();
    for (const float x : {0.0f, 100.0f}) {
        const auto toggle = Add<Toggle>({x, 0, 100, 100});
        toggle->SetGroup(group);
        toggle->onValueChanged.Add([this, x](bool on) { heard.push_back(Format("{0} {1}", x, on)); });
    }
    EXPECT_THAT(ClickAt({50, 50}), ElementsAre("0 True"));
    // Clicking the toggle that is on neither turns it off nor reports a change. On a switch, the
    // old one reports before the new one.
    EXPECT_THAT(ClickAt({50, 50}), IsEmpty());
    EXPECT_THAT(ClickAt({150, 50}), ElementsAre("0 False", "100 True"));
}

TEST_F(PointerTest, ASliderFromAFileKeepsItsValueAndFollowsThePointer) {
    // The value precedes maxValue in the file and must still arrive as 7, and `#Fill` names a
    // child that comes later. The fill is 200 * 7 / 10 = 140 wide.
    const auto slider = world
                            .Show(R"({"rect": {"sizeDelta": [200, 20]},
        "components": [{"$type": "Engine.UI.Image"},
                       {"$type": "Engine.UI.Slider", "value": 7, "maxValue": 10, "wholeNumbers": true, "fillRect": "#Fill"}],
        "children": [{"name": "Fill", "rect": {"sizeDelta": [0, 0]}}]})")
                            ->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->fillRect()->rect().width, 140);
    // The slider spans 540 to 740, so x = 583 gives 43 / 200 of 10, or 2.15, rounded to 2. Leaving
    // it upwards does not end the drag.
    world.hands.Drag({640, 360}, {-57, 200});
    EXPECT_EQ(slider->value(), 2);
}

TEST_F(PointerTest, AJoystickPointsWhereItIsPulledAndComesBackWhenLetGo) {
    using Make = Ref<Joystick> (*)(GameObject&);
    // Each row holds the direction, the background's shift and whether it shows after release. The
    // pointer goes from (50, 50) to (200, 50), with the centre at (200, 200) and a radius of 100.
    // The plain stick stays and points down. The floating one moves to the press, a shift of -150
    // each way. The dynamic one also trails the pointer by the 50 beyond its radius, which leaves
    // -100 across.
    const std::tuple<Make, Vector2, Vector2, bool> cases[] = {
        {[](GameObject& on) -> Ref<Joystick> { return on.AddComponent<Joystick>(); }, {0, -1}, {0, 0}, true},
        {[](GameObject& on) -> Ref<Joystick> { return on.AddComponent<FloatingJoystick>(); },
         {1, 0},
         {-150, -150},
         false},
        {[](GameObject& on) -> Ref<Joystick> { return on.AddComponent<DynamicJoystick>(); },
         {1, 0},
         {-100, -150},
         false},
    };
    for (const auto& [make, pulled, moved, isShownAfter] : cases) {
        const Ref<GameObject> area = world.Widget<Image>({0, 0, 400, 400})->gameObject();
        const Ref<Joystick> stick = make(*area);
        SCOPED_TRACE(stick->name());
        stick->background = world.Widget<Image>({100, 100, 200, 200}, stick)->rectTransform();
        stick->handle = world.Widget<Image>({0, 0, 20, 20}, stick->background)->rectTransform();
        stick->handle->SetAnchorMin({0.5f, 0.5f});
        stick->handle->SetAnchorMax({0.5f, 0.5f});
        stick->handle->SetAnchoredPosition({});
        const Vector2 placed = stick->background->anchoredPosition();
        world.Step();

        world.hands.Drag({50, 50}, {150, 0});
        EXPECT_THAT(stick->direction(), IsNear(pulled));
        EXPECT_THAT(stick->handle->anchoredPosition(), IsNear(pulled * 100.0f));
        EXPECT_THAT(stick->background->anchoredPosition() - placed, IsNear(moved));
        world.hands.Release();
        EXPECT_EQ(stick->direction(), Vector2());
        EXPECT_EQ(stick->handle->anchoredPosition(), Vector2());
        EXPECT_EQ(stick->background->gameObject()->activeSelf(), isShownAfter);
        // Steps once more so that this area is gone before the next case uses the same place.
        Destroy(area);
        world.Step();
    }

    const auto stick = Add<Joystick>({0, 0, 200, 200});
    stick->background = stick->rectTransform();
    // The centre is (100, 100): a pull of 40 / 100 lies within the dead zone, one of 0.6 gets
    // through unscaled. (0.6, 1) is longer than 1 and is cut to unit length.
    stick->deadZone = 0.5f;
    world.hands.Press({140, 100});
    EXPECT_EQ(stick->direction(), Vector2());
    world.hands.MoveTo({160, 100});
    world.hands.MoveTo({160, 200});
    EXPECT_THAT(stick->direction(), IsNear(Vector2(0.6f, 1) / glm::length(Vector2(0.6f, 1))));
}

TEST_F(PointerTest, AnInputFieldEditsAtItsCaretAndShowsWhatFits) {
    const auto field = Add<InputField>({0, 0, 100, 30});
    field->textComponent = world.Widget<Text>({0, 0, 100, 30}, field);
    field->onEndEdit.Add([&](const std::string& text) { heard.push_back(text); });
    // Typed before the field has the focus, so it must not arrive.
    world.hands.Type("lost");
    ClickAt({50, 15});
    world.hands.Type("ab中");
    // The caret steps over the whole of 中, so Backspace removes the b and the tag lands between a
    // and 中, kept as plain text.
    world.hands.Type(KeyCode::LeftArrow);
    world.hands.Type(KeyCode::Backspace);
    world.hands.Type("<b>");
    EXPECT_THAT(ClickAt({500, 500}), ElementsAre("a<b>中"));

    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 31;
    field->SetText("");
    field->ActivateInputField();
    // The x and the second minus are refused without using up the limit. The minus, 29 ones and
    // the 2 make 31, so 3 and 4 are dropped. The component shows just the end that fits.
    world.hands.Type("-x-" + std::string(29, '1') + "234");
    EXPECT_EQ(field->text(), "-" + std::string(29, '1') + "2");
    EXPECT_THAT(field->textComponent->text(), testing::EndsWith("12"));
    EXPECT_LE(field->textComponent->preferredWidth(), 100);
}

TEST_F(PointerTest, OnlyTheCharactersOfALinkAreClicked) {
    const auto text = world.Widget<HyperText>({0, 0, 400, 100});
    text->SetText(R"(Read <a href="1">this</a> and <a href=2>that</a>)");
    text->onClick.Add([&](const std::string& link) { heard.push_back(link); });
    const auto cells = text->LinkCells();
    // Two links of four letters; cell 7 is the last letter of the second, whose target has no
    // quotes.
    ASSERT_EQ(cells.size(), 8);
    EXPECT_THAT(ClickAt(text->transform()->TransformPoint({cells[7].second.center(), 0})), ElementsAre("2"));
    EXPECT_THAT(ClickAt({3, 95}), IsEmpty());
}

TEST_F(PointerTest, AnImmediateButtonAnswersTheReleaseOfItsOwnPress) {
    struct Tool final : Behaviour {
        int presses = 0;
        void OnGUI() override { presses += GUI::Button({10, 10, 100, 30}, "Go"); }
    };
    const auto tool = world.Add<Tool>();
    world.Step();
    // GUI rectangles count from the top, so the middle is 720 - (10 + 15) = 695 from below. The
    // step before lets the button be drawn once, so that it can be found.
    EXPECT_EQ(GUI::FindButton("Go"), Vector2(60, 695));
    // Pressed elsewhere and released on the button, which does not count; only the click after it
    // does.
    world.hands.Drag({300, 695}, {-240, 0});
    world.hands.Release();
    world.hands.Click({60, 695});
    EXPECT_EQ(tool->presses, 1);
}

}  // namespace
}  // namespace Engine::UI
