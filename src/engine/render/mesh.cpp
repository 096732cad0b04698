/*
 * Keeps a mesh as two parallel arrays, vertices and surfaces, and one list of indices per
 * sub-mesh. The property getters gather one member out of an array and the setters scatter values
 * into it. Only `SetVertices` changes the length of the arrays, so positions have to be set before
 * anything else can take hold. Changing positions or triangles also renews the normals, unless the
 * mesh was given its own. `SetSkinned` rebuilds a mesh from another one and a set of bone
 * matrices, and `Copy` builds on it with no matrices at all.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>

#include "engine/core/format.h"
#include "engine/reflect/type_builder.h"

namespace Engine {
namespace {

template <class Element, class Getter>
auto Gather(const std::vector<Element>& elements, Getter get) {
    // `std::invoke` accepts a member pointer as well as a function. A member pointer yields a
    // reference, which has to be stripped before it can be the element type of a vector.
    std::vector<std::remove_cvref_t<std::invoke_result_t<Getter, const Element&>>> values;
    for (const Element& element : elements) values.push_back(std::invoke(get, element));
    return values;
}

template <class Element, class T>
void Scatter(const std::vector<T>& values, std::vector<Element>& elements, T Element::*member) {
    // The shorter list decides: three values for five elements change the first three, and seven
    // values change all five.
    for (size_t index = 0; index < std::min(values.size(), elements.size()); ++index)
        elements[index].*member = values[index];
}

bool Fit(const std::vector<std::vector<Index>>& subMeshes, size_t vertexCount) {
    return std::ranges::all_of(subMeshes, [&](const std::vector<Index>& indices) {
        // The emptiness test comes first because `max` of an empty range is undefined. The indices
        // 0, 1, 2 fit three vertices but not two.
        return indices.size() % 3 == 0 && (indices.empty() || std::ranges::max(indices) < vertexCount);
    });
}

/// The identity for a vertex that no bone pulls. Only the `count` strongest pulls count, the first of equals first.
Matrix4x4 Mix(std::span<const Matrix4x4> matrices, Vector4 indices, Vector4 weights, int count) {
    std::array slots{0, 1, 2, 3};
    // Negative weights and NaN are ranked as zero, which also keeps the comparison consistent
    // enough for the sort.
    std::ranges::stable_sort(slots, std::greater{}, [&](int slot) { return weights[slot] > 0 ? weights[slot] : 0; });
    Matrix4x4 sum(0);
    float total = 0;
    for (const int slot : std::span(slots).first(std::clamp(count, 0, 4))) {
        const auto bone = ToInt<size_t>(indices[slot]);
        // Written as a negation so that NaN is skipped too. A skipped bone adds nothing to
        // `total`, so the remaining ones make up for it.
        if (!(weights[slot] > 0) || bone >= matrices.size()) continue;
        sum += matrices[bone] * weights[slot];
        total += weights[slot];
    }
    // Dividing makes the weights that were used add up to one. With weights 0.5, 0.3, 0.2 and a
    // count of 2, the sum is divided by 0.8, so the two bones pull with 0.625 and 0.375.
    return total > 0 ? sum / total : Matrix4x4(1);
}

}  // namespace

void BindPose::Describe(TypeBuilder<BindPose>& type) {
    type.Constructor<>().Field("position", &BindPose::position, Stored).Field("rotation", &BindPose::rotation, Stored);
}

void Mesh::Describe(TypeBuilder<Mesh>& type) {
    type.Constructor<>()
        .Static("NewQuad", NewQuad)
        .Property("vertices", &Mesh::vertices, &Mesh::SetVertices, Stored)
        .Property("uv", &Mesh::uv, &Mesh::SetUv, Stored)
        .Property("uv2", &Mesh::uv2, &Mesh::SetUv2, Stored)
        .Property("colors", &Mesh::colors, &Mesh::SetColors, Stored)
        .Property("normals", &Mesh::normals, &Mesh::SetNormals, Stored)
        .Property("triangles", &Mesh::triangles, &Mesh::SetTriangles, Stored)
        .Property("subMeshes", &Mesh::subMeshes, &Mesh::SetSubMeshes, Stored)
        .Field("boneIndices", &Mesh::boneIndices, Stored)
        .Field("boneWeights", &Mesh::boneWeights, Stored)
        .Field("bindPoses", &Mesh::bindPoses, Stored)
        .Property("vertexCount", &Mesh::vertexCount)
        .Property("bounds", &Mesh::bounds)
        .Method("RecalculateNormals", &Mesh::RecalculateNormals);
}

std::shared_ptr<Mesh> Mesh::NewQuad() {
    const Quad quad = MakeQuad({-0.5f, -0.5f, 1, 1});
    auto mesh = std::make_shared<Mesh>();
    // The arrays are filled directly, without `SetVertices`, so the surfaces must be sized and the
    // bounds computed here. The sizing comes before the next two calls, since both write into the
    // surfaces.
    mesh->mVertices.assign(quad.begin(), quad.end());
    mesh->mSurfaces.resize(quad.size());
    mesh->SetUv2(mesh->uv());
    mesh->SetTriangles({kQuadIndices.begin(), kQuadIndices.end()});
    mesh->RecalculateBounds();
    return mesh;
}

std::vector<Vector3> Mesh::vertices() const {
    return Gather(mVertices, &Vertex::position);
}

void Mesh::SetVertices(const std::vector<Vector3>& positions) {
    // Checked against the new count before the arrays shrink, so no index that is kept can point
    // past their end. Going from four vertices to three drops both triangles of a quad, while
    // growing keeps them.
    if (!Fit(mSubMeshes, positions.size())) mSubMeshes.clear();
    mVertices.resize(positions.size());
    mSurfaces.resize(positions.size());
    Scatter(positions, mVertices, &Vertex::position);
    RecalculateBounds();
    // Comes after the new positions are in place, because the normals are computed from them.
    if (!mHasOwnNormals) RecalculateNormals();
}

std::vector<Vector2> Mesh::uv() const {
    return Gather(mVertices, &Vertex::uv);
}

void Mesh::SetUv(const std::vector<Vector2>& uv) {
    Scatter(uv, mVertices, &Vertex::uv);
}

std::vector<Vector2> Mesh::uv2() const {
    return Gather(mSurfaces, &Surface::lightmapUv);
}

void Mesh::SetUv2(const std::vector<Vector2>& uv) {
    Scatter(uv, mSurfaces, &Surface::lightmapUv);
}

std::vector<Color> Mesh::colors() const {
    return Gather(mVertices, [](const Vertex& vertex) { return vertex.color.ToColor(); });
}

void Mesh::SetColors(const std::vector<Color>& colors) {
    // Converted to the vertex's own colour format first, so `colors` gives back what that format
    // could hold.
    Scatter(Gather(colors, Color32::From), mVertices, &Vertex::color);
}

std::vector<Vector3> Mesh::normals() const {
    return Gather(mSurfaces, &Surface::normal);
}

void Mesh::SetNormals(const std::vector<Vector3>& normals) {
    Scatter(normals, mSurfaces, &Surface::normal);
    // An empty list changes no normal now, but hands them back to the triangles: the next change
    // of positions or triangles computes them afresh.
    mHasOwnNormals = !normals.empty();
}

void Mesh::RecalculateNormals() {
    // The loop below adds to the normals, so they have to start from zero. A vertex that no
    // triangle uses stays at zero.
    for (Surface& surface : mSurfaces) surface.normal = {};
    for (const std::vector<Index>& indices : mSubMeshes) {
        for (size_t first = 0; first < indices.size(); first += 3) {
            const auto corner = [&](size_t which) { return mVertices[indices[first + which]].position; };
            // Left at its full length, twice the triangle's area, so larger triangles weigh more
            // in a shared corner. The corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1), which
            // points at a viewer who sees them clockwise.
            const Vector3 facing = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
            for (size_t which = 0; which < 3; ++which) mSurfaces[indices[first + which]].normal += facing;
        }
    }
    for (Surface& surface : mSurfaces) {
        // Not `Normalized`: the sum is an area, which for a fine mesh is tiny and still has a direction.
        if (const float length = glm::length(surface.normal); length > 0) surface.normal /= length;
    }
}

void Mesh::SetSubMeshes(std::vector<std::vector<Index>> subMeshes) {
    // Checked before anything is assigned, so the mesh keeps its old triangles when this throws.
    if (!Fit(subMeshes, mVertices.size()))
        throw Exception(Format("Triangles take three indices each, all below {0}", mVertices.size()));
    mSubMeshes = std::move(subMeshes);
    if (!mHasOwnNormals) RecalculateNormals();
}

std::vector<Index> Mesh::triangles() const {
    std::vector<Index> all;
    for (const std::vector<Index>& indices : mSubMeshes) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

void Mesh::SetSkinned(const Mesh& source, std::span<const Matrix4x4> boneMatrices, int bonesPerVertex) {
    mVertices = source.mVertices;
    mSurfaces = source.mSurfaces;
    mSubMeshes = source.mSubMeshes;
    // The bone lists are public and may be shorter than the vertices. Vertices beyond the shortest
    // list stay as they are in the source.
    const size_t pulled = std::min({mVertices.size(), source.boneIndices.size(), source.boneWeights.size()});
    for (size_t index = 0; index < pulled; ++index) {
        const Matrix4x4 matrix =
            Mix(boneMatrices, source.boneIndices[index], source.boneWeights[index], bonesPerVertex);
        mVertices[index].position = MultiplyPoint(matrix, mVertices[index].position);
        // A blend of matrices can change the length of a normal, so it is brought back to one.
        mSurfaces[index].normal = Normalized(MultiplyVector(matrix, mSurfaces[index].normal));
    }
    RecalculateBounds();
}

std::shared_ptr<Mesh> Mesh::Copy() const {
    auto copy = std::make_shared<Mesh>();
    // With no matrices `Mix` returns the identity for each vertex, so the shape stays the same.
    // `SetSkinned` passes on neither the bones nor the flag for own normals, so they follow
    // separately.
    copy->SetSkinned(*this, {});
    copy->boneIndices = boneIndices;
    copy->boneWeights = boneWeights;
    copy->bindPoses = bindPoses;
    copy->mHasOwnNormals = mHasOwnNormals;
    copy->SetName(name());
    return copy;
}

void Mesh::RecalculateBounds() {
    // Starting from the first vertex and not from zero keeps the origin out of a box that does not
    // reach it. A mesh without vertices gets an empty box at the origin.
    Vector3 low = mVertices.empty() ? Vector3() : mVertices.front().position, high = low;
    for (const Vertex& vertex : mVertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    mBounds = Bounds::MinMax(low, high);
}

}  // namespace Engine
