/*
 * Turns input events into a state that holds still for a frame. `InputFeed` queues functions; the
 * first `CatchUp` of a new frame clears what lasts one frame, then runs them in order until one
 * answers false. That one and those behind it wait, so a key that goes down and up within a frame
 * shows both edges, one frame apart. Touches also drive the mouse position and `Mouse0`, through
 * the leading finger, and the queries read the state through `Now`.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <functional>
#include <optional>

#include "engine/core/format.h"
#include "engine/core/immortal.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
namespace {

using Keys = std::bitset<kKeyCount>;

// Relies on the order of the enumerators, with `Mouse2` the last that counts as a key.
bool IsKey(KeyCode key) {
    return key > KeyCode::None && key <= KeyCode::Mouse2;
}

bool Has(const Keys& keys, KeyCode key) {
    return IsKey(key) && keys[static_cast<size_t>(key)];
}

KeyCode ButtonKey(int button) {
    // Other button numbers become `None`, for which `Has` answers false.
    return button >= 0 && button < 3 ? KeyCode::Mouse0 + button : KeyCode::None;
}

/// The functions that take input in answer false, and change nothing, when it must wait for the next frame.
struct State {
    State() {
        // The callback keeps `this`, so the state must stay where it was built.
        FrameLoop::At(Stage::Input).Add([this] { CatchUp(); });
    }

    /// Also done on demand, so that it does not matter who is first at the input stage.
    State& CatchUp() {
        if (frame == Time::frameCount()) return *this;
        frame = Time::frameCount();
        pressed = released = {};
        wheel = {};
        keystrokes.clear();
        // Ended touches stay visible for the frame they ended in. They must go before the next
        // line, which would overwrite the phase that marks them.
        std::erase_if(touches, std::mem_fn(&Touch::IsOver));
        for (Touch& touch : touches) touch = {touch.fingerId, touch.position, {}, TouchPhase::Stationary};
        while (!waiting.empty() && waiting.front()(*this)) waiting.pop_front();
        return *this;
    }

    bool HasChanged(KeyCode key) const { return Has(pressed, key) || Has(released, key); }

    void Hold(KeyCode key, bool down) {
        // A repeated down or up makes no new edge.
        if (Has(held, key) == down) return;
        held[static_cast<size_t>(key)] = down;
        (down ? pressed : released).set(static_cast<size_t>(key));
    }

    bool TakeKey(KeyCode key, bool down) {
        if (HasChanged(key)) return false;
        // The left button is a touch of its own, so `Mouse0` is held only through the leading
        // finger and follows the mouse only while that leads.
        if (key == KeyCode::Mouse0)
            return TakeTouch(Touch::kMouse, down ? TouchPhase::Began : TouchPhase::Ended, mouse);
        Hold(key, down);
        // Runs for a repeated down as well, so a key that stays held can give further keystrokes
        // without another `GetKeyDown`.
        if (down && key < KeyCode::Mouse0) keystrokes.push_back({key});
        return true;
    }

    bool TakeMouseMove(Vector2 position) {
        // Without a mouse touch this changes nothing and answers true, and the pointer still moves
        // below.
        if (!TakeTouch(Touch::kMouse, TouchPhase::Moved, position)) return false;
        mouse = position;
        return true;
    }

    bool TakeTouch(int fingerId, TouchPhase phase, Vector2 position) {
        auto touch = std::ranges::find(touches, fingerId, &Touch::fingerId);
        if (touch == touches.end()) {
            // True drops the event: a move or an end of an unknown finger has nothing to wait for.
            if (phase != TouchPhase::Began) return true;
            // Touches that ended this frame still count, so no new leader can press `Mouse0` in
            // the frame that released it.
            if (touches.empty()) leadingFinger = fingerId;
            touch = touches.insert(touch, {fingerId, position});
        } else if (touch->phase == TouchPhase::Began || touch->IsOver()) {
            // A phase of `Began` or an end must be seen for a whole frame, so what follows for
            // this finger waits.
            return false;
        } else {
            // Must come before the position is replaced. Moves within a frame add up: from x 0 to
            // 3 to 5 gives a delta of 5.
            touch->deltaPosition += position - touch->position;
            touch->position = position;
            touch->phase = phase == TouchPhase::Began ? TouchPhase::Moved : phase;
        }
        if (leadingFinger == fingerId) {
            mouse = position;
            Hold(KeyCode::Mouse0, !touch->IsOver());
            // The fingers still down do not inherit the lead; the next leader is a touch that
            // begins when the list is empty.
            if (touch->IsOver()) leadingFinger.reset();
        }
        return true;
    }

    int frame = Time::frameCount();
    std::deque<std::function<bool(State&)>> waiting;

    Keys held, pressed, released;
    Vector2 mouse, wheel;
    std::vector<Touch> touches;
    std::optional<int> leadingFinger;
    std::vector<Keystroke> keystrokes;
};

State& Now() {
    return Immortal<State>().CatchUp();
}

void Feed(std::function<bool(State&)> take) {
    // `Now` catches up before the push, so what is fed here is not applied until the frame count
    // has moved on.
    Now().waiting.push_back(std::move(take));
}

}  // namespace

void Describe(TypeBuilder<TouchPhase>& type) {
    using enum TouchPhase;
    type.Value("Began", Began)
        .Value("Moved", Moved)
        .Value("Stationary", Stationary)
        .Value("Ended", Ended)
        .Value("Canceled", Canceled);
}

void Touch::Describe(TypeBuilder<Touch>& type) {
    type.Field("fingerId", &Touch::fingerId)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("phase", &Touch::phase);
}

void Input::Describe(TypeBuilder<Input>& type) {
    type.Static("GetKey", GetKey)
        .Static("GetKeyDown", GetKeyDown)
        .Static("GetKeyUp", GetKeyUp)
        .Static("GetMouseButton", GetMouseButton)
        .Static("GetMouseButtonDown", GetMouseButtonDown)
        .Static("GetMouseButtonUp", GetMouseButtonUp)
        .Static("GetTouch", GetTouch)
        .StaticProperty("mousePosition", mousePosition)
        .StaticProperty("mouseScrollDelta", mouseScrollDelta)
        .StaticProperty("touchCount", touchCount)
        .StaticProperty("inputString", inputString);
}

bool Input::GetKey(KeyCode key) {
    return Has(Now().held, key);
}

bool Input::GetKeyDown(KeyCode key) {
    return Has(Now().pressed, key);
}

bool Input::GetKeyUp(KeyCode key) {
    return Has(Now().released, key);
}

bool Input::GetMouseButton(int button) {
    return GetKey(ButtonKey(button));
}

bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(ButtonKey(button));
}

bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(ButtonKey(button));
}

Vector2 Input::mousePosition() {
    return Now().mouse;
}

Vector2 Input::mouseScrollDelta() {
    return Now().wheel;
}

std::span<const Touch> Input::touches() {
    return Now().touches;
}

Touch Input::GetTouch(int index) {
    // The index is a place in this frame's list, not a `fingerId`.
    if (index < 0 || index >= touchCount()) throw Exception(Format("There is no touch {0}", index));
    return touches()[index];
}

std::span<const Keystroke> Input::keystrokes() {
    return Now().keystrokes;
}

std::string Input::inputString() {
    std::string text;
    for (const Keystroke& stroke : keystrokes()) text += stroke.text;
    return text;
}

void InputFeed::Key(KeyCode key, bool down) {
    // Other codes are dropped here because `Hold` indexes the key sets without a check of its own.
    if (IsKey(key)) Feed([=](State& state) { return state.TakeKey(key, down); });
}

void InputFeed::Text(std::string text) {
    // Never asks to wait itself, but stays behind an earlier event that does, which keeps texts
    // and keys in order.
    Feed([text = std::move(text)](State& state) {
        state.keystrokes.push_back({.text = text});
        return true;
    });
}

void InputFeed::MouseMove(Vector2 position) {
    Feed([=](State& state) { return state.TakeMouseMove(position); });
}

void InputFeed::Wheel(Vector2 notches) {
    Feed([=](State& state) {
        // Several turns within one frame add up.
        state.wheel += notches;
        return true;
    });
}

void InputFeed::Finger(int fingerId, TouchPhase phase, Vector2 position) {
    Feed([=](State& state) { return state.TakeTouch(fingerId, phase, position); });
}

}  // namespace Engine
