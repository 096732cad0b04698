#pragma once

#include "engine/render/camera.h"

namespace Engine::UI {

/// One finger or mouse button, as the event system knows it. Positions are screen pixels.
struct PointerEventData {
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
