#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/maths.h"
#include "engine/pathfinding/grid_graph.h"

namespace Engine {

enum class Heuristic {
    /// Exact on an open grid, so paths come out shortest.
    Octile,
    /// Overestimates diagonal moves: faster on open ground, paths not always shortest.
    Manhattan,
};

/// A* over one grid that can stop after any number of expansions and go on later. Its working memory is sized to the
/// grid once and reused, so a search allocates nothing but its result.
class GridSearch {
public:
    enum class Status { Idle, Running, Found, Failed };

    /// Straight and diagonal step costs: the diagonal is √2 rounded down, so the octile estimate never overshoots.
    static constexpr std::uint32_t kStraightCost = 1000;
    static constexpr std::uint32_t kDiagonalCost = 1414;

    /// Starts a search from node to node. The graph must stay unchanged, and alive, until the search ends.
    void Begin(const GridGraph& graph, int start, int goal, std::uint32_t tagMask, Heuristic heuristic);
    /// Expands at most `expansions` nodes.
    Status Run(int expansions);
    Status status() const { return mStatus; }
    /// Cost of the found path in step-cost units.
    std::uint32_t cost() const { return mCost; }
    /// The found path: `from`, the centres of the cells between the first and last, then `to`.
    std::vector<Vector3> Points(Vector3 from, Vector3 to) const;
    /// The nodes of the found path, first to last.
    std::vector<int> Nodes() const;

private:
    std::uint32_t Estimate(int x, int z) const;
    void Open(int x, int z, std::uint32_t cost, int parent);
    /// The open node to expand next, or -1 when none is left. It may have been closed meanwhile.
    int Next();

    struct Entry {
        std::uint64_t key;
        int node;
    };

    const GridGraph* mGraph = nullptr;
    int mStart = 0, mGoal = 0, mGoalX = 0, mGoalZ = 0;
    std::uint32_t mTagMask = 0;
    Heuristic mHeuristic = Heuristic::Octile;
    Status mStatus = Status::Idle;
    std::uint32_t mCost = 0;

    // A node's cost and parent count only when its stamp is this search's: twice its number while the node is
    // open, and one more once it is closed.
    struct Node {
        std::uint32_t stamp;
        std::uint32_t cost;
        int parent;
    };
    std::uint32_t mSearch = 0;
    std::vector<Node> mNodes;
    std::vector<Entry> mHeap;
    /// The Manhattan estimate can fall from a node to the next, so its search keeps a heap. Opened nodes whose
    /// estimated total equals that of the node being expanded, when nothing open is lower, come next and skip it. Last
    /// in first out, so of equals the one that got further comes first.
    std::vector<int> mLevel;
    std::uint64_t mLevelTotal = 0;

    // With the octile estimate the total never falls from a node to the next, and rises by at most two diagonal
    // steps, so every open total lies in a window of that width above the lowest: a ring of buckets by total, each a
    // stack, replaces the heap.
    static constexpr std::uint32_t kRing = 4096;
    static_assert(kRing > 2 * kDiagonalCost);
    struct Queued {
        int node;
        int next;
        std::uint32_t cost;
    };
    std::vector<Queued> mQueued;
    std::vector<int> mBuckets;
    std::array<std::uint64_t, kRing / 64> mFilled{};
    std::uint64_t mLowest = 0;
    size_t mWaiting = 0;
    /// For each node the steps that leave it, bit i for step i of `kGridSteps`, for the grid revision and tags of
    /// the last search.
    std::vector<std::uint8_t> mMoves;
    std::uint64_t mMovesRevision = 0;
    std::uint32_t mMovesTags = 0;
    void UpdateMoves();
};

}  // namespace Engine
