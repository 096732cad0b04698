#pragma once

#include <vector>

#include "engine/animation/easing.h"
#include "engine/reflect/convert.h"

namespace Engine {

/// Up to four numbers over time. Files and scripts give a key as [time, x, y, z, w]; missing numbers are 0.
class Keys {
public:
    Keys() = default;
    /// In any order. Throws for a key that has no value or too many, or is not finite.
    explicit Keys(const std::vector<std::vector<float>>& keys);

    std::vector<std::vector<float>> ToLists() const;
    bool empty() const { return mKeys.empty(); }
    float endTime() const { return empty() ? 0 : mKeys.back().time; }

    /// Eased from each key to the next, and constant outside them; zero without keys.
    Vector4 At(float time, Easing easing = Easing::Linear) const;
    /// That of the last key which has been reached.
    Vector4 HeldAt(float time) const;

private:
    struct Key {
        float time;
        Vector4 value;
    };

    std::vector<Key>::const_iterator After(float time) const;

    std::vector<Key> mKeys;
};

template <>
struct Convert<Keys> {
    using Lists = std::vector<std::vector<float>>;
    static constexpr const Shape& shape = Convert<Lists>::shape;
    static Value To(const Keys& keys) { return ToValue(keys.ToLists()); }
    static Keys From(const Value& value) { return Keys(FromValue<Lists>(value)); }
};

/// `time` as a place in something of that length, which starts again or else stays at its ends.
inline float WrapTime(float time, float length, bool loops) {
    return Clamp(loops ? Repeat(time, length) : time, 0, length);
}

}  // namespace Engine
