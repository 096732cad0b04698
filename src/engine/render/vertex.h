#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace Engine {

struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color32 color{255, 255, 255, 255};
};

/// What a vertex needs besides, to be lit.
struct Surface {
    Vector3 normal = -kForward;
    Vector2 lightmapUv;
};

using Index = std::uint32_t;

/// Bottom left, top left, top right, bottom right: clockwise, as a front face is.
using Quad = std::array<Vertex, 4>;
inline constexpr std::array<Index, 6> kQuadIndices = {0, 1, 2, 2, 3, 0};

inline Quad MakeQuad(const Rect& rect, const Rect& uv = {0, 0, 1, 1}, Color32 color = {255, 255, 255, 255}) {
    return {{{{rect.x, rect.y, 0}, uv.min(), color},
             {{rect.x, rect.yMax(), 0}, {uv.x, uv.yMax()}, color},
             {{rect.max(), 0}, uv.max(), color},
             {{rect.xMax(), rect.y, 0}, {uv.xMax(), uv.y}, color}}};
}

/// Triangles that their maker keeps from frame to frame. Clearing keeps the storage.
struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<Index> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }

    void AddQuad(const Quad& quad) {
        for (const Index corner : kQuadIndices) indices.push_back(static_cast<Index>(vertices.size()) + corner);
        vertices.insert(vertices.end(), quad.begin(), quad.end());
    }
};

}  // namespace Engine
