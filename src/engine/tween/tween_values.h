#pragma once

#include <concepts>
#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/widgets/layout_group.h"

// How a tween finds a value part of the way between two others, and adds a change to one. A fraction beyond 0 or 1,
// which some easings reach, goes on past the ends where the kind allows it.

namespace Engine::Tweening {

template <std::floating_point T>
T Between(T start, T end, float fraction) {
    return LerpUnclamped(start, end, fraction);
}
/// Rounded to the nearest whole number, and held within the limits of the type.
template <std::integral T>
T Between(T start, T end, float fraction) {
    const auto low = static_cast<double>(start);
    return ToInt<T>(std::nearbyint(low + (static_cast<double>(end) - low) * fraction));
}
inline Vector2 Between(Vector2 start, Vector2 end, float fraction) {
    return LerpUnclamped(start, end, fraction);
}
inline Vector3 Between(Vector3 start, Vector3 end, float fraction) {
    return LerpUnclamped(start, end, fraction);
}
inline Vector4 Between(Vector4 start, Vector4 end, float fraction) {
    return LerpUnclamped(start, end, fraction);
}
inline Color Between(Color start, Color end, float fraction) {
    return LerpUnclamped(start, end, fraction);
}
/// The shorter way round.
Quaternion Between(Quaternion start, Quaternion end, float fraction);
Rect Between(const Rect& start, const Rect& end, float fraction);
UI::RectOffset Between(const UI::RectOffset& start, const UI::RectOffset& end, float fraction);
/// Types the end over the start, one character (not byte) at a time, from the left; what the end lacks of the
/// start's length is wiped as it goes.
std::string Between(const std::string& start, const std::string& end, float fraction);

template <std::integral T>
T Offset(T start, T change) {
    return ToInt<T>(static_cast<double>(start) + static_cast<double>(change));
}
template <class T>
    requires(!std::integral<T> && requires(T value) { value + value; })
T Offset(const T& start, const T& change) {
    return start + change;
}
/// Turns on by `change`.
inline Quaternion Offset(Quaternion start, Quaternion change) {
    return start * change;
}
inline Rect Offset(const Rect& start, const Rect& change) {
    return {start.x + change.x, start.y + change.y, start.width + change.width, start.height + change.height};
}
UI::RectOffset Offset(const UI::RectOffset& start, const UI::RectOffset& change);

}  // namespace Engine::Tweening
