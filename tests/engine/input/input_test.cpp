/*
 * Feeds raw mouse, finger, key, text and wheel events through InputFeed and checks what Input
 * reports after each frame of a TestWorld. Events wait for Step, which turns them into the state
 * of that frame. A press and a release fed between two steps are spread over two frames, so that
 * neither is lost.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>

#include "support/matchers.h"
#include "support/test_world.h"

namespace {

using namespace Engine;

TEST(Input, AClickWithinOneFrameIsSeenWholeAndWhereItHappened) {
    TestWorld world;
    InputFeed::MouseMove({10, 20});
    InputFeed::Key(KeyCode::Mouse0, true);
    InputFeed::MouseMove({15, 20});
    InputFeed::Key(KeyCode::Mouse0, false);
    EXPECT_EQ(Input::touchCount(), 0);

    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The place of the press, not of the later move to x = 15, which the next frame reports as a
    // delta of 5.
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));

    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));

    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_THROW(Input::GetTouch(0), Exception);
}

TEST(Input, OnlyTheFirstFingerWorksTheMouse) {
    TestWorld world;
    InputFeed::Finger(4, TouchPhase::Began, {1, 1});
    InputFeed::Finger(2, TouchPhase::Began, {2, 2});
    InputFeed::Finger(2, TouchPhase::Moved, {3, 3});
    // Finger 2 began and moved before any step, so its move shows only in the second frame.
    world.Step(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), Vector2(1, 1));
    EXPECT_TRUE(Input::GetMouseButton(0));

    InputFeed::Finger(4, TouchPhase::Canceled, {1, 1});
    world.Step(2);
    // With finger 4 gone, finger 2 moves up to index 0 but does not take over the mouse button.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Input, TypingKeepsItsOrderAndARepeatIsNoNewPress) {
    TestWorld world;
    InputFeed::Text("你");
    InputFeed::Key(KeyCode::Backspace, true);
    InputFeed::Text("好");
    InputFeed::Wheel({0, 1});
    InputFeed::Wheel({0, 2});
    world.Step();
    EXPECT_EQ(Input::inputString(), "你好");
    EXPECT_EQ(Input::keystrokes()[1].key, KeyCode::Backspace);
    // Wheel turns within a frame add up, 1 + 2 = 3, and the next frame starts from zero.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));

    // Down again with no up between is a repeat: a keystroke, but no GetKeyDown.
    InputFeed::Key(KeyCode::Backspace, true);
    world.Step();
    EXPECT_EQ(Input::keystrokes().size(), 1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2());
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)) || Input::GetMouseButton(-1));
}

}  // namespace
