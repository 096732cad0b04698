/*
 * Checks which gestures come out of presses, holds and moves, and in which order. The fixture
 * listens to each kind in the GestureKind enumeration, noting the kinds in `heard` and the latest
 * gesture in `last`, while Heard hands over the list and empties it. The listeners sit in static
 * lists that outlive a test, so the fixture has to clear them when it goes.
 */
#include "engine/widgets/gestures.h"

#include "engine/animation/collider.h"
#include "engine/widgets/image.h"
#include "engine/widgets/ui_world.h"

using namespace Engine;
using enum GestureKind;
using testing::ElementsAre, testing::IsEmpty;

namespace {

struct GesturesTest : testing::Test {
    GesturesTest() {
        const auto camera = world.Add<Camera>();
        camera->gameObject()->tag = "MainCamera";
        camera->transform()->SetPosition({0, 0, -10});
        for (const auto& enumerator : TypeOf<GestureKind>().enumerators) {
            const auto kind = static_cast<GestureKind>(enumerator.value);
            Gestures::On(kind).Add([this, kind](const Gesture& gesture) {
                heard.push_back(kind);
                last = gesture;
            });
        }
    }

    // The listeners hold `this`; left in place, they would write into a destroyed fixture during
    // the next test. Clear runs before the members are destroyed.
    ~GesturesTest() override {
        for (const auto& enumerator : TypeOf<GestureKind>().enumerators)
            Gestures::On(static_cast<GestureKind>(enumerator.value)).Clear();
    }

    std::vector<GestureKind> Heard() { return std::exchange(heard, {}); }

    std::vector<GestureKind> heard;
    Gesture last;
    UiWorld world;
    const Ref<Collider> ball = world.Add<CircleCollider2D>();
    const Vector2 onBall{640, 360}, elsewhere{100, 100};
};

TEST_F(GesturesTest, TellsTapsFromLongTapsSwipesAndDrags) {
    world.hands.Click(onBall);
    EXPECT_THAT(Heard(), ElementsAre(TouchStart, TouchUp, SimpleTap));
    EXPECT_EQ(last.pickedObject, ball->gameObject());

    world.hands.Press(elsewhere);
    world.Run(1s);
    world.hands.Release();
    EXPECT_THAT(Heard(), ElementsAre(TouchStart, LongTapStart, TouchUp, LongTapEnd));
    EXPECT_NEAR(last.actionTime, 1.02, 1e-3);

    // Three moves of 6 pixels bring just SwipeStart and Swipe, while two of 100 below bring
    // DragStart and Drag, so a small first move does not count yet. deltaPosition is the last
    // move, 18 / 3 = 6, not the whole way.
    world.hands.Drag(elsewhere, {18, 0}, 3);
    EXPECT_EQ(last.deltaPosition, Vector2(6, 0));
    world.hands.Release();
    EXPECT_THAT(Heard(), ElementsAre(TouchStart, SwipeStart, Swipe, TouchUp, SwipeEnd));

    // Starting on the ball is what makes this a drag instead of a swipe.
    world.hands.Drag(onBall, {200, 0}, 2);
    world.hands.Release();
    EXPECT_THAT(Heard(), ElementsAre(TouchStart, DragStart, Drag, TouchUp, DragEnd));
    EXPECT_EQ(last.startPosition, onBall);
}

TEST_F(GesturesTest, LeavesTheInterfaceAloneUnlessToldOtherwise) {
    world.Widget<UI::Image>({50, 50, 100, 100});
    world.hands.Click(elsewhere);
    EXPECT_THAT(Heard(), IsEmpty());

    Gestures::uiCompatibility = false;
    // A cancelled finger still reports TouchUp, but no tap follows.
    InputFeed::Finger(3, TouchPhase::Began, elsewhere);
    InputFeed::Finger(3, TouchPhase::Canceled, elsewhere);
    world.Step(2);
    EXPECT_THAT(Heard(), ElementsAre(TouchStart, TouchUp));
}

}  // namespace
