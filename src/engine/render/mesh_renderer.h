#pragma once

#include "engine/render/renderer.h"

namespace Engine {

/// Holds the mesh that its object's mesh renderer draws.
class MeshFilter final : public Component {
public:
    static void Describe(TypeBuilder<MeshFilter>& type);

    std::shared_ptr<Mesh> sharedMesh;

    /// First replaces the shared mesh by a copy that is this filter's own. Never none.
    std::shared_ptr<Mesh> mesh();
    /// What is given counts as its own.
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    Ref<Mesh> mOwnMesh;
};

class MeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

private:
    Bounds LocalBounds() override;
    void Draw(Batcher& batcher) override;
    Ref<Mesh> FindMesh();

    Ref<MeshFilter> mFilter;
};

/// How many bones may pull each vertex.
enum class BlendWeights { OneBone = 1, TwoBones = 2, FourBones = 4 };
void Describe(TypeBuilder<BlendWeights>& type);

/// Draws a mesh that follows bones. A bone that is gone, or has no bind pose, leaves its vertices as they were made.
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    BlendWeights quality = BlendWeights::FourBones;

    /// Gives `mesh` the present shape, in this object's space.
    void BakeMesh(Mesh& mesh);

private:
    Bounds LocalBounds() override;
    void Draw(Batcher& batcher) override;

    std::vector<Matrix4x4> mBoneMatrices;
    /// Made by `LocalBounds`, which comes before each `Draw`.
    Mesh mPosed;
};

}  // namespace Engine
