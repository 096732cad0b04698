#pragma once

#include "engine/render/camera.h"

namespace Engine::UI {

class HitTester;

/// What every event that the event system hands out has. A handler that uses it keeps it from the handlers of the
/// other components on its object.
struct EventInfo {
    static void Describe(TypeBuilder<EventInfo>& type);

    bool used = false;

    void Use() { used = true; }
    void Reset() { used = false; }
};

enum class StepDirection { Left, Up, Right, Down, None };
void Describe(TypeBuilder<StepDirection>& type);

/// A step from one control to its neighbour, as arrow keys or a stick give it.
struct DirectionEvent : EventInfo {
    static void Describe(TypeBuilder<DirectionEvent>& type);

    /// A push that is shorter than this is no step.
    static constexpr float kDeadZone = 0.6f;

    Vector2 moveVector;
    /// Along the axis that it pushes most.
    StepDirection moveDir() const;
};

/// What a hit tester found under a pointer.
struct PointerHit {
    static void Describe(TypeBuilder<PointerHit>& type);

    Ref<GameObject> gameObject;
    /// The tester that found it; none for a canvas that has no tester of its own.
    Ref<HitTester> module;
    /// From the camera, in world units; 0 for an overlay.
    float distance = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool isValid() const { return gameObject.id() != 0 && gameObject; }
};

/// One finger or mouse button, as the event system knows it. Positions are screen pixels.
struct PointerEventData : EventInfo {
    enum class InputButton { Left, Right, Middle };

    static void Describe(TypeBuilder<PointerEventData>& type);

    /// A finger's id, or -1, -2 and -3 for the mouse's buttons.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    /// Since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    bool dragging = false;
    bool eligibleForClick = false;
    /// A handler of the potential drag clears it to have the drag begin with the first movement.
    bool useDragThreshold = true;

    /// The object of the graphic under it now.
    Ref<GameObject> pointerEnter;
    /// The objects that handle its press and its drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    /// What the pressed graphic is seen through; none for an overlay.
    Ref<Camera> pressEventCamera;
    /// The frontmost hit now, and the one when it was pressed.
    PointerHit pointerCurrentRaycast;
    PointerHit pointerPressRaycast;

    bool IsScrolling() const { return scrollDelta != Vector2(); }
    /// Its position in the space of `rect`; none where it is not over that plane.
    std::optional<Vector2> PositionIn(const Transform& rect) const;
};

void Describe(TypeBuilder<PointerEventData::InputButton>& type);

// A component takes part by deriving from these. An event goes to the nearest object, at or above the graphic that
// was hit, with an enabled handler for it. Entering and leaving are told to every object on the way up.

// clang-format off
struct IPointerEnterHandler { virtual void OnPointerEnter(PointerEventData& event) = 0; };
struct IPointerExitHandler { virtual void OnPointerExit(PointerEventData& event) = 0; };
struct IPointerDownHandler { virtual void OnPointerDown(PointerEventData& event) = 0; };
/// Goes to the object that took the press, wherever the pointer is by then, and also when another object's drag begins.
struct IPointerUpHandler { virtual void OnPointerUp(PointerEventData& event) = 0; };
/// Follows the release, when that is on the object that was pressed and no other object was dragged meanwhile.
struct IPointerClickHandler { virtual void OnPointerClick(PointerEventData& event) = 0; };
/// These four go to the nearest object with an `IDragHandler`.
struct IInitializePotentialDragHandler { virtual void OnInitializePotentialDrag(PointerEventData& event) = 0; };
struct IBeginDragHandler { virtual void OnBeginDrag(PointerEventData& event) = 0; };
struct IDragHandler { virtual void OnDrag(PointerEventData& event) = 0; };
struct IEndDragHandler { virtual void OnEndDrag(PointerEventData& event) = 0; };
struct IDropHandler { virtual void OnDrop(PointerEventData& event) = 0; };
struct IScrollHandler { virtual void OnScroll(PointerEventData& event) = 0; };
struct ISelectHandler { virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual void OnDeselect() = 0; };
/// Once a frame, for the selected object.
struct IUpdateSelectedHandler { virtual void OnUpdateSelected() = 0; };
// clang-format on

}  // namespace Engine::UI
