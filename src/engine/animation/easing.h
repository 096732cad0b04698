#pragma once

#include <span>
#include <string_view>

#include "engine/core/described.h"

namespace Engine {

/// Sequence files store these numbers. `Clerp` takes angles in degrees the short way round.
// clang-format off
enum class Easing {
    Linear, Clerp, Spring,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
};
// clang-format on
void Describe(TypeBuilder<Easing>& type);

struct EasingCurve {
    std::string_view name;
    float (*evaluate)(float start, float end, float t);
};

/// In the order of `Easing`.
std::span<const EasingCurve> EasingCurves();

/// The value at `t`, which runs from 0 to 1 and which only `Spring` clamps. Throws for a number that is no `Easing`.
float Ease(Easing easing, float start, float end, float t);

}  // namespace Engine
