/*
 * Supplies meshes to the drawing code of `Renderer`, in two ways. `MeshRenderer` takes the mesh
 * from the filter on its object, while `SkinnedMeshRenderer` first bends its mesh by the bones.
 * The bent mesh is made when the bounds are asked for, and `Draw` merely submits it.
 */
#include "engine/render/mesh_renderer.h"

namespace Engine {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) {
    type.Field("sharedMesh", &MeshFilter::sharedMesh, Stored).Property("mesh", &MeshFilter::mesh, &MeshFilter::SetMesh);
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // The first test catches the case where both pointers are null and would compare equal.
    // Assigning `sharedMesh` directly breaks the match, so the next call copies again; otherwise
    // repeated calls return the same mesh.
    if (!mOwnMesh || mOwnMesh != sharedMesh.get()) SetMesh(sharedMesh ? sharedMesh->Copy() : std::make_shared<Mesh>());
    return sharedMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh = std::move(mesh);
    mOwnMesh = sharedMesh;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Renderer>();
}

Ref<Mesh> MeshRenderer::FindMesh() {
    if (!mFilter) mFilter = GetComponent<MeshFilter>();
    return mFilter ? mFilter->sharedMesh : nullptr;
}

Bounds MeshRenderer::LocalBounds() {
    const Ref<Mesh> mesh = FindMesh();
    return mesh ? mesh->bounds() : Bounds();
}

void MeshRenderer::Draw(Batcher& batcher) {
    if (const Ref<Mesh> mesh = FindMesh()) DrawMesh(batcher, *mesh);
}

void Describe(TypeBuilder<BlendWeights>& type) {
    type.Value("OneBone", BlendWeights::OneBone)
        .Value("TwoBones", BlendWeights::TwoBones)
        .Value("FourBones", BlendWeights::FourBones);
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<Renderer>()
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh, Stored)
        .Field("bones", &SkinnedMeshRenderer::bones, Stored)
        .Field("quality", &SkinnedMeshRenderer::quality, Stored)
        .Method("BakeMesh", &SkinnedMeshRenderer::BakeMesh);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) {
    const Ref<Mesh> source = sharedMesh;
    // Setting no vertices also drops the triangles, so a target used before does not keep its old
    // shape.
    if (!source) return mesh.SetVertices({});
    const Matrix4x4 worldToLocal = transform()->worldToLocalMatrix();
    mBoneMatrices.assign(bones.size(), Matrix4x4(1));
    for (size_t index = 0; index < std::min(bones.size(), source->bindPoses.size()); ++index) {
        if (!bones[index]) continue;
        const BindPose& pose = source->bindPoses[index];
        // This is the inverse of the bind pose: the position is taken off first, then the rotation
        // undone. An unrotated bone at (0,2,0) sees the vertex (0,3,0) at (0,1,0). The conjugate
        // is an inverse only for a unit quaternion, hence `Normalized`.
        const Matrix4x4 meshToBone =
            glm::translate(glm::mat4_cast(glm::conjugate(Normalized(pose.rotation))), -pose.position);
        // Read from right to left: from the mesh to the bone, to the world, to this object.
        mBoneMatrices[index] = worldToLocal * bones[index]->localToWorldMatrix() * meshToBone;
    }
    mesh.SetSkinned(*source, mBoneMatrices, static_cast<int>(quality));
}

Bounds SkinnedMeshRenderer::LocalBounds() {
    BakeMesh(mPosed);
    return mPosed.bounds();
}

void SkinnedMeshRenderer::Draw(Batcher& batcher) {
    DrawMesh(batcher, mPosed);
}

}  // namespace Engine
