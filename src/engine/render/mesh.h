#pragma once

#include <memory>
#include <span>

#include "engine/core/object.h"
#include "engine/render/vertex.h"

namespace Engine {

/// Where a bone stands, in the mesh's space, when the mesh has the shape it was made in.
struct BindPose {
    static void Describe(TypeBuilder<BindPose>& type);

    Vector3 position;
    Quaternion rotation;
};

/// Vertices, and a list of triangles for each material. Front faces are clockwise.
///
/// `vertices` sets the count: a longer list of anything else is cut, and a shorter one leaves the rest as it was.
class Mesh final : public Asset {
public:
    static void Describe(TypeBuilder<Mesh>& type);

    /// A square of side 1 around the origin, seen from the negative z axis.
    static std::shared_ptr<Mesh> NewQuad();

    /// For each vertex, up to four places in a skinned renderer's list of bones, and how much each of them pulls.
    std::vector<Vector4> boneIndices;
    std::vector<Vector4> boneWeights;
    std::vector<BindPose> bindPoses;

    std::vector<Vector3> vertices() const;
    /// Drops all triangles if one of them would lose a corner.
    void SetVertices(const std::vector<Vector3>& positions);
    std::vector<Vector2> uv() const;
    void SetUv(const std::vector<Vector2>& uv);
    /// The places in a lightmap.
    std::vector<Vector2> uv2() const;
    void SetUv2(const std::vector<Vector2>& uv);
    std::vector<Color> colors() const;
    void SetColors(const std::vector<Color>& colors);
    std::vector<Vector3> normals() const;
    /// Until they are set, normals follow from the triangles.
    void SetNormals(const std::vector<Vector3>& normals);
    void RecalculateNormals();

    const std::vector<std::vector<Index>>& subMeshes() const { return mSubMeshes; }
    /// Throws for an index without a vertex, and for a list that is not whole triangles.
    void SetSubMeshes(std::vector<std::vector<Index>> subMeshes);
    /// Those of all sub-meshes.
    std::vector<Index> triangles() const;
    void SetTriangles(std::vector<Index> triangles) { SetSubMeshes({std::move(triangles)}); }

    int vertexCount() const { return static_cast<int>(mVertices.size()); }
    const Bounds& bounds() const { return mBounds; }
    std::span<const Vertex> vertexData() const { return mVertices; }
    std::span<const Surface> surfaceData() const { return mSurfaces; }

    /// Becomes `source`, without its bones, with each vertex moved by the matrices of the (at most `bonesPerVertex`)
    /// bones that pull it most.
    void SetSkinned(const Mesh& source, std::span<const Matrix4x4> boneMatrices, int bonesPerVertex = 4);
    std::shared_ptr<Mesh> Copy() const;

private:
    void RecalculateBounds();

    std::vector<Vertex> mVertices;
    std::vector<Surface> mSurfaces;
    std::vector<std::vector<Index>> mSubMeshes;
    Bounds mBounds;
    bool mHasOwnNormals = false;
};

}  // namespace Engine
