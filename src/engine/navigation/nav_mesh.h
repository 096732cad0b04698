#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/pathfinding/grid_graph.h"
#include "engine/reflect/type_builder.h"

namespace Engine::AI {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };
void Describe(TypeBuilder<NavMeshPathStatus>& type);

/// A walkable grid for the agents, read from a grid file (see `GridGraph::Read`).
struct NavMeshData {
    static void Describe(TypeBuilder<NavMeshData>& type);

    std::shared_ptr<const GridGraph> grid;

    /// Throws for a file that is not a grid file.
    void Load(ByteView bytes);
};

/// The corners of a way across the grid, from start to end.
struct NavMeshPath {
    static void Describe(TypeBuilder<NavMeshPath>& type);

    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners();
};

/// Where a query met the grid.
struct NavMeshHit {
    static void Describe(TypeBuilder<NavMeshHit>& type);

    Vector3 position{};
    float distance = 0;
    bool hit = false;
};

/// The walkable cells as two triangles each, for drawing or for placing things.
struct NavMeshTriangulation {
    static void Describe(TypeBuilder<NavMeshTriangulation>& type);

    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

/// Queries over the grid the agents walk on: the one a script has added last, else the first grid of the active
/// path host. An area mask is a mask of node tags, bit n for tag n. Main thread only.
class NavMesh {
public:
    static void Describe(TypeBuilder<NavMesh>& type);

    static constexpr int AllAreas = -1;
    /// The most cells that `CalculateTriangulation` takes.
    static constexpr size_t kMaxTriangulatedCells = size_t{1} << 18;

    /// Called each frame before the first agent moves.
    static inline std::function<void()> onPreUpdate;

    static void AddNavMeshData(const NavMeshData& data);
    static void RemoveAllNavMeshData();
    /// Null when there is none to walk on.
    static std::shared_ptr<const GridGraph> Grid();

    /// Fills `path`, and answers whether there is one.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    /// The walkable cell centre nearest to `source`, no further than `maxDistance`.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    /// Throws for a grid of more than `kMaxTriangulatedCells` walkable cells.
    static NavMeshTriangulation CalculateTriangulation();

    /// Runs `onPreUpdate` once in the frame.
    static void BeforeAgentsMove();
};

}  // namespace Engine::AI
