/*
 * Offers the mesh under construction to scripts and joins one mesh to another.
 */
#include "engine/widgets/vertex_helper.h"

namespace Engine::UI {

void VertexHelper::Describe(TypeBuilder<VertexHelper>& type) {
    const auto addQuad = [](VertexHelper& self, Rect rect, Rect uv, Color color) {
        self.AddQuad(rect, uv, Color32::From(color));
    };
    type.Constructor()
        .Property("currentVertCount", &VertexHelper::currentVertCount)
        .Property("currentIndexCount", &VertexHelper::currentIndexCount)
        .Method("AddQuad", addQuad)
        .Method("Clear", &VertexHelper::Clear);
}

void VertexHelper::Append(const Geometry& other) {
    // Taken before the insertion, since the added indices count from the first added vertex: after
    // four vertices of its own, 0, 1, 2 become 4, 5, 6.
    const auto offset = static_cast<Index>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const Index index : other.indices) indices.push_back(offset + index);
}

}  // namespace Engine::UI
