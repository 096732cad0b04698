#pragma once

#include "engine/render/renderer.h"

namespace Engine {

/// Ground, given as a grid of heights that spans `size` along x and z from its object's position. Its texture and its
/// lightmap are stretched over the whole.
class Terrain final : public Renderer {
public:
    static void Describe(TypeBuilder<Terrain>& type);

    using Heights = std::vector<std::vector<float>>;

    Vector2 size() const { return mSize; }
    void SetSize(Vector2 size);
    /// Rows along z, each running along x.
    const Heights& heights() const { return mHeights; }
    /// Throws for rows of different lengths.
    void SetHeights(Heights heights);

private:
    Bounds LocalBounds() override { return mMesh.bounds(); }
    void Draw(Batcher& batcher) override { DrawMesh(batcher, mMesh); }
    void Rebuild();

    Vector2 mSize{100};
    Heights mHeights;
    Mesh mMesh;
};

}  // namespace Engine
