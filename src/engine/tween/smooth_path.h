#pragma once

#include <span>
#include <vector>

#include "engine/core/maths.h"

namespace Engine::Tweening {

/// A Catmull-Rom curve that can be walked at an even pace.
class SmoothPath {
public:
    /// A point that repeats the one before it is left out. Each stretch is measured in `resolution` pieces, 1 to 100.
    SmoothPath(Vector3 start, std::span<const Vector3> points, int resolution);

    /// The point at a fraction of its length, from 0 to 1.
    Vector3 At(float fraction) const;

private:
    /// `place` counts stretches.
    Vector3 PointAt(float place) const;

    std::vector<Vector3> mPoints;
    /// From the start to the end of each piece, after a 0.
    std::vector<float> mDistances{0};
    int mResolution;
};

}  // namespace Engine::Tweening
