/*
 * Turns a camera's settings into the pixels it covers, the conversions between world, viewport and
 * screen points, and the matrix for drawing. They all take the view's size from `pixelRect` and
 * `HalfSizeAt`, so that points and picture agree. Enabling and disabling maintain one shared list,
 * which `main` searches and the frame draws from.
 */
#include "engine/render/camera.h"

#include "engine/core/immortal.h"
#include "engine/render/graphics.h"

namespace Engine {
namespace {

/// Keeps what is divided by away from zero.
constexpr float kTiny = 1e-4f;

// Holds plain pointers in the order of enabling, so a camera must leave through `OnDisable` before
// it is gone.
std::vector<Camera*>& EnabledCameras() {
    return Immortal<std::vector<Camera*>>();
}

}  // namespace

void Describe(TypeBuilder<CameraClearFlags>& type) {
    using enum CameraClearFlags;
    type.Value("SolidColor", SolidColor).Value("Depth", Depth).Value("Nothing", Nothing);
}

void Ray::Describe(TypeBuilder<Ray>& type) {
    type.Field("origin", &Ray::origin).Field("direction", &Ray::direction).Method("GetPoint", &Ray::GetPoint);
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    // Accepts a point with a z, which is dropped.
    const auto rayThrough = [](const Camera& self, Vector3 point) { return self.ScreenPointToRay(point); };
    type.StaticProperty("main", main)
        .Field("clearFlags", &Camera::clearFlags, Stored)
        .Field("backgroundColor", &Camera::backgroundColor, Stored)
        .Field("cullingMask", &Camera::cullingMask, Stored)
        .Field("depth", &Camera::depth, Stored)
        .Field("rect", &Camera::rect, Stored)
        .Field("targetTexture", &Camera::targetTexture, Stored)
        .Field("orthographic", &Camera::orthographic, Stored)
        .Field("orthographicSize", &Camera::orthographicSize, Stored)
        .Field("fieldOfView", &Camera::fieldOfView, Stored)
        .Field("nearClipPlane", &Camera::nearClipPlane, Stored)
        .Field("farClipPlane", &Camera::farClipPlane, Stored)
        .Field("layerCullDistances", &Camera::layerCullDistances, Stored)
        .Field("layerCullSpherical", &Camera::layerCullSpherical, Stored)
        .Property("pixelRect", &Camera::pixelRect)
        .Property("pixelWidth", &Camera::pixelWidth)
        .Property("pixelHeight", &Camera::pixelHeight)
        .Property("aspect", &Camera::aspect)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("ScreenPointToRay", rayThrough)
        .Method("Render", &Camera::Render);
}

Ref<Camera> Camera::main() {
    for (Camera* camera : Enabled()) {
        if (camera->gameObject()->tag == "MainCamera") return camera;
    }
    return nullptr;
}

std::span<Camera* const> Camera::Enabled() {
    return EnabledCameras();
}

const RenderTexture* Camera::Target() const {
    return Ref<RenderTexture>(targetTexture).get();
}

Rect Camera::pixelRect() const {
    const Vector2 size = Graphics::SizeOf(Target());
    // Rounds the edges and not the size, so that views side by side neither overlap nor leave a
    // gap: on 101 pixels, halves meet at 51 and are 51 and 50 wide. The outer `max` makes a
    // negative size empty.
    const auto toPixels = [&](Vector2 part) { return glm::round(Vector2(Clamp01(part.x), Clamp01(part.y)) * size); };
    return Rect::MinMax(toPixels(rect.min()), glm::max(toPixels(rect.min()), toPixels(rect.max())));
}

float Camera::aspect() const {
    const Rect view = pixelRect();
    return view.width > 0 && view.height > 0 ? view.width / view.height : 1;
}

Vector2 Camera::HalfSizeAt(float distance) const {
    // An orthographic view ignores the distance. In perspective, 60 degrees at distance 10 gives
    // 10 * tan(30°), about 5.77. The clamp stays below 180 degrees, where the tangent has no
    // bound.
    const float height = orthographic ? Clamp(orthographicSize, kTiny, 1e9f)
                                      : distance * std::tan(glm::radians(Clamp(fieldOfView, 0.01f, 179) / 2));
    return {height * aspect(), height};
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 local = transform()->InverseTransformDirection(point - transform()->position());
    // A point level with the camera would divide by zero, so a tiny depth stands in; the z
    // returned is still the real one. Behind the camera the half size is negative in perspective,
    // which flips x and y.
    const Vector2 half = HalfSizeAt(std::abs(local.z) < kTiny ? kTiny : local.z);
    return {Vector2(local) / half * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // Undoes `WorldToViewportPoint`: 0.75 becomes half of the half width. At z = 0 a perspective
    // view gives the camera's own position.
    const Vector3 local((Vector2(point) * 2.0f - 1.0f) * HalfSizeAt(point.z), point.z);
    return transform()->position() + transform()->TransformDirection(local);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    const Rect view = pixelRect();
    return {view.min() + Vector2(point) * view.size(), point.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    const Rect view = pixelRect();
    // A view without area is divided by 1 instead of 0.
    return {(Vector2(point) - view.min()) / glm::max(view.size(), 1.0f), point.z};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    // Two points under the same pixel, 100 apart in depth, give the direction. This serves both
    // projections: orthographic rays come out parallel, perspective ones spread.
    const Vector3 origin = ScreenToWorldPoint({point, nearClipPlane});
    return {origin, Normalized(ScreenToWorldPoint({point, nearClipPlane + 100}) - origin)};
}

Matrix4x4 Camera::WorldToClipMatrix() const {
    // Perspective needs a near plane in front of the camera; an orthographic one may lie behind
    // it.
    const float near = Clamp(nearClipPlane, orthographic ? -1e6f : kTiny, 1e6f);
    // Keeps the far plane beyond the near one, as equal planes would divide by zero: near 0.3 and
    // far 0 give 0.301.
    const float far = Clamp(farClipPlane, near + std::max(std::abs(near), 1.0f) * 1e-3f, 1e9f);
    const Vector2 half = HalfSizeAt(near);
    const Matrix4x4 projection = orthographic ? glm::ortho(-half.x, half.x, -half.y, half.y, near, far)
                                              : glm::frustum(-half.x, half.x, -half.y, half.y, near, far);
    const Matrix4x4 unturn = glm::mat4_cast(glm::conjugate(transform()->rotation()));
    // The inverse of the camera's placement: the position is taken off first, then the rotation
    // undone. Scale is left out.
    return projection * glm::translate(unturn, -transform()->position());
}

void Camera::Render() {
    Graphics::DrawView(*this);
}

void Camera::OnEnable() {
    Graphics::JoinFrameLoop();
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    // Keeps the order of the rest, on which `main` and cameras of equal depth rely.
    std::erase(EnabledCameras(), this);
}

}  // namespace Engine
