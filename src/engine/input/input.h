#pragma once

#include <span>
#include <string>

#include "engine/core/maths.h"
#include "engine/input/key_code.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
void Describe(TypeBuilder<TouchPhase>& type);

/// A finger, from the frame in which it lands to the frame in which it leaves.
struct Touch {
    static void Describe(TypeBuilder<Touch>& type);

    /// The `fingerId` of the mouse, which is a touch while its left button is held.
    static constexpr int kMouse = -1;

    int fingerId = 0;
    Vector2 position;
    /// Since the last frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// One step of typing: a key that went down or repeats, or else some text.
struct Keystroke {
    KeyCode key = KeyCode::None;
    std::string text;
};

/// What the player does in this frame. Positions are pixels from the screen's bottom left. The first finger also
/// moves the mouse and holds its left button. Main thread only.
class Input {
public:
    static void Describe(TypeBuilder<Input>& type);

    /// Whether it is held, went down in this frame, went up in this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static Vector2 mousePosition();
    /// In notches; y is positive away from the player.
    static Vector2 mouseScrollDelta();

    /// In the order they began.
    static std::span<const Touch> touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    /// Throws for an index that is out of range.
    static Touch GetTouch(int index);

    static std::span<const Keystroke> keystrokes();
    /// The text of this frame's keystrokes.
    static std::string inputString();
};

/// How a device, or a test, plays the player. What is fed shows in the next frame, and in order. No press is lost:
/// what would undo a change within its frame, or move a pointer that has just gone down or up, waits for the next.
class InputFeed {
public:
    /// Mouse buttons are keys. Pressing a key that is held repeats it.
    static void Key(KeyCode key, bool down);
    static void Text(std::string text);
    static void MouseMove(Vector2 position);
    static void Wheel(Vector2 notches);
    /// `fingerId` is not negative.
    static void Finger(int fingerId, TouchPhase phase, Vector2 position);
};

}  // namespace Engine
