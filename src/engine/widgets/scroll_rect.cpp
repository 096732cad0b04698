/*
 * Ties pointer, wheel and scrollbar input to the motion rules it inherits, and writes the outcome
 * to the content's anchored position. Drag and wheel handlers move the content at once, while
 * `LateUpdate` takes over scrollbar changes, tracks or coasts, and then refreshes the scrollbars.
 * `mGrip` decides between the two phases: while it is set, the content is held and does not coast.
 */
#include "engine/widgets/scroll_rect.h"

#include "engine/core/time.h"

namespace Engine::UI {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
    using T = ScrollRect;
    type.Field("content", &T::content, Stored)
        .Field("viewport", &T::viewport, Stored)
        .Field("horizontal", &T::horizontal, Stored)
        .Field("vertical", &T::vertical, Stored)
        .Field("movementType", &T::movementType, Stored)
        .Field("elasticity", &T::elasticity, Stored)
        .Field("inertia", &T::inertia, Stored)
        .Field("decelerationRate", &T::decelerationRate, Stored)
        .Field("scrollSensitivity", &T::scrollSensitivity, Stored)
        .Field("horizontalScrollbar", &T::horizontalScrollbar, Stored)
        .Field("verticalScrollbar", &T::verticalScrollbar, Stored)
        .Field("velocity", &T::velocity)
        .Property("onValueChanged", ListenersOf<&T::onValueChanged>, SetListeners<&T::onValueChanged>)
        .Property("normalizedPosition", &T::normalizedPosition, &T::SetNormalizedPosition)
        .Method("StopMovement", &T::StopMovement);
}

Rect ScrollRect::ContentRect() const {
    return FillingView(RectIn(*content, View()), content->pivot(), View().rect());
}

Vector2 ScrollRect::OffsetAt(Vector2 position) const {
    const Rect rect = ContentRect();
    // A change of anchored position is taken as an equal shift in the view's space, which holds
    // while the content's parent is neither scaled nor turned against the view.
    const Vector2 move = position - content->anchoredPosition();
    return OffsetOf(Rect::MinMax(rect.min() + move, rect.max() + move), View().rect());
}

void ScrollRect::MoveTo(Vector2 position) {
    content->SetAnchoredPosition(OnFreeAxes(position, content->anchoredPosition()));
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {};
    const Rect rect = ContentRect(), view = View().rect();
    const Vector2 hidden = rect.size() - view.size();
    // With content 300 and view 100 wide, a left edge 50 outside gives 50 / 200 = 0.25. The lower
    // bound of 1 avoids dividing by zero when nothing is hidden. Overstretched content gives
    // values outside 0 to 1.
    return (view.min() - rect.min()) / glm::max(hidden, 1.0f);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!content) return;
    const Rect rect = ContentRect(), view = View().rect();
    StopMovement();
    // Solves `normalizedPosition` for the content's place. In the same example, going to 0.5 moves
    // it by 50 - 200 * 0.5 = -50, so that 100 of 200 is hidden at the left.
    MoveTo(content->anchoredPosition() + view.min() - rect.min() - (rect.size() - view.size()) * position);
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    const auto point = event.PositionIn(View());
    if (content && point && event.button == PointerEventData::InputButton::Left)
        mGrip = content->anchoredPosition() - *point;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const auto point = event.PositionIn(View());
    // Works from the grip, not from the last position, so the rubber resistance does not add up
    // from event to event.
    if (content && point && mGrip) MoveTo(Dragged(*point + *mGrip, OffsetAt(*point + *mGrip), View().rect().size()));
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!content) return;
    const Vector2 position = content->anchoredPosition() + WheelStep(event.scrollDelta) * scrollSensitivity;
    // The whole offset is applied, so the wheel stops at the edge even when the movement is
    // elastic.
    MoveTo(position + OffsetAt(position));
}

void ScrollRect::OnDisable() {
    mGrip.reset();
    StopMovement();
}

void ScrollRect::LateUpdate() {
    // Must come before `UpdateScrollbars`, which would overwrite a value the user has just set.
    FollowScrollbars();
    if (!content) return;
    const float deltaTime = Time::unscaledDeltaTime();
    const Vector2 current = content->anchoredPosition();
    if (mGrip) {
        Track(current - mLastPosition, deltaTime);
    } else {
        const Vector2 position = Coast(current, OffsetAt(current), deltaTime, false);
        // Coasting can carry clamped content past its edge within one frame, so the offset is
        // taken again at the new position.
        MoveTo(movementType == MovementType::Clamped ? position + OffsetAt(position) : position);
    }
    UpdateScrollbars();
    if (Assign(mLastPosition, content->anchoredPosition())) onValueChanged(normalizedPosition());
}

void ScrollRect::FollowScrollbars() {
    // Until the scrollbars have been set once, their values say nothing about the content and must
    // not move it.
    if (!mShownValue) return;
    // A missing scrollbar counts as unmoved.
    const Vector2 value(horizontalScrollbar ? horizontalScrollbar->value() : mShownValue->x,
                        verticalScrollbar ? verticalScrollbar->value() : mShownValue->y);
    if (value != *mShownValue) SetNormalizedPosition(value);
}

void ScrollRect::UpdateScrollbars() {
    // Kept clamped, as the bars are, so that an overstretched view does not look like a moved
    // scrollbar in the next frame.
    const Vector2 value = mShownValue.emplace(glm::clamp(normalizedPosition(), 0.0f, 1.0f));
    const Vector2 size = View().rect().size() / glm::max(ContentRect().size(), 1.0f);
    for (const int axis : {0, 1}) {
        if (Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get()) {
            bar->SetSize(size[axis]);
            bar->SetValueWithoutNotify(value[axis]);
        }
    }
}

}  // namespace Engine::UI
