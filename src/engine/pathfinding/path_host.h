#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/maths.h"
#include "engine/pathfinding/grid_graph.h"
#include "engine/pathfinding/grid_search.h"
#include "engine/pathfinding/path.h"
#include "engine/reflect/type_builder.h"

namespace Engine {

class PathRequester;

/// How the graph view of an authoring tool colours nodes.
enum class GraphColouring { Areas, Tags };

/// Holds the loaded graphs and runs the searches that requesters ask for, a few each frame. The first host made is the
/// active one until it goes, or until another is made active.
class PathHost {
public:
    PathHost();
    ~PathHost();
    PathHost(const PathHost&) = delete;
    PathHost& operator=(const PathHost&) = delete;

    static PathHost* Active();
    void MakeActive();

    Heuristic heuristic = Heuristic::Octile;
    bool logPathResults = false;
    /// Milliseconds of searching a frame. Each `Step` does some work, however small this is.
    float maxFrameTime = 10;
    int expansionsPerCheck = 1024;
    bool showGraphs = false;
    bool showNavGraphs = false;
    GraphColouring colouring = GraphColouring::Areas;
    /// Seconds from any fixed point; the wall clock unless a test replaces it.
    std::function<double()> clock;

    /// Replaces the graphs with the one grid in a grid file (see `GridGraph::Read`). A search under way starts again on
    /// the new grid.
    void Deserialize(ByteView bytes, GridPlane plane = GridPlane::XZ);
    void SetGraph(GridGraph graph);
    /// The first graph, or none.
    GridGraph* FirstGrid() { return mGraphs.empty() ? nullptr : &mGraphs.front(); }

    /// Searches within the frame's budget, and answers the requests that they finish.
    void Step();
    /// Requests not yet answered.
    size_t pending() const { return mQueue.size(); }

private:
    friend class PathRequester;
    struct Ticket {
        PathRequester* requester = nullptr;
    };
    struct Request {
        std::shared_ptr<Ticket> ticket;
        std::shared_ptr<Path> path;
        std::uint32_t tagMask;
    };

    void Enqueue(Request request);
    /// Answers at once what needs no search; begins the search otherwise.
    bool Begin(Request& request);
    void Finish(Request request);

    std::vector<GridGraph> mGraphs;
    std::deque<Request> mQueue;
    bool mSearching = false;
    GridSearch mSearch;
};

/// Asks the active host for paths and hears the answers. A new request replaces the one before it, whose answer
/// never comes; so does destroying the requester.
class PathRequester {
public:
    PathRequester() = default;
    ~PathRequester();
    PathRequester(const PathRequester&) = delete;
    PathRequester& operator=(const PathRequester&) = delete;

    /// Bit n lets the walker cross cells of tag n.
    std::uint32_t traversableTags = 0xFFFFFFFFu;
    /// Told once for each request that is not replaced, with its path, on the thread that steps the host.
    std::function<void(const std::shared_ptr<Path>&)> pathCallback;
    /// Applied to every found path before the callback hears of it.
    std::function<void(Path&)> modifier;

    /// Without an active host the answer, an error, comes at once.
    std::shared_ptr<Path> StartPath(Vector3 start, Vector3 end);
    /// Drops the pending request, if any.
    void Cancel();
    bool IsDone() const { return !mTicket; }

private:
    friend class PathHost;
    void Deliver(const std::shared_ptr<Path>& path);

    std::shared_ptr<PathHost::Ticket> mTicket;
};

/// Smooths a found path, `iterations` times (at most `kMaxIterations`). The ends stay.
struct SimpleSmoothModifier {
    enum class SmoothType {
        /// Each leg is cut into pieces no longer than `maxSegmentLength` (at most `kMaxPiecesPerLeg`), then each inner
        /// point moves `strength` of the way towards the middle of its neighbours.
        Simple,
        /// Each leg keeps its middle half, so that every corner is cut; the points double each time.
        CornerCutting,
    };
    static constexpr int kMaxIterations = 8;
    static constexpr int kMaxPiecesPerLeg = 256;

    static void Describe(TypeBuilder<SimpleSmoothModifier>& type);

    SmoothType smoothType = SmoothType::Simple;
    float maxSegmentLength = 2;
    int iterations = 2;
    float strength = 0.5f;

    void Apply(Path& path) const;
};

void Describe(TypeBuilder<SimpleSmoothModifier::SmoothType>& type);

/// Drops the inner points that lie within `tolerance` of the straight line between their neighbours, so that a walker
/// turns only where the path bends.
struct StraightenModifier {
    static void Describe(TypeBuilder<StraightenModifier>& type);

    float tolerance = 0.01f;

    void Apply(Path& path) const;
};

/// Whether a path begins and ends at the points that were asked for, or at the centres of the cells that hold them.
struct StartEndModifier {
    static void Describe(TypeBuilder<StartEndModifier>& type);

    bool exactStartPoint = true;
    bool exactEndPoint = true;

    void Apply(Path& path) const;
};

}  // namespace Engine
