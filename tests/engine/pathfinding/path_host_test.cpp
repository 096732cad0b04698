/*
 * Checks the grid pathfinder from its flag words up to the host that answers requests. Grids are
 * drawn as text or made at random, and GridSearch is measured against a plain Dijkstra, with
 * IsLegal checking the steps of its paths. The host tests start a request with StartPath, let Step
 * do a slice of the work and read the answer handed to pathCallback. Nodes are numbered x + z *
 * width, with z = 0 the bottom row of a drawing.
 */
#include "engine/pathfinding/path_host.h"

#include <queue>
#include <random>

#include "engine/core/exception.h"
#include "engine/pathfinding/grid_rows.h"
#include "engine/pathfinding/node_flags.h"
#include "support/matchers.h"

namespace Engine {
namespace {

using testing::ElementsAre;

// Tag 0, which bit 0 of a mask lets through; kSky has tag 1 and needs bit 1.
constexpr std::uint32_t kGround = NodeFlags::kWalkable;
constexpr std::uint32_t kSky = NodeFlags::kWalkable | 1u << NodeFlags::kTagShift;

/// A grid from rows of characters, top row first: '.' ground, '#' blocked, '~' sky. Cell (0, 0) begins at the origin.
GridGraph Grid(std::vector<std::string_view> rows, GridPlane plane = GridPlane::XZ) {
    // The first row sets the width. The others must be at least as long, since their characters
    // are read without a bounds check.
    const int width = static_cast<int>(rows[0].size()), depth = static_cast<int>(rows.size());
    std::vector<std::uint32_t> flags(size_t(width) * depth);
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) {
            // The drawing starts at the top and z at the bottom: of three rows, z = 0 reads
            // rows[2].
            const char cell = rows[depth - 1 - z][x];
            flags[x + z * width] = cell == '.' ? kGround : cell == '~' ? kSky : 0;
        }
    // On the XY plane depth runs along y, so half of it goes there and z stays 0.
    const Vector3 centre =
        plane == GridPlane::XZ ? Vector3(width * 0.5f, 0, depth * 0.5f) : Vector3(width * 0.5f, depth * 0.5f, 0);
    GridGraph graph(width, depth, 1, centre, std::move(flags));
    graph.plane = plane;
    return graph;
}

Vector3 Cell(int x, int z) {
    return {x + 0.5f, 0, z + 0.5f};
}

/// Every step goes to a neighbour that may be walked on, and no diagonal step cuts a blocked corner.
testing::AssertionResult IsLegal(const GridGraph& graph, const std::vector<int>& nodes, std::uint32_t mask) {
    // Contains comes first so that flags are not asked for a cell off the grid.
    const auto open = [&](int x, int z) {
        return graph.Contains(x, z) && NodeFlags::Traversable(graph.flags(x, z), mask);
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Undoes x + z * width: on a grid 3 wide, node 5 is x = 2, z = 1.
        const int x = nodes[i] % graph.width(), z = nodes[i] / graph.width();
        if (!open(x, z)) return testing::AssertionFailure() << "node " << nodes[i] << " is closed";
        if (i == 0) continue;
        const int px = nodes[i - 1] % graph.width(), pz = nodes[i - 1] / graph.width();
        // The larger offset is 1 for each of the eight neighbours, 0 for a repeated node and 2 or
        // more for a jump.
        if (std::max(std::abs(x - px), std::abs(z - pz)) != 1)
            return testing::AssertionFailure() << "a jump to " << nodes[i];
        // A diagonal from (0, 0) to (1, 1) needs both (1, 0) and (0, 1) open.
        if (x != px && z != pz && !(open(x, pz) && open(px, z)))
            return testing::AssertionFailure() << "a cut corner at " << nodes[i];
    }
    return testing::AssertionSuccess();
}

/// Costs of the cheapest paths from one node, by plain Dijkstra over the same moves.
std::vector<std::uint32_t> Dijkstra(const GridGraph& graph, int from, std::uint32_t mask) {
    // UINT32_MAX marks a node not reached, and the random grid test reads it as "no path".
    std::vector<std::uint32_t> cost(graph.nodeCount(), UINT32_MAX);
    using Item = std::pair<std::uint32_t, int>;
    // std::greater turns the queue round so that the cheapest entry is on top.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    const auto open = [&](int x, int z) {
        return graph.Contains(x, z) && NodeFlags::Traversable(graph.flags(x, z), mask);
    };
    queue.push({cost[from] = 0, from});
    while (!queue.empty()) {
        const auto [at, node] = queue.top();
        queue.pop();
        // A node is queued again each time its cost falls and the older entries stay behind. An
        // entry whose cost no longer matches is such a leftover and is skipped.
        if (at != cost[node]) continue;
        const int x = node % graph.width(), z = node / graph.width();
        for (const auto [dx, dz] : kGridSteps) {
            const int nx = x + dx, nz = z + dz;
            // The same corner rule that IsLegal checks. If the two differed, the costs here would
            // not be those of the paths a search may take.
            if (!open(nx, nz) || (dx && dz && !(open(nx, z) && open(x, nz)))) continue;
            const std::uint32_t next = at + (dx && dz ? GridSearch::kDiagonalCost : GridSearch::kStraightCost);
            // Strictly less, so that equally cheap ways do not queue a node again.
            if (next < cost[nx + nz * graph.width()])
                queue.push({cost[nx + nz * graph.width()] = next, nx + nz * graph.width()});
        }
    }
    return cost;
}

TEST(NodeFlags, EachSetterKeepsTheOtherBits) {
    std::uint32_t flags = NodeFlags::kWalkable | NodeFlags::kTransparent;
    NodeFlags::SetTag(flags, 15);
    EXPECT_TRUE(NodeFlags::Transparent(flags));
    EXPECT_EQ(NodeFlags::Tag(flags), 15);
    NodeFlags::SetTransparent(flags, false);
    EXPECT_EQ(NodeFlags::Tag(flags), 15);
    NodeFlags::SetArea(flags, NodeFlags::kMaxArea);
    NodeFlags::SetGraphIndex(flags, 255);
    // Each field set above is full except the transparent bit, the one zero in the word. A setter
    // that cleared or spilled into a neighbouring field would show here.
    EXPECT_EQ(flags, 0xFF7FFFFFu);
    NodeFlags::SetTag(flags, 0);
    EXPECT_EQ(NodeFlags::Area(flags), NodeFlags::kMaxArea);
    EXPECT_TRUE(NodeFlags::Walkable(flags));
}

TEST(GridGraph, ReadsWhatItWritesAndWorksOutAreas) {
    GridGraph written = Grid({".#.", ".#.", ".#~"});
    NodeFlags::SetTransparent(written.flags(0), true);
    const GridGraph read = GridGraph::Read(written.Write());
    EXPECT_EQ(read.width(), 3);
    EXPECT_EQ(read.nodeSize(), 1);
    EXPECT_EQ(read.centre(), Vector3(1.5f, 0, 1.5f));
    // The words hold the areas as well, so both grids must also have numbered them alike.
    EXPECT_EQ(read.allFlags(), written.allFlags());
    EXPECT_TRUE(NodeFlags::Transparent(read.flags(0)));
    // A wall between two columns makes two areas; tags do not divide them.
    EXPECT_NE(NodeFlags::Area(read.flags(0, 0)), NodeFlags::Area(read.flags(2, 0)));
    EXPECT_EQ(NodeFlags::Area(read.flags(2, 0)), NodeFlags::Area(read.flags(2, 2)));
    // A blocked cell belongs to no area, which is written as 0.
    EXPECT_EQ(NodeFlags::Area(read.flags(1, 1)), 0u);
}

TEST(GridGraph, RefusesBrokenFiles) {
    const Bytes good = Grid({"..", ".."}).Write();
    // Overwrites four bytes at a byte offset, lowest byte first, to spoil one field of a good
    // file.
    const auto patched = [&](size_t at, std::uint32_t word) {
        Bytes bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(word >> (8 * i));
        return bytes;
    };
    // The good grid is 2 by 2, so a width of 3 asks for six cells where four are stored. Sizes and
    // centre are floats given by their bits: 0xBF800000 is -1, 0x7FC00000 is NaN and 0x7F800000 is
    // infinity.
    const std::pair<std::string_view, Bytes> cases[] = {
        {"empty", {}},
        {"header cut short", Bytes(good.begin(), good.begin() + 20)},
        {"last word cut short", Bytes(good.begin(), good.end() - 1)},
        {"a word too many",
         [&] {
             Bytes b = good;
             b.insert(b.end(), 4, 0);
             return b;
         }()},
        {"wrong magic", patched(0, 0x56414E5A + 1)},
        {"version 2", patched(4, 2)},
        {"no columns", patched(8, 0)},
        {"width beyond reason", patched(8, 0xFFFFFFFF)},
        {"width and length disagree", patched(8, 3)},
        {"node size 0", patched(16, 0)},
        {"negative node size", patched(16, 0xBF800000)},
        {"NaN node size", patched(16, 0x7FC00000)},
        {"infinite centre", patched(24, 0x7F800000)},
    };
    for (const auto& [what, bytes] : cases) EXPECT_THROW(GridGraph::Read(bytes), Exception) << what;
}

TEST(GridRows, ReadsDigitsTopRowFirst) {
    const GridGraph graph = ReadGridRows("# a comment\r\nsize 0.5\n012\n345\n");
    EXPECT_EQ(graph.width(), 3);
    EXPECT_EQ(graph.depth(), 2);
    // With no centre line the corner lies at the origin of the XY plane: 3 columns of 0.5 are 1.5
    // wide, half of which is 0.75, and 2 rows give 0.5.
    EXPECT_EQ(graph.centre(), Vector3(0.75f, 0.5f, 0));
    struct Case {
        int x, z;
        bool walkable;
        int tag;
        bool transparent;
    };
    // The first line of digits is z = 1. Digits 0, 1 and 2 are a wall, ground and tag 1; 3, 4 and
    // 5 are ground, tag 1 and a wall, all three transparent.
    const Case cases[] = {{0, 1, false, 0, false}, {1, 1, true, 0, false}, {2, 1, true, 1, false},
                          {0, 0, true, 0, true},   {1, 0, true, 1, true},  {2, 0, false, 0, true}};
    for (const auto& [x, z, walkable, tag, transparent] : cases) {
        const auto flags = graph.flags(x, z);
        EXPECT_EQ(NodeFlags::Walkable(flags), walkable) << x << "," << z;
        EXPECT_EQ(NodeFlags::Tag(flags), tag) << x << "," << z;
        EXPECT_EQ(NodeFlags::Transparent(flags), transparent) << x << "," << z;
    }
    EXPECT_EQ(ReadGridRows("centre 1 2 3\n1").centre(), Vector3(1, 2, 3));
    // 6 is just past the last digit with a meaning, and "01\n0" has rows of unequal length.
    for (const std::string_view bad : {"", "# only\n", "01\n0", "0a", "size -1\n0", "size x\n0", "6"})
        EXPECT_THROW(ReadGridRows(bad), Exception) << bad;
}

TEST(GridGraph, FindsTheCellOfAPointInItsPlane) {
    const GridGraph flat = Grid({"...", "..."}, GridPlane::XY);
    // On the XY plane z plays no part, so a point 7 away from the grid still falls into its cell.
    EXPECT_EQ(flat.NodeAt({0, 0, 7}), 0);
    // Column 2 and row 1 on a grid 3 wide: 2 + 1 * 3 = 5.
    EXPECT_EQ(flat.NodeAt({2.99f, 1.5f, 0}), 5);
    EXPECT_EQ(flat.NodePosition(5), Vector3(2.5f, 1.5f, 0));
    // Lower edges belong to the grid and upper ones do not: x = 0 is in, x = 3 is out. NaN, 1e30
    // and infinity have no int value, so they have to be refused before a conversion to a cell
    // index.
    for (const Vector3& outside : {Vector3(-0.01f, 0, 0), Vector3(3, 0, 0), Vector3(0, 2, 0), Vector3(NAN, 0, 0),
                                   Vector3(1e30f, 0, 0), Vector3(0, -kInfinity, 0)})
        EXPECT_EQ(flat.NodeAt(outside), std::nullopt) << ToString(outside);
    // Node size and centre both count on the ground plane.
    const GridGraph ground(4, 2, 0.5f, {10, 3, -1}, std::vector<std::uint32_t>(8, kGround));
    // Four columns of 0.5 around x = 10 span 9 to 11, and two rows around z = -1 span -1.5 to
    // -0.5, so this is the lowest corner. The next point is in column 3, row 1: 3 + 1 * 4 = 7.
    EXPECT_EQ(ground.NodeAt({9, 0, -1.5f}), 0);
    EXPECT_EQ(ground.NodeAt({10.9f, 0, -0.6f}), 7);
    EXPECT_EQ(ground.NodePosition(7), Vector3(10.75f, 3, -0.75f));
}

TEST(GridSearch, OnRandomGridsFindsLegalPathsAsShortAsDijkstras) {
    // The seed is fixed, so each run makes the same grids and a failure named by round and query
    // can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        // Widths run from 5 to 24 and depths from 4 to 16. The periods 20 and 13 share no factor,
        // so no size comes twice in forty rounds.
        const int width = 5 + round % 20, depth = 4 + round % 13;
        std::vector<std::uint32_t> flags(size_t(width) * depth);
        const int blocked = static_cast<int>(random() % 45);
        for (auto& word : flags) {
            const int roll = static_cast<int>(random() % 100);
            // With blocked at 30, rolls 0 to 29 are walls, 30 to 39 sky and the rest ground.
            word = roll < blocked ? 0 : roll < blocked + 10 ? kSky : kGround;
        }
        const GridGraph graph(width, depth, 1, {}, std::move(flags));
        // Odd rounds may cross the sky, even ones keep to the ground.
        const std::uint32_t mask = round % 2 ? 0b11 : 0b01;
        // Shared by the queries of a round, so state left over from one search would spoil the
        // next.
        GridSearch search;
        for (int query = 0; query < 30; ++query) {
            const int start = static_cast<int>(random() % graph.nodeCount());
            const int goal = static_cast<int>(random() % graph.nodeCount());
            if (!NodeFlags::Traversable(graph.flags(start), mask) || !NodeFlags::Traversable(graph.flags(goal), mask))
                continue;
            // Read at the goal only; Dijkstra works out the costs to all nodes.
            const auto best = Dijkstra(graph, start, mask)[goal];
            search.Begin(graph, start, goal, mask, Heuristic::Octile);
            const auto status = search.Run(INT_MAX);
            ASSERT_EQ(status == GridSearch::Status::Found, best != UINT32_MAX) << round << "/" << query;
            if (best == UINT32_MAX) continue;
            EXPECT_EQ(search.cost(), best) << round << "/" << query;
            const auto nodes = search.Nodes();
            EXPECT_EQ(nodes.front(), start);
            EXPECT_EQ(nodes.back(), goal);
            EXPECT_TRUE(IsLegal(graph, nodes, mask)) << round << "/" << query;
            search.Begin(graph, start, goal, mask, Heuristic::Manhattan);
            ASSERT_EQ(search.Run(INT_MAX), GridSearch::Status::Found);
            EXPECT_TRUE(IsLegal(graph, search.Nodes(), mask));
            // Manhattan distance counts a diagonal as two straight steps and so can overestimate.
            // The path stays legal but may cost more than the best.
            EXPECT_GE(search.cost(), best);
        }
    }
}

TEST(GridSearch, SeesFlagsWrittenSinceTheLastSearch) {
    GridGraph graph = Grid({"...", "...", "..."});
    GridSearch search;
    search.Begin(graph, 0, 8, ~0u, Heuristic::Octile);
    search.Run(INT_MAX);
    EXPECT_THAT(search.Nodes(), ElementsAre(0, 4, 8));
    // Closes the centre. Diagonals past a blocked corner are barred, so the way follows the edge
    // through five nodes, such as 0, 1, 2, 5, 8.
    NodeFlags::SetWalkable(graph.flags(4), false);
    search.Begin(graph, 0, 8, ~0u, Heuristic::Octile);
    search.Run(INT_MAX);
    EXPECT_EQ(search.Nodes().size(), 5u);
    // Another grid in the same place is not mistaken for the first.
    graph = Grid({"...", "...", "..."});
    search.Begin(graph, 0, 8, ~0u, Heuristic::Octile);
    search.Run(INT_MAX);
    EXPECT_THAT(search.Nodes(), ElementsAre(0, 4, 8));
}

/// A host with one grid and a requester whose answers are collected.
struct Fixture {
    explicit Fixture(std::vector<std::string_view> rows) {
        host.SetGraph(Grid(std::move(rows)));
        // The callback holds this, so a Fixture must stay where it was built: a copy would still
        // collect its answers in the first one.
        requester.pathCallback = [this](const std::shared_ptr<Path>& path) { answers.push_back(path); };
    }
    // Nothing here joins the requester to the host: requests find a host that exists, and without
    // one they fail at once. Declared first, the host is destroyed after the requester.
    PathHost host;
    PathRequester requester;
    std::vector<std::shared_ptr<Path>> answers;
};

TEST(PathHost, AnswersWithTheStartPointCellCentresAndTheEndPoint) {
    Fixture world({"...", "...", "..."});
    const Vector3 from{0.2f, 0, 0.1f}, to{2.7f, 0, 2.9f};
    world.requester.StartPath(from, to);
    // StartPath only queues the request; the answer waits for Step.
    EXPECT_TRUE(world.answers.empty());
    world.host.Step();
    ASSERT_EQ(world.answers.size(), 1u);
    EXPECT_FALSE(world.answers[0]->error);
    // The search visits cells (0, 0), (1, 1) and (2, 2); the exact end points take the place of
    // the first and last centres.
    EXPECT_THAT(world.answers[0]->vectorPath, ElementsAre(from, Cell(1, 1), to));
    EXPECT_TRUE(world.requester.IsDone());

    // Both points lie in cell (0, 0), so no centre comes between them.
    world.requester.StartPath(from, {0.9f, 0, 0.9f});
    world.host.Step();
    EXPECT_THAT(world.answers[1]->vectorPath, ElementsAre(from, Vector3(0.9f, 0, 0.9f)));
}

TEST(PathHost, FailsAtOnceWhatNoSearchCouldFind) {
    Fixture world({".#.", ".#.", ".#~"});
    // The smallest budget, so that an answer after a single step shows that the request was turned
    // down without a long search.
    world.host.expansionsPerCheck = 1;
    world.host.maxFrameTime = 0;
    const Vector3 cases[][2] = {
        {Cell(0, 0), Cell(2, 2)},   // another area
        {Cell(0, 0), Cell(1, 1)},   // a wall
        {Cell(0, 0), {-1, 0, 0}},   // outside
        {{NAN, 0, 0}, Cell(0, 0)},  // not a number
        {Cell(2, 2), Cell(2, 0)},   // sky, for a walker on the ground
    };
    // Tag 0 alone, which closes the sky cell that the last case starts from.
    world.requester.traversableTags = 1u << 0;
    for (const auto& [from, to] : cases) {
        world.answers.clear();
        world.requester.StartPath(from, to);
        world.host.Step();
        ASSERT_EQ(world.answers.size(), 1u) << ToString(from) << ToString(to);
        EXPECT_TRUE(world.answers[0]->error);
        EXPECT_TRUE(world.answers[0]->vectorPath.empty());
    }
}

TEST(PathHost, LetsFlyersCrossTheSky) {
    // The wall below leaves no way round the sky. Tags do not divide areas, so both ends share one
    // and only the mask decides.
    Fixture world({".~.", "###"});
    world.requester.traversableTags = 0b01;
    world.requester.StartPath(Cell(0, 1), Cell(2, 1));
    // Finishes the first request before the second is made, which would otherwise replace it.
    world.host.Step();
    world.requester.traversableTags = 0b11;
    world.requester.StartPath(Cell(0, 1), Cell(2, 1));
    world.host.Step();
    ASSERT_EQ(world.answers.size(), 2u);
    EXPECT_TRUE(world.answers[0]->error);
    EXPECT_THAT(world.answers[1]->vectorPath, ElementsAre(Cell(0, 1), Cell(1, 1), Cell(2, 1)));
}

TEST(PathHost, SpreadsASearchOverFramesWithinItsBudget) {
    static const std::string row(40, '.');
    Fixture world(std::vector<std::string_view>(40, row));
    double now = 0;
    world.host.clock = [&] { return now += 0.005; };  // each look at the clock takes 5 ms
    // This budget is in milliseconds while the clock counts seconds, hence 0.005 for 5 ms.
    world.host.maxFrameTime = 10;
    world.host.expansionsPerCheck = 5;
    world.requester.StartPath(Cell(0, 0), Cell(39, 39));
    int frames = 0;
    // The limit on frames ends the test if no answer ever comes.
    while (world.answers.empty() && frames < 100) {
        world.host.Step();
        ++frames;
    }
    // Two chunks of five expansions fit a frame; the diagonal takes forty.
    EXPECT_EQ(frames, 4);
    ASSERT_EQ(world.answers.size(), 1u);
    EXPECT_EQ(world.answers[0]->vectorPath.size(), 40u);
}

TEST(PathHost, ANewRequestReplacesTheOlderOne) {
    Fixture world({"....", "....", "...."});
    // One expansion a step leaves the first search unfinished when the second request arrives.
    world.host.expansionsPerCheck = 1;
    world.host.maxFrameTime = 0;
    world.requester.StartPath(Cell(0, 0), Cell(3, 2));
    world.host.Step();
    world.requester.StartPath(Cell(0, 0), Cell(1, 0));
    // Twenty single expansions outnumber the twelve cells, so the first search would have answered
    // by now had it gone on.
    for (int frame = 0; frame < 20; ++frame) world.host.Step();
    ASSERT_EQ(world.answers.size(), 1u);
    EXPECT_EQ(world.answers[0]->endPoint, Cell(1, 0));

    auto gone = std::make_unique<PathRequester>();
    bool heard = false;
    gone->pathCallback = [&](const auto&) { heard = true; };
    gone->StartPath(Cell(0, 0), Cell(3, 2));
    // The callback belongs to the requester, so the host must drop the request with it; an answer
    // after this would reach a destroyed object.
    gone.reset();
    for (int frame = 0; frame < 20; ++frame) world.host.Step();
    EXPECT_FALSE(heard);
    EXPECT_EQ(world.host.pending(), 0u);
}

TEST(PathHost, WithoutAHostAnswersAnErrorAtOnce) {
    PathRequester requester;
    std::shared_ptr<Path> answer;
    requester.pathCallback = [&](const auto& path) { answer = path; };
    requester.StartPath({}, {1, 0, 1});
    // No Step has run: the answer comes within StartPath, so the callback has to be set before it.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->error);
}

TEST(PathHost, ClaimsCountEachOwnerOnce) {
    Path path;
    // Only the addresses matter, as the identities of two owners.
    int a = 0, b = 0;
    path.Claim(&a);
    path.Claim(&a);
    path.Claim(&b);
    path.Release(&a);
    path.Release(&a);
    // The second claim of a adds nothing, and its second release takes nothing from b.
    EXPECT_EQ(path.claims(), 1u);
    EXPECT_TRUE(path.IsClaimedBy(&b));
}

TEST(SimpleSmoothModifier, KeepsTheEndsAndShortensEveryPiece) {
    Path path;
    path.vectorPath = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    SimpleSmoothModifier{.maxSegmentLength = 0.7f, .iterations = 2}.Apply(path);
    const auto& points = path.vectorPath;
    // Each leg is 2 long and needs three pieces, as 2 / 0.7 is about 2.9. Six pieces have seven
    // points, with the corner at index 3.
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points.front(), Vector3(0, 0, 0));
    EXPECT_EQ(points.back(), Vector3(2, 0, 2));
    for (size_t i = 1; i < points.size(); ++i) EXPECT_LE(glm::distance(points[i - 1], points[i]), 0.7f);
    // The corner is rounded off.
    EXPECT_GT(glm::distance(points[3], Vector3(2, 0, 0)), 0.1f);
}

}  // namespace
}  // namespace Engine
