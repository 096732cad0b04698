/*
 * Answers path, nearest-point and triangulation queries over a single grid, and runs a callback
 * before agents move. Each query asks `Grid` afresh, which prefers the grid that `AddNavMeshData`
 * put into the shared `State` and else borrows one from the active path host. `CalculatePath` and
 * `SamplePosition` test cells against the caller's area mask and report failure by returning
 * false, with their output reset first. `CalculateTriangulation` takes every walkable cell,
 * whatever its tag.
 */
#include "engine/navigation/nav_mesh.h"

#include <cmath>

#include "engine/core/exception.h"
#include "engine/core/time.h"
#include "engine/pathfinding/grid_search.h"
#include "engine/pathfinding/node_flags.h"
#include "engine/pathfinding/path_host.h"

namespace Engine::AI {
namespace {

struct Added {
    std::shared_ptr<const GridGraph> grid;
    // Starts below zero, so that the callback also runs in a frame numbered 0.
    int preUpdateFrame = -1;
};

Added& State() {
    static Added added;
    return added;
}

bool IsOpen(const GridGraph& grid, int node, int areaMask) {
    // `AllAreas`, which is -1, becomes a mask with all 32 bits set.
    return NodeFlags::Traversable(grid.flags(node), static_cast<std::uint32_t>(areaMask));
}

/// The cell a point is over, given in cells from the first and not cut to the grid; none for a point that is not
/// finite or a grid without cells.
std::optional<std::pair<float, float>> CellOf(const GridGraph& grid, Vector3 point) {
    // The count is tested first, because the offset below is taken from node 0.
    if (grid.nodeCount() == 0 || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        return std::nullopt;
    }
    const Vector3 offset = point - grid.NodePosition(0);
    const float size = grid.nodeSize();
    // The grid's second axis is z when it lies flat, and y otherwise.
    const float across = grid.plane == GridPlane::XZ ? offset.z : offset.y;
    // With cells 2 wide and the first centre at x = 10, a point at x = 13 gives 1.5; whole numbers
    // are cell centres.
    return std::pair{offset.x / size, across / size};
}

int Clamped(float cell, int count) {
    // Clamped before the cast, since converting a float beyond the range of `int` is undefined.
    // With a count of 10, -3.2 becomes 0 and 14.6 becomes 9. The count must be at least 1, or the
    // bounds would cross.
    return static_cast<int>(std::clamp(std::round(cell), 0.0f, static_cast<float>(count - 1)));
}

}  // namespace

void Describe(TypeBuilder<NavMeshPathStatus>& type) {
    using enum NavMeshPathStatus;
    type.Value("PathComplete", PathComplete).Value("PathPartial", PathPartial).Value("PathInvalid", PathInvalid);
}

void NavMeshData::Describe(TypeBuilder<NavMeshData>& type) {
    type.Static("New", [] { return NavMeshData(); })
        .Method("Load", &NavMeshData::Load)
        .Property("nodeCount", [](const NavMeshData& data) { return data.grid ? data.grid->nodeCount() : 0; });
}

void NavMeshData::Load(ByteView bytes) {
    // If reading throws, the former grid stays. A mesh added from this data earlier keeps the grid
    // it had, because a new one is made here instead of changing the old.
    grid = std::make_shared<const GridGraph>(GridGraph::Read(bytes));
}

void NavMeshPath::Describe(TypeBuilder<NavMeshPath>& type) {
    type.Static("New", [] { return NavMeshPath(); })
        .Property("corners", [](const NavMeshPath& path) { return path.corners; })
        .Property("status", [](const NavMeshPath& path) { return path.status; })
        .Method("ClearCorners", &NavMeshPath::ClearCorners);
}

void NavMeshPath::ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
}

void NavMeshHit::Describe(TypeBuilder<NavMeshHit>& type) {
    type.Static("New", [] { return NavMeshHit(); })
        .Field("position", &NavMeshHit::position)
        .Field("distance", &NavMeshHit::distance)
        .Field("hit", &NavMeshHit::hit);
}

void NavMeshTriangulation::Describe(TypeBuilder<NavMeshTriangulation>& type) {
    type.Property("vertices", [](const NavMeshTriangulation& mesh) { return mesh.vertices; })
        .Property("indices", [](const NavMeshTriangulation& mesh) { return mesh.indices; });
}

void NavMesh::Describe(TypeBuilder<NavMesh>& type) {
    type.StaticProperty("AllAreas", [] { return AllAreas; })
        .StaticField("onPreUpdate", &onPreUpdate)
        .Static("AddNavMeshData", &NavMesh::AddNavMeshData)
        .Static("RemoveAllNavMeshData", &NavMesh::RemoveAllNavMeshData)
        .Static("CalculatePath", &NavMesh::CalculatePath)
        .Static("SamplePosition", &NavMesh::SamplePosition)
        .Static("CalculateTriangulation", &NavMesh::CalculateTriangulation);
}

void NavMesh::AddNavMeshData(const NavMeshData& data) {
    if (!data.grid) throw Exception("The navigation data holds no grid; load one first");
    // Shares the grid and replaces any that was added before; grids are not merged.
    State().grid = data.grid;
}

void NavMesh::RemoveAllNavMeshData() {
    State().grid = nullptr;
}

// The result owns a grid that was added but not one lent by the host, so use it within the query
// and do not store it.
std::shared_ptr<const GridGraph> NavMesh::Grid() {
    if (State().grid) return State().grid;
    PathHost* host = PathHost::Active();
    GridGraph* grid = host ? host->FirstGrid() : nullptr;
    // The host keeps its grid; the share only lends it for the query.
    return grid ? std::shared_ptr<const GridGraph>(std::shared_ptr<void>(), grid) : nullptr;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    // Done first, so that each early return leaves no corners and the status `PathInvalid`.
    path.ClearCorners();
    const std::shared_ptr<const GridGraph> grid = Grid();
    const std::optional<int> start = grid ? grid->NodeAt(source) : std::nullopt;
    const std::optional<int> goal = grid ? grid->NodeAt(target) : std::nullopt;
    // The tests on `start` and `goal` come first: without a grid both are empty, and `grid` is
    // never dereferenced.
    if (!start || !goal || !IsOpen(*grid, *start, areaMask) || !IsOpen(*grid, *goal, areaMask)) return false;

    GridSearch search;
    search.Begin(*grid, *start, *goal, static_cast<std::uint32_t>(areaMask), Heuristic::Octile);
    // Anything but `Found` counts as no path, so `PathPartial` is not reported here.
    if (search.Run(grid->nodeCount()) != GridSearch::Status::Found) return false;
    path.corners = search.Points(source, target);
    path.status = NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    const std::shared_ptr<const GridGraph> grid = Grid();
    const auto cell = grid ? CellOf(*grid, source) : std::nullopt;
    // Written as a negation so that a NaN distance is refused along with negative ones.
    if (!cell || !(maxDistance >= 0)) return false;

    // Only cells within the distance along each axis can be near enough.
    const float reach = maxDistance / grid->nodeSize() + 1;
    // With cells 2 wide, a distance of 3 and a point at 4.2, the reach is 2.5 and columns 2 to 7
    // are searched; the extra cell makes up for rounding. A point outside the grid is clamped to
    // the edge, where the true distance still decides. An infinite distance covers the whole grid.
    const int x0 = Clamped(cell->first - reach, grid->width()), x1 = Clamped(cell->first + reach, grid->width());
    const int z0 = Clamped(cell->second - reach, grid->depth()), z1 = Clamped(cell->second + reach, grid->depth());
    // In doubles, so that far points do not overflow the square.
    double best = maxDistance;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const int node = x + z * grid->width();
            if (!IsOpen(*grid, node, areaMask)) continue;
            const Vector3 position = grid->NodePosition(node);
            const double distance = glm::distance(glm::dvec3(position), glm::dvec3(source));
            // Until something is found, a centre at exactly `maxDistance` counts, so a distance of
            // 0 works on a centre itself. After that only a nearer one wins, and a tie keeps the
            // cell visited first.
            if (distance < best || (!hit.hit && distance <= best)) {
                best = distance;
                hit = {.position = position, .distance = static_cast<float>(distance), .hit = true};
            }
        }
    }
    return hit.hit;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshTriangulation mesh;
    const std::shared_ptr<const GridGraph> grid = Grid();
    if (!grid) return mesh;
    // Counted before anything is built, so a grid that is too large throws without filling the
    // lists. At the limit of 262144 cells there are 1048576 vertices and 1572864 indices.
    const auto open = std::ranges::count_if(grid->allFlags(), NodeFlags::Walkable);
    if (static_cast<size_t>(open) > kMaxTriangulatedCells) {
        throw Exception("The navigation grid has too many walkable cells to triangulate");
    }
    const float half = grid->nodeSize() / 2;
    const Vector3 right{half, 0, 0};
    const Vector3 ahead = grid->plane == GridPlane::XZ ? Vector3{0, 0, half} : Vector3{0, half, 0};
    for (int node = 0; node < grid->nodeCount(); ++node) {
        if (!NodeFlags::Walkable(grid->flags(node))) continue;
        const Vector3 centre = grid->NodePosition(node);
        // Cells do not share vertices, so the third walkable cell starts at 8.
        const int first = static_cast<int>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), {centre - right - ahead, centre + right - ahead,
                                                   centre + right + ahead, centre - right + ahead});
        // The triangles share the diagonal from the first corner to the third and wind the same
        // way. For a cell that starts at 4 they are 4, 6, 5 and 4, 7, 6.
        mesh.indices.insert(mesh.indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    return mesh;
}

void NavMesh::BeforeAgentsMove() {
    if (State().preUpdateFrame == Time::frameCount()) return;
    // Noted before the call, so that a callback that leads back here does not run again, nor does
    // one that threw in this frame.
    State().preUpdateFrame = Time::frameCount();
    // Runs a copy, so the callback may replace or clear `onPreUpdate` without destroying itself
    // while it runs.
    if (const auto callback = onPreUpdate) callback();
}

}  // namespace Engine::AI
