/*
 * Runs A* over a grid in slices. Begin prepares the state and opens the start; Run takes nodes
 * from Next, closes them and passes their neighbours to Open; after success, Nodes and Points
 * follow the parent links back from the goal. Octile searches queue nodes in a ring of buckets,
 * Manhattan ones in a heap with a stack beside it. Improved nodes are queued again rather than
 * moved, so outdated entries are skipped when they come up.
 */
#include "engine/pathfinding/grid_search.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/pathfinding/node_flags.h"

namespace Engine {
namespace {

// A min-heap on the key: lower estimated total first, and of equals the one that got further.
constexpr auto kLater = [](const auto& a, const auto& b) { return a.key > b.key; };

}  // namespace

// Both nodes must be valid indices. The start's own flags are not tested, so a walker on a blocked
// cell can still leave it; a blocked goal elsewhere is never opened, and the search fails once the
// open nodes run out.
void GridSearch::Begin(const GridGraph& graph, int start, int goal, std::uint32_t tagMask, Heuristic heuristic) {
    mGraph = &graph;
    mStart = start;
    mGoal = goal;
    mGoalX = goal % graph.width();
    mGoalZ = goal / graph.width();
    mTagMask = tagMask;
    mHeuristic = heuristic;
    mCost = 0;
    const auto count = static_cast<size_t>(graph.nodeCount());
    // Stepping by two makes all older stamps stale without touching the nodes: one search uses 2
    // and 3, the next 4 and 5. When the counter wraps round, the nodes are cleared, as a leftover
    // stamp could match again.
    mSearch += 2;
    if (mNodes.size() != count || mSearch < 2) {
        mNodes.assign(count, {});
        mSearch = 2;
    }
    UpdateMoves();
    mHeap.clear();
    mLevel.clear();
    mLevelTotal = ~std::uint64_t(0);
    mQueued.clear();
    mBuckets.assign(kRing, -1);
    mFilled.fill(0);
    // The start has cost 0, so its estimate is the first total in the ring.
    mLowest = Estimate(start % graph.width(), start / graph.width());
    mWaiting = 0;
    mStatus = Status::Running;
    Open(start % graph.width(), start / graph.width(), 0, -1);
}

void GridSearch::Open(int x, int z, std::uint32_t cost, int parent) {
    const int node = x + z * mGraph->width();
    Node& at = mNodes[node];
    if (at.stamp == mSearch) {
        if (cost >= at.cost) return;
    } else if (at.stamp == mSearch + 1) {
        // A closed node is never opened again, even at a lower cost.
        return;
    }
    at = {mSearch, cost, parent};
    const std::uint64_t total = std::uint64_t(cost) + Estimate(x, z);
    if (mHeuristic == Heuristic::Octile) {
        // Each bucket is a linked stack inside mQueued: the new entry points to the old top, then
        // becomes the top.
        const auto slot = static_cast<std::uint32_t>(total % kRing);
        mQueued.push_back({node, mBuckets[slot], cost});
        mBuckets[slot] = static_cast<int>(mQueued.size() - 1);
        mFilled[slot / 64] |= std::uint64_t(1) << (slot % 64);
        ++mWaiting;
        return;
    }
    // The shift takes the total out of the key, so the stack is used only when nothing in the heap
    // is lower.
    if (total == mLevelTotal && (mHeap.empty() || mHeap.front().key >> 32 >= total)) {
        mLevel.push_back(node);
        return;
    }
    // The total fills the high half and the inverted cost the low half, so of two entries with
    // total 5000, the one with cost 3000 comes before the one with 2000.
    mHeap.push_back({total << 32 | (0xFFFFFFFFu - cost), node});
    std::push_heap(mHeap.begin(), mHeap.end(), kLater);
}

// For dx = 5 and dz = 2, Manhattan gives 7000 and octile 2 × 1414 + 3 × 1000 = 5828.
std::uint32_t GridSearch::Estimate(int x, int z) const {
    const auto dx = static_cast<std::uint32_t>(std::abs(x - mGoalX));
    const auto dz = static_cast<std::uint32_t>(std::abs(z - mGoalZ));
    if (mHeuristic == Heuristic::Manhattan) return (dx + dz) * kStraightCost;
    const auto [low, high] = std::minmax(dx, dz);
    return low * kDiagonalCost + (high - low) * kStraightCost;
}

void GridSearch::UpdateMoves() {
    const GridGraph& graph = *mGraph;
    if (mMovesRevision == graph.revision() && mMovesTags == mTagMask) return;
    mMovesRevision = graph.revision();
    mMovesTags = mTagMask;
    mMoves.assign(graph.nodeCount(), 0);
    const auto open = [&](int x, int z) {
        return graph.Contains(x, z) && NodeFlags::Traversable(graph.flags(x, z), mTagMask);
    };
    for (int z = 0; z < graph.depth(); ++z)
        for (int x = 0; x < graph.width(); ++x) {
            // Straight steps are filled in first because the diagonals read their bits: step 7,
            // (1, -1), needs bit 3 and, wrapping round, bit 0.
            std::uint8_t moves = 0;
            for (int i = 0; i < 4; ++i)
                if (open(x + kGridSteps[i].dx, z + kGridSteps[i].dz)) moves |= 1 << i;
            // A diagonal step needs both straight steps beside it open.
            for (int i = 4; i < 8; ++i)
                if ((moves >> (i - 4) & 1) && (moves >> ((i - 3) % 4) & 1) &&
                    open(x + kGridSteps[i].dx, z + kGridSteps[i].dz))
                    moves |= 1 << i;
            mMoves[x + z * graph.width()] = moves;
        }
}

int GridSearch::Next() {
    if (mHeuristic == Heuristic::Octile) {
        while (mWaiting > 0) {
            // The first filled bucket at or after the lowest total, round the ring.
            const auto from = static_cast<std::uint32_t>(mLowest % kRing);
            std::uint32_t word = from / 64;
            // Masks off the slots before `from`. The scan below ends because a waiting entry means
            // some bit is set, and a full turn comes back to this word unmasked.
            std::uint64_t bits = mFilled[word] & (~std::uint64_t(0) << (from % 64));
            while (bits == 0) bits = mFilled[word = (word + 1) % mFilled.size()];
            const std::uint32_t slot = word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits));
            // Adds the distance round the ring: from 4090 to slot 5 is 11.
            mLowest += (slot + kRing - from) % kRing;

            const Queued queued = mQueued[mBuckets[slot]];
            mBuckets[slot] = queued.next;
            if (queued.next < 0) mFilled[slot / 64] &= ~(std::uint64_t(1) << (slot % 64));
            --mWaiting;
            // One that was opened again at a lower cost waits in a lower bucket.
            if (mNodes[queued.node].cost == queued.cost) return queued.node;
        }
        return -1;
    }
    if (!mLevel.empty()) {
        const int node = mLevel.back();
        mLevel.pop_back();
        return node;
    }
    if (mHeap.empty()) return -1;
    std::pop_heap(mHeap.begin(), mHeap.end(), kLater);
    const int node = mHeap.back().node;
    mHeap.pop_back();
    return node;
}

// A search that has ended keeps its answer until the next Begin. Skipped outdated entries use up
// expansions too.
GridSearch::Status GridSearch::Run(int expansions) {
    if (mStatus != Status::Running) return mStatus;
    const int width = mGraph->width();
    while (expansions-- > 0) {
        const int node = Next();
        if (node < 0) return mStatus = Status::Failed;
        if (mNodes[node].stamp != mSearch) continue;
        mNodes[node].stamp = mSearch + 1;
        const std::uint32_t cost = mNodes[node].cost;
        // Tested when the goal is taken, not when it is opened, because a cheaper way to it may
        // turn up while it waits.
        if (node == mGoal) {
            mCost = cost;
            return mStatus = Status::Found;
        }
        const int x = node % width, z = node / width;
        // Set before the neighbours are opened, since Open compares their totals with it.
        mLevelTotal = std::uint64_t(cost) + Estimate(x, z);
        // Clears the lowest set bit each round, so only the allowed steps are visited, straight
        // ones first.
        for (unsigned moves = mMoves[node]; moves != 0; moves &= moves - 1) {
            const int i = std::countr_zero(moves);
            Open(x + kGridSteps[i].dx, z + kGridSteps[i].dz, cost + (i < 4 ? kStraightCost : kDiagonalCost), node);
        }
    }
    return mStatus;
}

std::vector<int> GridSearch::Nodes() const {
    std::vector<int> nodes;
    if (mStatus != Status::Found) return nodes;
    for (int node = mGoal; node != -1; node = mNodes[node].parent) nodes.push_back(node);
    std::ranges::reverse(nodes);
    return nodes;
}

// Three steps give four points: `from`, two cell centres and `to`. When start and goal are the
// same node, the result is still both end points. The centres come from the graph, so it must
// still be alive.
std::vector<Vector3> GridSearch::Points(Vector3 from, Vector3 to) const {
    std::vector<Vector3> points;
    if (mStatus != Status::Found) return points;
    size_t steps = 0;
    for (int node = mGoal; node != mStart; node = mNodes[node].parent) ++steps;
    // Start and end points stand for the first and last cells.
    points.resize(std::max<size_t>(steps, 1) + 1);
    points.front() = from;
    points.back() = to;
    size_t at = points.size() - 2;
    for (int node = mNodes[mGoal].parent; node != -1 && node != mStart; node = mNodes[node].parent)
        points[at--] = mGraph->NodePosition(node);
    return points;
}

}  // namespace Engine
