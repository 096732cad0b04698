/*
 * Keeps a number in step with the place of a handle on a track, for sliders and scroll bars.
 * Pointer events become a share of the track through ShareAt, the share becomes a value, and Set
 * limits it, places the parts and tells the listeners. Set relies on the derived class for
 * Constrain and PlaceParts. Changes of range, size or direction take the same way through
 * Rearrange.
 */
#include "engine/widgets/slider.h"

namespace Engine::UI {

void Describe(TypeBuilder<TrackControl::Direction>& type) {
    using enum TrackControl::Direction;
    type.Name("Engine.UI.Slider.Direction")
        .Value("LeftToRight", LeftToRight)
        .Value("RightToLeft", RightToLeft)
        .Value("BottomToTop", BottomToTop)
        .Value("TopToBottom", TopToBottom);
}

void SliderEvent::Describe(TypeBuilder<SliderEvent>& type) {
    ControlEvent::Describe(type);
    type.Name("Engine.UI.Slider.ValueChangedEvent");
}

void TrackControl::Describe(TypeBuilder<TrackControl>& type) {
    using T = TrackControl;
    type.Base<Selectable>()
        .Property("direction", &T::direction, &T::SetDirection, Stored)
        .Property("handleRect", &T::handleRect, &T::SetHandleRect, Stored)
        .Property("value", &T::value, &T::SetValue, Stored)
        .Property("onValueChanged", ListenersOf<&T::onValueChanged>, SetListeners<&T::onValueChanged>)
        .Method("SetValueWithoutNotify", &T::SetValueWithoutNotify);
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    // Values taken while disabled were stored as they came, so this brings the value into range
    // and places the parts, without telling listeners.
    Set(mValue, false);
}

void TrackControl::Set(float value, bool notify) {
    // A file gives the value before the range, so until it is shown the value is taken as it comes.
    const bool changed = Assign(mValue, isActiveAndEnabled() || std::isnan(value) ? Constrain(value) : value);
    // Done even when the value stays the same, since Rearrange comes here after a change of
    // direction, range or part. Listeners are called afterwards and find the parts in place.
    if (isActiveAndEnabled()) PlaceParts();
    if (changed && notify) onValueChanged(mValue);
}

void TrackControl::Span(Ref<RectTransform> part, float from, float to) const {
    if (!part) return;
    // Across the track the part keeps the anchors 0 and 1 and so fills its parent. Along a
    // reversed track the ends swap: a span from 0 to 0.3 gets the anchors 0.7 and 1.
    Vector2 min(0), max(1);
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    RectTransform& rect = *part;
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
}

std::optional<float> TrackControl::ShareAt(const PointerEventData& event, Ref<RectTransform> part) const {
    // The share is measured on the parent, because the part itself moves with the value.
    const Ref<RectTransform> track = part ? part->parent().As<RectTransform>() : nullptr;
    const auto point = track && Accepts(event) ? event.PositionIn(*track) : std::nullopt;
    if (!point) return std::nullopt;
    const float share = InverseLerp(track->rect().min()[Axis()], track->rect().max()[Axis()], (*point)[Axis()]);
    return IsReversed() ? 1 - share : share;
}

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<TrackControl>()
        .Property("fillRect", &Slider::fillRect, &Slider::SetFillRect, Stored)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue, Stored)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue, Stored)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers, Stored)
        .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(PointerEventData& event) {
    // Without a handle the parent of the fill serves as the track, and with neither part ShareAt
    // gives nothing and the value stays.
    if (const auto share = ShareAt(event, handleRect() ? handleRect() : mFill)) SetNormalizedValue(*share);
}

void Slider::PlaceParts() {
    Span(mFill, 0, normalizedValue());
    Span(handleRect(), normalizedValue(), normalizedValue());
}

void Scrollbar::Describe(TypeBuilder<Scrollbar>& type) {
    type.Base<TrackControl>().Property("size", &Scrollbar::size, &Scrollbar::SetSize, Stored);
}

void Scrollbar::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // With value 0.5 and size 0.2 the handle covers 0.4 to 0.6. A press at 0.45 holds it at 0.05
    // and moves nothing. A press at 0.8 gives 0.4, which lies beyond the handle, so the grip
    // becomes 0.1 and OnDrag sets (0.8 - 0.1) / 0.8 = 0.875, which puts the handle at 0.7 to 0.9.
    mGrip = ShareAt(event, handleRect()).value_or(0) - HandleStart();
    if (mGrip >= 0 && mGrip <= mSize) return;
    mGrip = mSize / 2;
    OnDrag(event);
}

void Scrollbar::OnDrag(PointerEventData& event) {
    // A handle of size 1 fills the track and has no room to move; the check also keeps the divisor
    // above zero.
    if (const auto share = ShareAt(event, handleRect()); share && mSize < 1) SetValue((*share - mGrip) / (1 - mSize));
}

}  // namespace Engine::UI
