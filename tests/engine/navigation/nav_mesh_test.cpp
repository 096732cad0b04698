/*
 * Checks path queries, sampling, triangulation and agents on small grids drawn as text. Use turns
 * a drawing into nav mesh data and adds it to NavMesh, which holds it as static state, so the
 * fixture removes it after each test. Queries that fail return false, while adding data that holds
 * no grid throws. Agents are moved by stepping a TestWorld.
 */
#include <limits>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/pathfinding/node_flags.h"
#include "engine/scene/transform.h"
#include "support/test_world.h"

namespace Engine::AI {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Its square overflows a float, so it also tries the distance arithmetic at its limit.
constexpr float kHuge = std::numeric_limits<float>::max();
// Bit 0 lets tag 0 through, which is plain ground; '~' cells have tag 1 and need bit 1.
constexpr int kGroundOnly = 1;

/// Rows of cells, top row first: '.' ground, '#' blocked, '~' ground of tag 1. Cell (x, z) spans x..x+1, z..z+1.
class NavMeshTest : public testing::Test {
protected:
    void Use(std::vector<std::string_view> rows) {
        // The first row sets the width. The others must be at least as long, since their
        // characters are read without a bounds check.
        const int width = static_cast<int>(rows[0].size()), depth = static_cast<int>(rows.size());
        std::vector<std::uint32_t> flags(size_t(width) * depth);
        for (int z = 0; z < depth; ++z) {
            for (int x = 0; x < width; ++x) {
                // Drawings start at the top while z grows upwards: of three rows, z = 0 reads
                // rows[2].
                const char cell = rows[depth - 1 - z][x];
                flags[x + z * width] =
                    cell == '#' ? 0 : NodeFlags::kWalkable | (cell == '~' ? 1u << NodeFlags::kTagShift : 0);
            }
        }
        NavMeshData data;
        // The grid is written to bytes and loaded again, so these tests go through the file format
        // too. Half the size as centre puts the corner of cell (0, 0) at the origin: a 3 by 3 grid
        // is centred on (1.5, 0, 1.5).
        data.Load(GridGraph(width, depth, 1, {width / 2.0f, 0, depth / 2.0f}, std::move(flags)).Write());
        NavMesh::AddNavMeshData(data);
    }
    ~NavMeshTest() override { NavMesh::RemoveAllNavMeshData(); }

    static Vector3 Cell(int x, int z) { return {x + 0.5f, 0, z + 0.5f}; }
};

TEST_F(NavMeshTest, APathGoesAroundWallsFromSourceToTarget) {
    Use({"...", ".#.", "..."});
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Cell(0, 1), Cell(2, 1), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners.front(), Cell(0, 1));
    EXPECT_EQ(path.corners.back(), Cell(2, 1));
    EXPECT_THAT(path.corners, testing::Not(testing::Contains(Cell(1, 1))));
}

TEST_F(NavMeshTest, NoPathLeavesAnInvalidOneWithoutCorners) {
    Use({".#~", ".#.", ".#."});
    const struct {
        Vector3 source, target;
        int areaMask;
    } cases[] = {
        {Cell(0, 0), Cell(2, 0), NavMesh::AllAreas},    // walled off
        {Cell(0, 0), Cell(1, 0), NavMesh::AllAreas},    // onto a wall
        {Cell(0, 0), {-5, 0, 0}, NavMesh::AllAreas},    // off the grid
        {Cell(0, 0), {kNaN, 0, 0}, NavMesh::AllAreas},  // nowhere
        {Cell(2, 0), Cell(2, 2), kGroundOnly},          // onto a tag the mask leaves out
    };
    for (const auto& each : cases) {
        // Starts out filled and complete, so that a failing call which left the old content in
        // place would be noticed.
        NavMeshPath path{.corners = {Cell(0, 0)}, .status = NavMeshPathStatus::PathComplete};
        EXPECT_FALSE(NavMesh::CalculatePath(each.source, each.target, each.areaMask, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST_F(NavMeshTest, SamplingFindsTheNearestOpenCellWithinTheDistance) {
    Use({"##.", "###", "~##"});
    // Distance is measured to cell centres. From (1, 1) both open cells are about 1.41 away,
    // within 1.5 but not within 1. Row order starts at z = 0, so Cell(0, 0) wins the tie; with the
    // ground mask it drops out and Cell(2, 2) is left. From 1e30 away a float cannot tell the
    // cells apart, so that is a tie as well.
    const struct {
        Vector3 source;
        float maxDistance;
        int areaMask;
        std::optional<Vector3> found;
    } cases[] = {
        {Cell(1, 1), 1.5f, NavMesh::AllAreas, Cell(0, 0)},  // of two equally near, the first in row order
        {Cell(1, 1), 1.5f, kGroundOnly, Cell(2, 2)},
        {Cell(1, 1), 1.0f, NavMesh::AllAreas, std::nullopt},
        {{-1e30f, 0, 1e30f}, kHuge, NavMesh::AllAreas, Cell(0, 0)},
        {Cell(1, 1), kNaN, NavMesh::AllAreas, std::nullopt},
        {{kNaN, 0, 0}, kHuge, NavMesh::AllAreas, std::nullopt},
    };
    for (const auto& each : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(each.source, hit, each.maxDistance, each.areaMask), each.found.has_value());
        if (each.found) EXPECT_EQ(hit.position, *each.found);
    }
}

TEST_F(NavMeshTest, TheTriangulationHasTwoTrianglesForEachOpenCell) {
    Use({".#", ".."});
    const NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
    // Three of the four cells are open. Each has four vertices of its own, 12 in all, and two
    // triangles of three indices, 18 in all, so an index must stay below 12.
    EXPECT_EQ(mesh.vertices.size(), 3u * 4);
    EXPECT_EQ(mesh.indices.size(), 3u * 6);
    EXPECT_THAT(mesh.indices, testing::Each(testing::Lt(12)));
}

TEST_F(NavMeshTest, WithoutAGridNothingIsFound) {
    NavMesh::RemoveAllNavMeshData();
    NavMeshPath path;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::CalculatePath({}, {}, NavMesh::AllAreas, path));
    EXPECT_FALSE(NavMesh::SamplePosition({}, hit, kHuge, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::CalculateTriangulation().vertices.empty());
    EXPECT_THROW(NavMesh::AddNavMeshData(NavMeshData()), Exception);
}

TEST_F(NavMeshTest, AgentsWalkThePathAtTheirSpeedAfterThePreUpdate) {
    TestWorld world;
    Use({"...", ".#.", "..."});
    std::vector<Vector3> seenBeforeMoving;
    const Ref<NavMeshAgent> agent = world.Add<NavMeshAgent>(), idle = world.Add<NavMeshAgent>();
    NavMesh::onPreUpdate = [&] { seenBeforeMoving.push_back(agent->transform()->position()); };
    agent->transform()->SetPosition(Cell(0, 1));
    agent->speed = 2;
    ASSERT_TRUE(agent->SetDestination(Cell(2, 1)));
    // Read before the first step, as the full length to compare with.
    const float length = agent->remainingDistance();

    world.Step(10);
    EXPECT_EQ(seenBeforeMoving.size(), 10u);
    // Ten steps of 0.02 seconds at speed 2 cover 0.4.
    EXPECT_NEAR(agent->remainingDistance(), length - 10 * 0.02f * 2, 1e-4f);
    EXPECT_NEAR(glm::length(agent->velocity()), 2, 1e-4f);

    // Enough for 8 units at this speed, while the way round the wall is 4, so the agent arrives
    // and gives up its path.
    world.Step(200);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(glm::distance(agent->transform()->position(), Cell(2, 1)), 0, 1e-5f);
    EXPECT_FALSE(idle->SetDestination(Cell(1, 1)));
    // The handler is static and refers to locals of this test, so it must not outlive them.
    NavMesh::onPreUpdate = nullptr;
}

}  // namespace
}  // namespace Engine::AI
