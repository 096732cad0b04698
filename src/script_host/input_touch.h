#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/widgets/gestures.h"

namespace Zentho::Event {

/// What the scripts hear of a gesture. One is shared by every delivery, so a script that keeps it sees it change.
class Finger {
public:
    static void Describe(Engine::TypeBuilder<Finger>& type);

    Engine::Ref<Engine::GameObject> pickedGameObject;
    Engine::Ref<Engine::GameObject> currentSelectedGameObject;
    /// Left to the scripts.
    bool gameObjectChange = false;
    bool isOverUI = false;
    float holdTime = 0;
    Engine::Vector2 startPos;
    Engine::Vector2 pos;
    /// Where the last drag or long tap ended.
    Engine::Vector2 endPos;
    Engine::Vector2 deltaPos;
};

/// Hands the gestures to the scripts: each calls "TouchProxy." and its event name with the shared `Finger`.
class InputTouch final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<InputTouch>& type);

    static constexpr std::string_view TOUCH_DOWN = "OnTouchDown";
    static constexpr std::string_view TOUCH_UP = "OnTouchUp";
    static constexpr std::string_view TOUCH_DRAG_BEGIN = "OnTouchDragBegin";
    static constexpr std::string_view TOUCH_DRAG = "OnTouchDrag";
    static constexpr std::string_view TOUCH_DRAG_END = "OnTouchDragEnd";
    static constexpr std::string_view TOUCH_CLICK = "OnTouchClick";
    static constexpr std::string_view TOUCH_PRESS = "OnTouchPress";
    static constexpr std::string_view TOUCH_PRESS_END = "OnTouchPressEnd";

    /// The one that woke last.
    static Engine::Ref<InputTouch> Instance() { return sInstance; }

    void Init() {}
    /// Fills the shared record from the gesture, the selection and the pointer.
    void SetData(const Engine::Gesture& gesture);
    /// Whether an interface graphic of the current event system lies at that place on the screen.
    bool HitUI(Engine::Vector2 position) const;

    /// None before the first gesture.
    const std::shared_ptr<Finger>& finger() const { return mFinger; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnTouchDown(const Engine::Gesture& gesture);
    void OnTouchUp(const Engine::Gesture& gesture);
    void OnTouchDragBegin(const Engine::Gesture& gesture);
    void OnTouchDrag(const Engine::Gesture& gesture);
    void OnTouchDragEnd(const Engine::Gesture& gesture);
    void OnTouchClick(const Engine::Gesture& gesture);
    void OnTouchPress(const Engine::Gesture& gesture);
    void OnTouchPressEnd(const Engine::Gesture& gesture);

    /// Calls `visit(kind, handler)` for each of the gestures it hears.
    template <class Visitor>
    static void ForEachSubscription(Visitor visit);

    Finger& Record();
    void CallLuaEventMethod(std::string_view touchType, const Engine::Gesture& gesture);

    static inline Engine::Ref<InputTouch> sInstance;

    std::shared_ptr<Finger> mFinger;
};

}  // namespace Zentho::Event
