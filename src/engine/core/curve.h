#pragma once

#include <vector>

#include "engine/core/described.h"

namespace Engine {

/// Tangents are slopes, in value per unit of time. An infinite one holds the value until the next key.
struct Keyframe {
    static void Describe(TypeBuilder<Keyframe>& type);

    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A value over time, cubic between its keys and constant outside them.
class AnimationCurve {
public:
    static void Describe(TypeBuilder<AnimationCurve>& type);

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    static AnimationCurve Constant(float startTime, float endTime, float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// In order of time.
    const std::vector<Keyframe>& keys() const { return mKeys; }
    void SetKeys(std::vector<Keyframe> keys);
    /// The new key's index; -1, and no change, when its time is taken or is not finite.
    int AddKey(Keyframe key);

    /// 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> mKeys;
};

}  // namespace Engine
