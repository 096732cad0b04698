#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/maths.h"

namespace Engine {

/// The plane that a grid lies in: the ground of a 3D scene, or the picture plane of a 2D map.
enum class GridPlane { XZ, XY };

/// A rectangle of square cells around a centre, each cell one node with a flag word (see `NodeFlags`). Nodes are in
/// row order: index = x + z × width. Walkers step to the eight neighbours, diagonally only when both cells beside the
/// diagonal are open too.
class GridGraph {
public:
    /// The largest width or depth a grid file may give.
    static constexpr int kMaxSide = 1 << 14;

    GridGraph() = default;
    /// Works out the connected areas and sets the graph index to 0 in every node.
    GridGraph(int width, int depth, float nodeSize, Vector3 centre, std::vector<std::uint32_t> flags);

    /// The grid file, little-endian: "ZNAV", u32 version 1, u32 width, u32 depth, f32 node size, f32 centre x, y, z,
    /// then width × depth u32 flag words. Throws `Exception` for a file that is short, long or inconsistent.
    static GridGraph Read(ByteView bytes);
    Bytes Write() const;

    int width() const { return mWidth; }
    int depth() const { return mDepth; }
    float nodeSize() const { return mNodeSize; }
    Vector3 centre() const { return mCentre; }
    int nodeCount() const { return mWidth * mDepth; }
    GridPlane plane = GridPlane::XZ;

    bool Contains(int x, int z) const { return x >= 0 && z >= 0 && x < mWidth && z < mDepth; }
    std::uint32_t flags(int index) const { return mFlags[index]; }
    /// For writing a node's flags; the searches notice the change.
    std::uint32_t& flags(int index) {
        mRevision = NextRevision();
        return mFlags[index];
    }
    /// Changes whenever a node's flags may have been written, and no two grids with different flags share one.
    std::uint64_t revision() const { return mRevision; }
    std::uint32_t flags(int x, int z) const { return mFlags[x + z * mWidth]; }
    const std::vector<std::uint32_t>& allFlags() const { return mFlags; }

    /// The cell that holds a world point, in the grid's plane; none outside the grid or for a point that is not finite.
    std::optional<int> NodeAt(Vector3 point) const;
    Vector3 NodePosition(int index) const;

    /// Connected areas over walkable nodes, tags aside. Call after changing which nodes are walkable.
    void RecomputeAreas();

private:
    int mWidth = 0;
    int mDepth = 0;
    float mNodeSize = 1;
    Vector3 mCentre{};
    std::vector<std::uint32_t> mFlags;
    static std::uint64_t NextRevision();

    std::uint64_t mRevision = NextRevision();
};

/// The neighbour steps of a grid: four straight ones turning left, then the four diagonal ones, each between straight
/// step i and i + 1. Searches rely on this order.
struct GridStep {
    int dx, dz;
};
inline constexpr GridStep kGridSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

}  // namespace Engine
