#pragma once

#include "engine/render/graphics_device.h"
#include "engine/render/material.h"

namespace Engine {

class Camera;

/// Triangles and how to draw them. It owns nothing, and is done with when `Batcher::Add` returns.
struct DrawItem {
    std::span<const Vertex> vertices;
    /// All below the number of vertices.
    std::span<const Index> indices;
    /// `Material::Default()` when null.
    const Material* material = nullptr;
    /// When given, it takes the place of "_MainTex".
    const Texture* texture = nullptr;
    Matrix4x4 localToWorld;
    /// Multiplies the vertex colours, so it does not split a batch.
    Color tint = kWhite;
    /// Only what lies inside, on the world's x and y, is drawn.
    std::optional<Rect> clip;

    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    const MaterialPropertyBlock* overrides = nullptr;
    /// One for each vertex, or none.
    std::span<const Surface> surfaces;
    const Texture* lightmap = nullptr;
    /// The scale, then the offset, of the surfaces' places in the lightmap.
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    bool isLines = false;
};

/// Draws items in the order they come. Neighbours that agree on shader, texture, material values and clipping become
/// one draw call. Once it has seen its largest batch it allocates nothing.
class Batcher {
public:
    /// Whose view is being drawn; null for an overlay.
    const Camera* camera() const { return mCamera; }

    void Add(const DrawItem& item);

    /// For the engine: brackets the items of a pass. `End` answers how many draw calls they made.
    void Begin(GraphicsDevice& device, const Pass& pass, const Camera* camera);
    int End();

private:
    DrawState StateOf(const DrawItem& item, const Material& material) const;
    void AppendIndices(const DrawItem& item);
    void AppendVertices(const DrawItem& item, const Material& material);
    void Flush();

    GraphicsDevice* mDevice = nullptr;
    const Camera* mCamera = nullptr;
    const Texture* mTarget = nullptr;
    DrawState mState;
    std::vector<BatchVertex> mVertices;
    std::vector<Index> mIndices;
    int mDrawCalls = 0;
};

}  // namespace Engine
