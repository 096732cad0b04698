/*
 * Keeps keys sorted by time and reads values between them. Both readers find their place with
 * `After`, which relies on the order that the constructor sets up.
 */
#include "engine/animation/keys.h"

#include <algorithm>

namespace Engine {

Keys::Keys(const std::vector<std::vector<float>>& keys) {
    for (const std::vector<float>& numbers : keys) {
        const bool isFinite = std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); });
        if (numbers.size() < 2 || numbers.size() > 5 || !isFinite)
            throw Exception("A key is a time and one to four finite numbers");
        Key& key = mKeys.emplace_back(Key{numbers.front()});
        for (int axis = 0; axis + 1 < std::ssize(numbers); ++axis) key.value[axis] = numbers[axis + 1];
    }
    // Stable, so of keys at the same time the one given last wins once that time is reached.
    std::ranges::stable_sort(mKeys, {}, &Key::time);
}

std::vector<std::vector<float>> Keys::ToLists() const {
    std::vector<std::vector<float>> lists;
    for (const auto& [time, value] : mKeys) lists.push_back({time, value.x, value.y, value.z, value.w});
    return lists;
}

// The first key strictly later than `time`, or the end.
std::vector<Keys::Key>::const_iterator Keys::After(float time) const {
    return std::ranges::upper_bound(mKeys, time, {}, &Key::time);
}

Vector4 Keys::At(float time, Easing easing) const {
    const auto to = After(time);
    if (to == mKeys.begin() || to == mKeys.end()) return HeldAt(time);
    const Key& from = *std::prev(to);
    // Never divides by zero: `from` is at or before `time`, and `to` is after it.
    const float t = InverseLerp(from.time, to->time, time);
    Vector4 value;
    for (int axis = 0; axis < 4; ++axis) value[axis] = Ease(easing, from.value[axis], to->value[axis], t);
    return value;
}

Vector4 Keys::HeldAt(float time) const {
    if (empty()) return {};
    // Before the first key there is none to step back to, so that key's value holds already.
    const auto next = After(time);
    return (next == mKeys.begin() ? next : std::prev(next))->value;
}

}  // namespace Engine
