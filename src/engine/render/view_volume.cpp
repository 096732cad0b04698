/*
 * Decides whether a camera draws something, with the cheap tests on camera and layer before those
 * on bounds. The six planes come from the pass's matrix once, when the volume is made.
 */
#include "engine/render/view_volume.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace Engine {

ViewVolume::ViewVolume(const Camera& camera, const Pass& pass)
    : mCamera(camera), mEye(pass.eye), mForward(pass.forward) {
    const Matrix4x4 rows = glm::transpose(pass.worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        // A point is in view where its clip x, y and z lie between -w and w, so w + x and w - x
        // must not be negative. Each sum of rows gives such a value as a plane.
        mPlanes[2 * axis] = rows[3] + rows[axis];
        mPlanes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool ViewVolume::Sees(const DrawOrder& order) const {
    if (order.isOverlay || (order.onlyCamera && order.onlyCamera != &mCamera)) return false;
    if (order.layer && !mCamera.SeesLayer(*order.layer)) return false;
    if (!order.isCulled) return true;
    return Touches(order.bounds) && (!order.layer || IsWithinLayerDistance(order.bounds, *order.layer));
}

bool ViewVolume::Touches(const Bounds& bounds) const {
    return std::ranges::all_of(mPlanes, [&](Vector4 plane) {
        // Takes the corner that lies furthest inwards. For the plane x >= 0, a box with its centre
        // at -2 and an extent of 3 reaches 1 and stays. A box near a corner of the view may pass
        // without being visible.
        return glm::dot(plane, Vector4(bounds.center, 1)) + glm::dot(glm::abs(Vector3(plane)), bounds.extents()) >= 0;
    });
}

bool ViewVolume::IsWithinLayerDistance(const Bounds& bounds, size_t layer) const {
    const std::vector<float>& limits = mCamera.layerCullDistances;
    // A layer without a positive limit is seen at any distance.
    if (layer >= limits.size() || !(limits[layer] > 0)) return true;
    // Measured to the nearest point of the box, or else to its least depth along the camera's
    // axis.
    const float nearest = mCamera.layerCullSpherical
                              ? glm::distance(mEye, glm::min(glm::max(mEye, bounds.min()), bounds.max()))
                              : DepthOf(bounds.center) - glm::dot(glm::abs(mForward), bounds.extents());
    return nearest <= limits[layer];
}

}  // namespace Engine
