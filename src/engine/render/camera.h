#pragma once

#include "engine/render/graphics_device.h"
#include "engine/scene/behaviour.h"

namespace Engine {

enum class CameraClearFlags { SolidColor = 2, Depth, Nothing };
void Describe(TypeBuilder<CameraClearFlags>& type);

struct Ray {
    static void Describe(TypeBuilder<Ray>& type);

    Vector3 origin;
    /// Of length 1.
    Vector3 direction = kForward;

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Looks along its z axis; its scale does not matter. Enabled cameras draw each frame, the lowest `depth` first.
///
/// Viewport points run from (0, 0) at the bottom left of its view to (1, 1), screen points count pixels from the
/// bottom left of its target. The z of both is the distance in front of the camera.
class Camera final : public Behaviour {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The first enabled camera whose object is tagged "MainCamera".
    static Ref<Camera> main();
    /// The enabled ones, in the order they were enabled.
    static std::span<Camera* const> Enabled();

    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = kBlack;
    /// A bit for each layer that it sees.
    int cullingMask = -1;
    float depth = 0;
    /// The part of the target that it draws on, in fractions.
    Rect rect{0, 0, 1, 1};
    /// The screen when none.
    std::shared_ptr<RenderTexture> targetTexture;

    bool orthographic = false;
    /// Half the height of an orthographic view.
    float orthographicSize = 5;
    /// From bottom to top, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    /// For each layer, how far away its renderers are still drawn; 0, or no entry, means up to the far plane.
    std::vector<float> layerCullDistances = std::vector<float>(GameObject::kLayerCount);
    /// Whether those distances are measured from the camera's position, and not along its axis.
    bool layerCullSpherical = false;

    /// Null for the screen, which also stands in for a destroyed texture.
    const RenderTexture* Target() const;
    /// In whole pixels, inside the target.
    Rect pixelRect() const;
    int pixelWidth() const { return ToInt(pixelRect().width); }
    int pixelHeight() const { return ToInt(pixelRect().height); }
    /// Width over height; 1 for a view without area.
    float aspect() const;
    /// Half the width and height of what it sees at that distance.
    Vector2 HalfSizeAt(float distance) const;

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    /// From the near plane.
    Ray ScreenPointToRay(Vector2 point) const;
    Matrix4x4 WorldToClipMatrix() const;

    bool SeesLayer(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer & 1) != 0; }

    /// Draws now, enabled or not.
    void Render();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
