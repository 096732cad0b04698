/*
 * Converts between screen points and the plane of a transform by casting a ray and meeting it with
 * the plane. The tests build on each other: containment needs the local point, which needs the
 * world point, and a miss passes up as an empty optional. Without a camera, screen coordinates
 * serve directly as world coordinates.
 */
#include "engine/widgets/rect_transform_utility.h"

namespace Engine {

void RectTransformUtility::Describe(TypeBuilder<RectTransformUtility>& type) {
    // Splits the optional into a success flag and an out parameter; on a miss `local` gets a
    // default vector, so callers must look at the flag.
    const auto toLocal = [](const Transform& plane, Vector2 screenPoint, Ref<Camera> camera, Vector2& local) {
        const auto point = ScreenToLocal(plane, screenPoint, camera);
        local = point.value_or(Vector2());
        return point.has_value();
    };
    type.Static("ScreenPointToLocalPointInRectangle", toLocal, Defaults(nullptr))
        .Static("RectangleContainsScreenPoint", RectangleContainsScreenPoint, Defaults(nullptr))
        .Static("WorldToScreenPoint", WorldToScreenPoint);
}

std::optional<Vector3> RectTransformUtility::ScreenToWorld(const Transform& plane, Vector2 screenPoint,
                                                           Ref<Camera> camera) {
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{{screenPoint, 0}};
    const Vector3 normal = plane.forward();
    const float distance = glm::dot(plane.position() - ray.origin, normal) / glm::dot(ray.direction, normal);
    // A ray parallel to the plane divides by zero, which gives infinity or NaN. Negative distances
    // lie behind a camera, but are valid for an overlay, where the plane may be on either side of
    // z = 0.
    if (!std::isfinite(distance) || (camera && distance < 0)) return std::nullopt;
    return ray.GetPoint(distance);
}

std::optional<Vector2> RectTransformUtility::ScreenToLocal(const Transform& plane, Vector2 screenPoint,
                                                           Ref<Camera> camera) {
    const auto point = ScreenToWorld(plane, screenPoint, camera);
    // The point lies on the plane, so dropping its local z loses nothing.
    return point ? std::optional<Vector2>(plane.InverseTransformPoint(*point)) : std::nullopt;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        Ref<Camera> camera) {
    const auto point = ScreenToLocal(rect, screenPoint, camera);
    return point && rect.rect().Contains(*point);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Ref<Camera> camera, Vector3 worldPoint) {
    return camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint;
}

}  // namespace Engine
