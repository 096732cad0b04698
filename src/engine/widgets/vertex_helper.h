#pragma once

#include "engine/reflect/type_builder.h"
#include "engine/render/vertex.h"

namespace Engine::UI {

/// A graphic's mesh while it is being made, in the space of its rectangle.
struct VertexHelper : Geometry {
    static void Describe(TypeBuilder<VertexHelper>& type);

    void AddQuad(const Rect& rect, const Rect& uv, Color32 color) { Geometry::AddQuad(MakeQuad(rect, uv, color)); }
    /// Adds the triangles of `other` after its own.
    void Append(const Geometry& other);

    int currentVertCount() const { return static_cast<int>(vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(indices.size()); }

    /// The corners of each triangle in turn. A quad gives six: its vertices 0, 1, 2, 2, 3, 0.
    std::vector<Vertex> TriangleStream() const {
        std::vector<Vertex> stream;
        for (const Index index : indices) stream.push_back(vertices[index]);
        return stream;
    }
};

}  // namespace Engine::UI
