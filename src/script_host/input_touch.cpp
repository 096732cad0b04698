/*
 * Turns gestures into calls of the scripts' `TouchProxy` functions. While the component is
 * enabled, its handlers are subscribed; each names a touch type and goes through
 * `CallLuaEventMethod`, which refreshes one `Finger` by `SetData` and passes it on. That record is
 * reused for every gesture, so a script that needs earlier values has to copy them.
 */
#include "script_host/input_touch.h"

#include <array>

#include "engine/core/format.h"
#include "engine/reflect/type_builder.h"
#include "engine/widgets/event_system.h"
#include "script_host/lua_manager.h"

using namespace Engine;

namespace Zentho::Event {

// The scripts' names differ from the fields' own, as `StartPosition` does from `startPos`. A field
// can be renamed freely, but changing a string breaks the scripts that use it.
void Finger::Describe(TypeBuilder<Finger>& type) {
    type.Constructor<>()
        .Field("PickedGameObject", &Finger::pickedGameObject)
        .Field("CurrentSelectedGameObject", &Finger::currentSelectedGameObject)
        .Field("GameObjectChange", &Finger::gameObjectChange)
        .Field("IsOverUI", &Finger::isOverUI)
        .Field("HoldTime", &Finger::holdTime)
        .Field("StartPosition", &Finger::startPos)
        .Field("Position", &Finger::pos)
        .Field("EndPosition", &Finger::endPos)
        .Field("DeltaPosition", &Finger::deltaPos);
}

void InputTouch::Describe(TypeBuilder<InputTouch>& type) {
    type.StaticProperty("Instance", Instance).Method("SetData", &InputTouch::SetData).Method("Init", &InputTouch::Init);
}

// The one list serves both `OnEnable` and `OnDisable`, so whatever is subscribed is also removed.
template <class Visitor>
void InputTouch::ForEachSubscription(Visitor visit) {
    using enum GestureKind;
    visit(TouchStart, &InputTouch::OnTouchDown);
    visit(TouchUp, &InputTouch::OnTouchUp);
    // Swipes and drags reach the scripts alike.
    visit(SwipeStart, &InputTouch::OnTouchDragBegin);
    visit(Swipe, &InputTouch::OnTouchDrag);
    visit(SwipeEnd, &InputTouch::OnTouchDragEnd);
    visit(SimpleTap, &InputTouch::OnTouchClick);
    visit(DragStart, &InputTouch::OnTouchDragBegin);
    visit(Drag, &InputTouch::OnTouchDrag);
    visit(DragEnd, &InputTouch::OnTouchDragEnd);
    visit(LongTapStart, &InputTouch::OnTouchPress);
    visit(LongTapEnd, &InputTouch::OnTouchPressEnd);
}

void InputTouch::Awake() {
    // If several wake, the last one takes the place.
    sInstance = this;
}

void InputTouch::OnEnable() {
    ForEachSubscription([this](GestureKind kind, auto handler) { Gestures::On(kind).Add(this, handler); });
}

void InputTouch::OnDisable() {
    ForEachSubscription([this](GestureKind kind, auto handler) { Gestures::On(kind).Remove(this, handler); });
}

void InputTouch::OnTouchDown(const Gesture& gesture) {
    CallLuaEventMethod(TOUCH_DOWN, gesture);
}

void InputTouch::OnTouchUp(const Gesture& gesture) {
    CallLuaEventMethod(TOUCH_UP, gesture);
}

void InputTouch::OnTouchDragBegin(const Gesture& gesture) {
    CallLuaEventMethod(TOUCH_DRAG_BEGIN, gesture);
}

void InputTouch::OnTouchDrag(const Gesture& gesture) {
    CallLuaEventMethod(TOUCH_DRAG, gesture);
}

void InputTouch::OnTouchDragEnd(const Gesture& gesture) {
    // Set before the call, so that the script already sees it. `SetData` leaves `endPos` alone:
    // after a drag that ended at (5, 5), a tap at (9, 9) has the position (9, 9) and still the end
    // position (5, 5).
    Record().endPos = gesture.position;
    CallLuaEventMethod(TOUCH_DRAG_END, gesture);
}

void InputTouch::OnTouchClick(const Gesture& gesture) {
    CallLuaEventMethod(TOUCH_CLICK, gesture);
}

void InputTouch::OnTouchPress(const Gesture& gesture) {
    CallLuaEventMethod(TOUCH_PRESS, gesture);
}

void InputTouch::OnTouchPressEnd(const Gesture& gesture) {
    Record().endPos = gesture.position;
    CallLuaEventMethod(TOUCH_PRESS_END, gesture);
}

Finger& InputTouch::Record() {
    // Made on first need, since the end handlers write to it before `SetData` has run.
    if (!mFinger) mFinger = std::make_shared<Finger>();
    return *mFinger;
}

void InputTouch::SetData(const Gesture& gesture) {
    Finger& finger = Record();
    // The test turns a reference to a destroyed object into a plain null, so that scripts get
    // none.
    finger.pickedGameObject = gesture.pickedObject ? gesture.pickedObject : nullptr;
    const Ref<GameObject> selected = UI::EventSystem::currentSelectedGameObject();
    finger.currentSelectedGameObject = selected ? selected : nullptr;
    finger.isOverUI = UI::EventSystem::IsPointerOverGameObject();
    finger.pos = gesture.position;
    finger.startPos = gesture.startPosition;
    finger.deltaPos = gesture.deltaPosition;
    finger.holdTime = gesture.actionTime;
}

bool InputTouch::HitUI(Vector2 position) const {
    return !UI::EventSystem::RaycastAll(position).empty();
}

void InputTouch::CallLuaEventMethod(std::string_view touchType, const Gesture& gesture) {
    // Comes first because it also creates the record: `mFinger` is never null when passed below.
    // Without a `LuaManager` the gesture is recorded but not reported.
    SetData(gesture);
    if (const Ref<LuaManager> host = LuaManager::Instance()) {
        host->CallLuaFunction(Format("TouchProxy.{0}", touchType), std::array{ToValue(mFinger)});
    }
}

}  // namespace Zentho::Event
