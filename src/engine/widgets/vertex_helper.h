#pragma once

#include "engine/render/vertex.h"

namespace Engine::UI {

/// A graphic's mesh while it is being made, in the space of its rectangle.
struct VertexHelper : Geometry {
    void AddQuad(const Rect& rect, const Rect& uv, Color32 color) { Geometry::AddQuad(MakeQuad(rect, uv, color)); }

    /// The corners of each triangle in turn. A quad gives six: its vertices 0, 1, 2, 2, 3, 0.
    std::vector<Vertex> TriangleStream() const {
        std::vector<Vertex> stream;
        for (const Index index : indices) stream.push_back(vertices[index]);
        return stream;
    }
};

}  // namespace Engine::UI
