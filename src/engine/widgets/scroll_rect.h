#pragma once

#include "engine/widgets/scroll_motion.h"
#include "engine/widgets/slider.h"

namespace Engine::UI {

/// Tells a scroll view's normalised position after it moved.
class ScrollRectEvent final : public ControlEvent<ScrollRectEvent, Vector2> {
public:
    using ControlEvent::ControlEvent;
    using ControlEvent::operator=;
};

/// Moves its content inside a viewport, by drag, wheel and scrollbars. Give the viewport a `RectMask2D`.
class ScrollRect final : public UIBehaviour,
                         public ScrollMotion,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    static void Describe(TypeBuilder<ScrollRect>& type);

    Ref<RectTransform> content;
    /// Its own rectangle when none.
    Ref<RectTransform> viewport;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    /// Units to a notch of the wheel.
    float scrollSensitivity = 40;
    /// With the normalised position.
    ScrollRectEvent onValueChanged;

    /// (0, 0) shows the content's bottom left, (1, 1) its top right.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void StopMovement() { velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData&) override { StopMovement(); }
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData&) override { mGrip.reset(); }
    void OnScroll(PointerEventData& event) override;

private:
    void LateUpdate() override;
    void OnDisable() override;

    RectTransform& View() const { return viewport ? *viewport : *rectTransform(); }
    Rect ContentRect() const;
    /// The offset that the content would have at `position`.
    Vector2 OffsetAt(Vector2 position) const;
    void MoveTo(Vector2 position);
    void FollowScrollbars();
    void UpdateScrollbars();

    /// While dragging: the content's position less the pointer's.
    std::optional<Vector2> mGrip;
    Vector2 mLastPosition;
    /// What the scrollbars were last set to; a scrollbar that differs has been moved.
    std::optional<Vector2> mShownValue;
};

}  // namespace Engine::UI
