/*
 * Times GridSearch against Boost.Graph's A* on one grid of rooms and 40 pairs of cells. ToBoost
 * spells the grid out as explicit edges, so that both search the same graph. Before anything is
 * timed, each side runs all pairs once and the summed path costs must agree, or the program ends
 * with 1. The last figure counts the allocations of a search on the object that these runs have
 * warmed up.
 */
#include <random>

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include "engine/pathfinding/grid_search.h"
#include "engine/pathfinding/node_flags.h"
#include "support/measure.h"

using namespace Engine;

namespace {

constexpr int kSide = 512;
// Must divide kSide: 512 / 16 gives 32 rooms a side.
constexpr int kRoom = 16;

/// Rooms of 16 × 16 cells with one-cell walls, joined by doors two cells wide in the middle of most walls.
GridGraph Rooms() {
    // A fixed seed, here and in Queries, gives the same grid and the same pairs in every run.
    std::mt19937 random(3);
    std::vector<std::uint32_t> flags(kSide * kSide, NodeFlags::kWalkable);
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x) {
            const bool wallX = x % kRoom == 0, wallZ = z % kRoom == 0;
            if (!wallX && !wallZ) continue;
            // How far along its wall the cell lies. Cell (16, 8) is in a wall of constant x at 8,
            // which is a door; (16, 9) is its other half.
            const int along = wallX ? z % kRoom : x % kRoom;
            // Where two walls cross, the cell stays closed.
            const bool door = !(wallX && wallZ) && (along == kRoom / 2 || along == kRoom / 2 + 1);
            if (!door) flags[x + z * kSide] = 0;
        }
    // Close a door now and then, so that some searches must go round.
    for (int closed = 0; closed < 300; ++closed) {
        // Evaluated from left to right: 32 × 512 / 16 = 1,024 rooms.
        const int room = static_cast<int>(random() % (kSide / kRoom * kSide / kRoom));
        // The room's lowest corner, which lies in its walls. Room 33 gives (16, 16), so the door
        // cells (16, 24) and (16, 25) close. A room drawn twice changes nothing more, so 300 is
        // the most doors closed, not the exact number.
        const int x = room % (kSide / kRoom) * kRoom, z = room / (kSide / kRoom) * kRoom;
        flags[x + (z + kRoom / 2) * kSide] = flags[x + (z + kRoom / 2 + 1) * kSide] = 0;
    }
    return {kSide, kSide, 1, {}, std::move(flags)};
}

std::vector<std::pair<int, int>> Queries(const GridGraph& graph) {
    std::mt19937 random(11);
    std::vector<std::pair<int, int>> queries;
    while (queries.size() < 40) {
        const int start = static_cast<int>(random() % graph.nodeCount());
        const int goal = static_cast<int>(random() % graph.nodeCount());
        const auto a = graph.flags(start), b = graph.flags(goal);
        // Both ends must be open and carry the same area, so no search sets out for a goal marked
        // as lying in another one. Other pairs are drawn again until 40 are found.
        if (NodeFlags::Walkable(a) && NodeFlags::Walkable(b) && NodeFlags::Area(a) == NodeFlags::Area(b))
            queries.emplace_back(start, goal);
    }
    return queries;
}

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, std::uint32_t>>;
using Vertex = BoostGraph::vertex_descriptor;

/// The same moves and costs as the grid search.
BoostGraph ToBoost(const GridGraph& graph) {
    // Vertices are numbered like the grid's nodes, x + z × width, so the same pairs of numbers
    // serve both searches.
    BoostGraph out(graph.nodeCount());
    const auto open = [&](int x, int z) { return graph.Contains(x, z) && NodeFlags::Walkable(graph.flags(x, z)); };
    for (int z = 0; z < graph.depth(); ++z)
        for (int x = 0; x < graph.width(); ++x) {
            if (!open(x, z)) continue;
            for (const auto [dx, dz] : kGridSteps) {
                const int nx = x + dx, nz = z + dz;
                // A diagonal step needs both cells beside it open too: from (1, 1) to (2, 2),
                // cells (2, 1) and (1, 2). Without this Boost could cut corners and find cheaper
                // paths.
                if (!open(nx, nz) || (dx && dz && !(open(nx, z) && open(x, nz)))) continue;
                // The edge leads one way only; the way back is added when the neighbour has its
                // turn.
                boost::add_edge(x + z * graph.width(), nx + nz * graph.width(),
                                dx && dz ? GridSearch::kDiagonalCost : GridSearch::kStraightCost, out);
            }
        }
    return out;
}

// Estimates the cost to the goal as if there were no walls: 5 cells across and 2 down make 2
// diagonal and 3 straight steps.
struct Octile : boost::astar_heuristic<BoostGraph, std::uint32_t> {
    Octile(int goal) : goal(goal) {}
    std::uint32_t operator()(Vertex node) const {
        const auto dx = static_cast<std::uint32_t>(std::abs(int(node) % kSide - goal % kSide));
        const auto dz = static_cast<std::uint32_t>(std::abs(int(node) / kSide - goal / kSide));
        // std::minmax returns references, so dx and dz have to be named variables that outlive
        // this line.
        const auto [low, high] = std::minmax(dx, dz);
        return low * GridSearch::kDiagonalCost + (high - low) * GridSearch::kStraightCost;
    }
    int goal;
};

// Thrown to leave astar_search, which otherwise goes on until its queue is empty.
struct Arrived {};
struct StopAtGoal : boost::default_astar_visitor {
    StopAtGoal(Vertex goal) : goal(goal) {}
    void examine_vertex(Vertex node, const BoostGraph&) const {
        // A vertex is examined when it is taken from the queue. The goal's distance has been
        // written by then, and runBoost reads it after catching this.
        if (node == goal) throw Arrived();
    }
    Vertex goal;
};

}  // namespace

int main() {
    const GridGraph graph = Rooms();
    const auto queries = Queries(graph);
    const BoostGraph boostGraph = ToBoost(graph);
    // One entry per node, shared by all of Boost's searches; astar_search sets the maps up again
    // at its start.
    std::vector<Vertex> predecessors(graph.nodeCount());
    std::vector<std::uint32_t> distances(graph.nodeCount()), costs(graph.nodeCount());

    GridSearch search;
    std::uint64_t ours = 0, theirs = 0;
    const auto runOurs = [&] {
        for (const auto& [start, goal] : queries) {
            search.Begin(graph, start, goal, ~0u, Heuristic::Octile);
            search.Run(INT_MAX);
            const auto points = search.Points(graph.NodePosition(start), graph.NodePosition(goal));
            benchmark::DoNotOptimize(points.data());
            // Adds up the path costs for the comparison below. The sum keeps growing while the
            // runs are timed, but it is not looked at again.
            ours += search.cost();
        }
    };
    const auto runBoost = [&] {
        for (const auto& [start, goal] : queries) {
            try {
                boost::astar_search(boostGraph, start, Octile(goal),
                                    boost::predecessor_map(predecessors.data())
                                        .distance_map(distances.data())
                                        .rank_map(costs.data())
                                        .visitor(StopAtGoal(goal)));
            } catch (const Arrived&) {
            }
            theirs += distances[goal];
        }
    };
    runOurs();
    runBoost();
    // Equal sums show that both solve the same task; a ratio between different tasks would mean
    // nothing.
    if (ours != theirs) {
        fmt::print("the searches disagree: {} against {}\n", ours, theirs);
        return 1;
    }
    ReportRatio("40 searches on a 512 × 512 grid of rooms", SecondsPerCall(runOurs), "Boost.Graph astar_search",
                SecondsPerCall(runBoost), 1.0 / 3);
    // This pair has been searched before, so buffers that had to grow for it have already done so.
    const auto [start, goal] = queries.front();
    const size_t allocations = CountAllocations([&] {
        search.Begin(graph, start, goal, ~0u, Heuristic::Octile);
        search.Run(INT_MAX);
        benchmark::DoNotOptimize(search.Points({}, {}).data());
    });
    ReportLimit("allocations in a search after the first, its result included", double(allocations), 1, "");
}
