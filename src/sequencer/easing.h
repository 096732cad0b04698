#pragma once

#include "engine/animation/easing.h"

namespace Ravo {

/// The easing numbers of sequence files: the engine's curves, then `Bezier`, which bends through a middle point.
using FEasingType = int;
inline constexpr FEasingType kBezier = 33;

/// The same numbers under their names, for scripts: `Ravo.FEasingType.EaseInQuad`, `Ravo.FEasingType.Bezier`.
enum class FEasingTypeName : int {};
void Describe(Engine::TypeBuilder<FEasingTypeName>& type);

struct FEasing {
    static void Describe(Engine::TypeBuilder<FEasing>& type);

    /// Throws for `Bezier` and for numbers that name no curve.
    static float Tween(float start, float end, float t, FEasingType easingType);
    /// `Bezier` through `middle`; 0 for every other curve.
    static float Tween(float start, float middle, float end, float t, FEasingType easingType);
    static float Bezier(float p0, float p1, float p2, float t);
    static float Punch(float amplitude, float t);
};

}  // namespace Ravo
