#pragma once

#include <array>

#include "engine/render/drawable.h"

namespace Engine {

/// What a camera can see from where it stands now.
class ViewVolume {
public:
    ViewVolume(const Camera& camera, const Pass& pass);

    bool Sees(const DrawOrder& order) const;
    /// Along the camera's axis.
    float DepthOf(Vector3 point) const { return glm::dot(point - mEye, mForward); }

private:
    bool Touches(const Bounds& bounds) const;
    bool IsWithinLayerDistance(const Bounds& bounds, size_t layer) const;

    const Camera& mCamera;
    Vector3 mEye;
    Vector3 mForward;
    /// Each is positive for points on its inner side.
    std::array<Vector4, 6> mPlanes;
};

}  // namespace Engine
