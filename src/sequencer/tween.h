#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/maths.h"
#include "engine/core/object.h"
#include "engine/reflect/type_info.h"
#include "sequencer/easing.h"

namespace Ravo {

/// What every tween record has: the curve it follows.
struct FTweenBase {
    static void Describe(Engine::TypeBuilder<FTweenBase>& type);

    FEasingType EasingType = 0;
};

/// A value eased from `From` to `To`, a component at a time. Only a 3-vector bends through `Middle`, with `Bezier`;
/// the other kinds refuse `Bezier` when they are evaluated.
template <class T>
struct FTween : FTweenBase {
    static void Describe(Engine::TypeBuilder<FTween>& type);

    FTween() = default;
    FTween(T from, T to) : From(from), To(to) {}
    FTween(T from, T middle, T to) : From(from), Middle(middle), To(to) {}

    T From{};
    T Middle{};
    T To{};

    T GetValue(float t) const;
};

using FTweenFloat = FTween<float>;
using FTweenColor = FTween<Engine::Color>;
using FTweenQuaternion = FTween<Engine::Quaternion>;
using FTweenVector2 = FTween<Engine::Vector2>;
using FTweenVector3 = FTween<Engine::Vector3>;
using FTweenVector4 = FTween<Engine::Vector4>;

/// The tween that `event` holds, for scripts to change in place: it keeps the event's storage while they hold it.
template <class T, class Event>
std::shared_ptr<FTween<T>> SharedTween(Event& event, FTween<T>& tween) {
    return {event.shared_from_this(), &tween};
}

namespace Detail {
template <class Pointer>
struct HeldTween;
template <class Event, class T>
struct HeldTween<FTween<T> Event::*> {
    using Owner = Event;
    using Value = T;
};
}  // namespace Detail

/// Describes the tween that an event holds in `Member`: the record as `Tween`, and its curve and ends under the
/// event's own names, as scripts have long reached them.
template <auto Member, class Builder>
void DescribeHeldTween(Builder& type) {
    using Event = typename Detail::HeldTween<decltype(Member)>::Owner;
    using T = typename Detail::HeldTween<decltype(Member)>::Value;
    type.Property("Tween", [](Event& event) { return SharedTween(event, event.*Member); })
        .Property(
            "EasingType", [](const Event& event) { return (event.*Member).EasingType; },
            [](Event& event, FEasingType easing) { (event.*Member).EasingType = easing; }, Engine::Stored)
        .Property(
            "From", [](const Event& event) { return (event.*Member).From; },
            [](Event& event, const T& value) { (event.*Member).From = value; }, Engine::Stored)
        .Property(
            "To", [](const Event& event) { return (event.*Member).To; },
            [](Event& event, const T& value) { (event.*Member).To = value; }, Engine::Stored);
}

}  // namespace Ravo
