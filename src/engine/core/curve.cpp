/*
 * Builds keyframe curves and evaluates them. Every key enters through `AddKey`, which keeps
 * `mKeys` sorted by finite, distinct times; `Evaluate` relies on that for its binary search and
 * for a span above zero.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return EaseInOut(startTime, value, endTime, value);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Equal times would divide by zero; `AddKey` then drops the second key, leaving a constant
    // `startValue`.
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    mKeys.clear();
    for (const Keyframe& key : keys) AddKey(key);
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) return -1;
    auto place = std::ranges::lower_bound(mKeys, key.time, {}, &Keyframe::time);
    if (place != mKeys.end() && place->time == key.time) return -1;
    place = mKeys.insert(place, key);
    return static_cast<int>(place - mKeys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (mKeys.empty()) return 0;
    const auto next = std::ranges::upper_bound(mKeys, time, {}, &Keyframe::time);
    if (next == mKeys.begin()) return next->value;
    const Keyframe& from = *std::prev(next);
    if (next == mKeys.end() || std::isinf(from.outTangent) || std::isinf(next->inTangent)) return from.value;

    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    // A cubic Hermite: the first term eases between the values, the second bends it to the
    // tangents. From 0 to 1 with flat tangents, t = 0.25 gives 0.0625 * 2.5 = 0.15625.
    return from.value + (next->value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outTangent * rest - next->inTangent * t);
}

}  // namespace Engine
