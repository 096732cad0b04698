#pragma once

#include <optional>

#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"

namespace Engine {

/// Between the screen and the plane of a rectangle. The camera is none for an overlay, whose world is the screen.
class RectTransformUtility {
public:
    static void Describe(TypeBuilder<RectTransformUtility>& type);

    /// None where the view at that point never meets the plane.
    static std::optional<Vector3> ScreenToWorld(const Transform& plane, Vector2 screenPoint, Ref<Camera> camera);
    static std::optional<Vector2> ScreenToLocal(const Transform& plane, Vector2 screenPoint, Ref<Camera> camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, Ref<Camera> camera);
    static Vector2 WorldToScreenPoint(Ref<Camera> camera, Vector3 worldPoint);
};

}  // namespace Engine
