#pragma once

#include "engine/core/described.h"
#include "engine/core/maths.h"

namespace Engine {

/// Random numbers for play, not for secrets. Main thread only.
class Random {
public:
    static void Describe(TypeBuilder<Random>& type);

    /// The same seed gives the same numbers on every platform.
    static void InitState(int seed);

    /// From 0 up to 1.
    static float value();
    static float Range(float min, float max);
    /// From `min` up to but without `max`; `min` when the range is empty.
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
};

}  // namespace Engine
