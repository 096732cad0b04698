/*
 * Checks how presses and clicks travel from the mouse or a finger through hit testers to relays,
 * and how input sources and used events change that. The fixture's relays write a line into
 * `heard` for each event they get; Click and Tap feed input, then hand over that list and leave it
 * empty for the next expectation. Within a test the steps build on each other, since testers and
 * sources added earlier stay in force. A separate table test turns pushes into step directions.
 */
#include "engine/animation/collider.h"
#include "engine/widgets/event_relay.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/hit_testers.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_sources.h"
#include "engine/widgets/ui_world.h"

namespace Engine::UI {
namespace {

using testing::ElementsAre, testing::IsEmpty;

/// A relay on an image of the overlay canvas and one on a box that a camera sees, each writing down the presses and
/// clicks that reach it, and which tester found it how far away.
class EventRoutingTest : public testing::Test {
protected:
    EventRoutingTest() {
        camera->transform()->SetPosition({0, 0, -10});
        Listen(image->gameObject()->AddComponent<EventRelay>());
        Listen(box->gameObject()->AddComponent<EventRelay>());
        world.Step();
    }

    // The callbacks outlive this call, so they hold copies of `relay` and `also`. `also` runs
    // after the line is written, so a listener that uses an event still shows up in `heard`.
    void Listen(Ref<EventRelay> relay, std::function<void(PointerEventData&)> also = nullptr) {
        for (const EventRelayKind kind : {EventRelayKind::PointerDown, EventRelayKind::PointerClick}) {
            relay->EntryFor(kind)->callback.Add([=, this](std::shared_ptr<PointerEventData> event) {
                const PointerHit& hit = event->pointerPressRaycast;
                heard.push_back(Format("{0} {1} {2} {3}", relay->gameObject()->name(),
                                       kind == EventRelayKind::PointerDown ? "down" : "click",
                                       hit.module ? hit.module->gameObject()->name() : "none", hit.distance));
                if (also) also(*event);
            });
        }
    }

    std::vector<std::string> Click(Vector2 point) {
        world.hands.Click(point);
        return std::exchange(heard, {});
    }
    std::vector<std::string> Tap(Vector2 point) {
        InputFeed::Finger(0, TouchPhase::Began, point);
        InputFeed::Finger(0, TouchPhase::Ended, point);
        world.Step(2);
        return std::exchange(heard, {});
    }

    // Declared ahead of the widgets below, whose initialisers call it.
    UiWorld world;
    const Ref<Image> image = world.Widget<Image>({0, 0, 100, 100});
    const Ref<Camera> camera = world.Add<Camera>();
    const Ref<BoxCollider> box = world.Add<BoxCollider>();
    std::vector<std::string> heard;
    const Vector2 onImage{50, 50}, onBox{640, 360};
};

TEST_F(EventRoutingTest, APressReachesTheRelayThroughTheTesterThatFoundIt) {
    // A canvas without a tester of its own is tested all the same; the scene only by a tester.
    EXPECT_THAT(Click(onImage), ElementsAre("Image down none 0", "Image click none 0"));
    EXPECT_THAT(Click(onBox), IsEmpty());

    const auto graphics = world.canvas->gameObject()->AddComponent<GraphicHitTester>();
    const auto colliders = camera->gameObject()->AddComponent<ColliderHitTester>();
    EXPECT_THAT(Click(onImage), ElementsAre("Image down Canvas 0", "Image click Canvas 0"));
    // The camera stands at z -10 and the near face of the box at z -0.5, hence 9.5.
    EXPECT_THAT(Click(onBox), ElementsAre("BoxCollider down Camera 9.5", "BoxCollider click Camera 9.5"));
    EXPECT_THAT(EventSystem::RaycastAll(onBox), ElementsAre(box->gameObject()));

    // The interface lies in front of the scene.
    image->rectTransform()->SetOffsetMax({1280, 720});
    EXPECT_THAT(Click(onBox), ElementsAre("Image down Canvas 0", "Image click Canvas 0"));
    // The image now covers (640, 360) too, and the list runs from front to back.
    EXPECT_THAT(EventSystem::RaycastAll(onBox), ElementsAre(image->gameObject(), box->gameObject()));

    // The image still covers the point, yet the box is heard: a canvas whose tester is switched
    // off is not treated like one without a tester.
    graphics->SetEnabled(false);
    EXPECT_THAT(Click(onBox), ElementsAre("BoxCollider down Camera 9.5", "BoxCollider click Camera 9.5"));
    colliders->eventMask = 0;
    EXPECT_THAT(Click(onBox), IsEmpty());
}

TEST_F(EventRoutingTest, TheInputSourceEnabledLastDecidesWhetherTheMousePoints) {
    EXPECT_EQ(InputSource::current(), nullptr);
    const auto fingers = world.Add<TouchInputSource>();
    EXPECT_EQ(InputSource::current(), fingers);
    EXPECT_THAT(Click(onImage), IsEmpty());
    EXPECT_THAT(Tap(onImage), ElementsAre("Image down none 0", "Image click none 0"));

    const auto both = world.Add<MouseTouchInputSource>();
    EXPECT_TRUE(both->isCurrent());
    EXPECT_THAT(Click(onImage), ElementsAre("Image down none 0", "Image click none 0"));
    // With the latest source off, the one before it takes over again and ignores the mouse. Once
    // both are off the mouse points, just as before any source was added.
    both->SetEnabled(false);
    EXPECT_THAT(Click(onImage), IsEmpty());
    fingers->SetEnabled(false);
    EXPECT_THAT(Click(onImage), ElementsAre("Image down none 0", "Image click none 0"));
}

// The relays answer in the order they were added. The second uses the press, so the third misses
// it, and the click starts afresh: two relays times two kinds make four lines.
TEST_F(EventRoutingTest, AListenerThatUsesAnEventKeepsItFromTheOtherComponents) {
    const auto second = image->gameObject()->AddComponent<EventRelay>();
    Listen(second, [](PointerEventData& event) { event.Use(); });
    const auto third = image->gameObject()->AddComponent<EventRelay>();
    Listen(third);
    world.Step();
    EXPECT_THAT(Click(onImage),
                ElementsAre("Image down none 0", "Image down none 0", "Image click none 0", "Image click none 0"));
}

TEST(DirectionEvent, StepsAlongTheAxisItIsPushedMost) {
    // Equal parts of 0.6 go to the vertical axis, while 0.5 each is too weak for a step. An
    // infinite or NaN part gives None, even when the other part alone would be enough.
    const std::pair<Vector2, StepDirection> cases[] = {
        {{1, 0.5f}, StepDirection::Right},         {{-0.7f, 0.2f}, StepDirection::Left},
        {{0.6f, 0.6f}, StepDirection::Up},         {{0, -0.9f}, StepDirection::Down},
        {{0.5f, 0.5f}, StepDirection::None},       {{kInfinity, 0}, StepDirection::None},
        {{1, std::nanf("")}, StepDirection::None},
    };
    for (const auto& [push, step] : cases) {
        DirectionEvent event;
        event.moveVector = push;
        EXPECT_EQ(event.moveDir(), step) << push.x << " " << push.y;
    }
}

}  // namespace
}  // namespace Engine::UI
