/*
 * Builds one mesh from a grid of heights, afresh whenever the size or the heights are set.
 */
#include "engine/render/terrain.h"

namespace Engine {

void Terrain::Describe(TypeBuilder<Terrain>& type) {
    type.Base<Renderer>()
        .Property("size", &Terrain::size, &Terrain::SetSize, Stored)
        .Property("heights", &Terrain::heights, &Terrain::SetHeights, Stored);
}

void Terrain::SetSize(Vector2 size) {
    mSize = size;
    Rebuild();
}

void Terrain::SetHeights(Heights heights) {
    // Checked before anything is stored, so a refused grid leaves the old terrain as it was.
    for (const std::vector<float>& row : heights) {
        if (row.size() != heights.front().size()) throw Exception("A terrain's rows must be equally long");
    }
    mHeights = std::move(heights);
    Rebuild();
}

void Terrain::Rebuild() {
    const auto rows = static_cast<Index>(mHeights.size());
    const auto columns = static_cast<Index>(rows > 0 ? mHeights.front().size() : 0);
    // Counts the gaps between points: 5 columns and 3 rows give 4 by 2, so the uv reaches 1 at the
    // far edges. The lower limit of 1 avoids dividing by zero for a single row or column.
    const Vector2 cells = glm::max(Vector2(columns, rows) - 1.0f, 1.0f);
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<Index> triangles;
    for (Index row = 0; row < rows; ++row) {
        for (Index column = 0; column < columns; ++column) {
            uv.push_back(Vector2(column, row) / cells);
            positions.emplace_back(uv.back().x * mSize.x, mHeights[row][column], uv.back().y * mSize.y);
            if (row == 0 || column == 0) continue;
            // Each point closes the cell before it. With 3 columns, row 1 and column 1 give `far`
            // 4 and `near` 1, so the triangles are 0, 3, 4 and 4, 1, 0.
            const Index far = row * columns + column, near = far - columns;
            triangles.insert(triangles.end(), {near - 1, far - 1, far, far, near, near - 1});
        }
    }
    mMesh.SetVertices(positions);
    mMesh.SetUv(uv);
    mMesh.SetUv2(uv);
    mMesh.SetTriangles(std::move(triangles));
}

}  // namespace Engine
