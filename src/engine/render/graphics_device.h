#pragma once

#include <optional>
#include <span>

#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/vertex.h"

namespace Engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
void Describe(TypeBuilder<SpriteMaskInteraction>& type);

/// Whole pixels, from the bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Where the draws that follow go, and how they are seen. The lights and `RenderSettings` count as they are now.
struct Pass {
    /// The screen when null.
    const RenderTexture* target = nullptr;
    PixelRect viewport;
    /// The marks of masks are always cleared.
    std::optional<Color> clearColor;
    bool clearsDepth = true;

    Matrix4x4 worldToClip;
    Vector3 eye;
    Vector3 forward = kForward;
    bool isOrthographic = true;
};

/// All that one draw call has in common.
struct DrawState {
    Shading shading;
    /// White when null.
    const Texture* texture = nullptr;
    const Texture* lightmap = nullptr;
    Color color = kWhite;
    float cutoff = 0;
    /// On the world's x and y.
    std::optional<Rect> clip;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    /// Pairs of indices are lines; otherwise threes are triangles.
    bool isLines = false;

    bool operator==(const DrawState&) const = default;
};

/// In world space.
struct BatchVertex {
    Vertex vertex;
    Surface surface;
};

/// What turns draw calls into pixels. This one has no pixels, and reads back black.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual void BeginPass(const Pass&) {}
    virtual void Draw(const DrawState&, std::span<const BatchVertex>, std::span<const Index>) {}
    /// `area` lies inside `source`, or inside the screen when that is null.
    virtual Picture ReadPixels(const RenderTexture* /*source*/, PixelRect area) {
        return {area.width, area.height, {}};
    }
    /// Once a frame, drawn or not.
    virtual void EndFrame() {}
};

}  // namespace Engine
