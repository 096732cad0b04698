#pragma once

#include "engine/widgets/control_event.h"
#include "engine/widgets/selectable.h"

namespace Engine::UI {

/// Tells a slider's or a scroll bar's new value.
class SliderEvent final : public ControlEvent<SliderEvent, float> {
public:
    using ControlEvent::ControlEvent;
    using ControlEvent::operator=;
    static void Describe(TypeBuilder<SliderEvent>& type);
};

/// A control whose handle is dragged along a track. The handle's parent is the track.
class TrackControl : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Describe(TypeBuilder<TrackControl>& type);

    SliderEvent onValueChanged;

    float value() const { return mValue; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    Direction direction() const { return mDirection; }
    void SetDirection(Direction direction) { Rearrange(mDirection, direction); }
    Ref<RectTransform> handleRect() const { return mHandle; }
    void SetHandleRect(Ref<RectTransform> handle) { Rearrange(mHandle, handle); }

    void OnInitializePotentialDrag(PointerEventData& event) override { event.useDragThreshold = false; }

protected:
    /// The nearest value that it can have.
    virtual float Constrain(float value) const = 0;
    virtual void PlaceParts() = 0;

    void OnEnable() override;

    template <class T>
    void Rearrange(T& member, std::type_identity_t<T> value) {
        member = value;
        if (isActiveAndEnabled()) Set(mValue, true);
    }
    /// Stretches `part` over a share of its parent, counted from the track's start.
    void Span(Ref<RectTransform> part, float from, float to) const;
    /// How far along the parent of `part` the pointer is, from 0 at the start to 1 at the end.
    std::optional<float> ShareAt(const PointerEventData& event, Ref<RectTransform> part) const;

private:
    void Set(float value, bool notify);
    int Axis() const { return mDirection >= Direction::BottomToTop; }
    bool IsReversed() const { return mDirection == Direction::RightToLeft || mDirection == Direction::TopToBottom; }

    float mValue = 0;
    Direction mDirection = Direction::LeftToRight;
    Ref<RectTransform> mHandle;
};

void Describe(TypeBuilder<TrackControl::Direction>& type);

/// Picks, or just shows, a number in a range.
class Slider final : public TrackControl {
public:
    static void Describe(TypeBuilder<Slider>& type);

    /// Stretched from the start of its parent up to the value.
    Ref<RectTransform> fillRect() const { return mFill; }
    float minValue() const { return mMin; }
    float maxValue() const { return mMax; }
    bool wholeNumbers() const { return mWholeNumbers; }
    float normalizedValue() const { return InverseLerp(mMin, mMax, value()); }

    void SetFillRect(Ref<RectTransform> fill) { Rearrange(mFill, fill); }
    void SetMinValue(float min) { Rearrange(mMin, min); }
    void SetMaxValue(float max) { Rearrange(mMax, max); }
    void SetWholeNumbers(bool whole) { Rearrange(mWholeNumbers, whole); }
    void SetNormalizedValue(float share) { SetValue(Lerp(mMin, mMax, share)); }

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    float Constrain(float value) const override { return Clamp(mWholeNumbers ? std::round(value) : value, mMin, mMax); }
    void PlaceParts() override;

    Ref<RectTransform> mFill;
    float mMin = 0;
    float mMax = 1;
    bool mWholeNumbers = false;
};

/// Its value runs from 0 to 1, and its handle covers the share `size` of the track.
class Scrollbar final : public TrackControl {
public:
    static void Describe(TypeBuilder<Scrollbar>& type);

    float size() const { return mSize; }
    void SetSize(float size) { Rearrange(mSize, Clamp01(size)); }

    /// A press beside the handle brings its middle there.
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    float Constrain(float value) const override { return Clamp01(value); }
    void PlaceParts() override { Span(handleRect(), HandleStart(), HandleStart() + mSize); }
    float HandleStart() const { return value() * (1 - mSize); }

    float mSize = 0.2f;
    /// How far from its start the handle is held.
    float mGrip = 0;
};

}  // namespace Engine::UI
