/*
 * Path requests wait in a queue and are answered one after another by a single grid search that is
 * resumed from step to step. `StartPath` puts a request with a shared ticket on the active host;
 * `Step` takes the front request, lets `Begin` reject it or start `mSearch`, and passes the
 * finished one through `Finish` to the requester's `Deliver`. The ticket links the two sides: a
 * cancelled requester nulls the pointer in it, and a host that goes clears the tickets of those
 * still waiting. `mSearching` says whether `mSearch` belongs to the front request. The modifiers
 * reshape the points of a path afterwards.
 */
#include "engine/pathfinding/path_host.h"

#include <chrono>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/pathfinding/node_flags.h"

namespace Engine {
namespace {

// Goes back to null when the host it points to is destroyed, even if other hosts exist; none of
// them is promoted.
PathHost* gActive = nullptr;

// The steady clock does not run backwards, so a change of the system time cannot stretch or cut a
// frame's budget.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Script-facing: a modifier works on a list of points as well as on a path.
template <class Modifier>
std::vector<Vector3> ApplyToPoints(const Modifier& modifier, std::vector<Vector3> points) {
    Path path;
    path.vectorPath = std::move(points);
    modifier.Apply(path);
    return std::move(path.vectorPath);
}

// Needs at least one point, since it reads `front()`; `Apply` turns shorter lists away first.
std::vector<Vector3> CutEachLeg(const std::vector<Vector3>& points, float maxSegmentLength) {
    std::vector<Vector3> cut{points.front()};
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 from = points[i - 1], to = points[i];
        const float ratio = glm::distance(from, to) / maxSegmentLength;
        // The ratio is compared while still a float, so a huge or NaN one takes the cap and never
        // reaches `CeilToInt`. A leg of 5 with a maximum of 2 gives 2.5, hence 3 pieces; a leg of
        // length zero still gives one.
        const int pieces = ratio < SimpleSmoothModifier::kMaxPiecesPerLeg ? std::max(1, CeilToInt(ratio))
                                                                          : SimpleSmoothModifier::kMaxPiecesPerLeg;
        // Starts at 1 because the leg's first point is already in the list as the end of the leg
        // before.
        for (int piece = 1; piece <= pieces; ++piece)
            cut.push_back(from + (to - from) * (static_cast<float>(piece) / pieces));
    }
    return cut;
}

// Keeps both ends and puts two points on each leg. Points at 0, 4 and 8 on a line become 0, 1, 3,
// 5, 7, 8. The list must not be empty.
std::vector<Vector3> CutCorners(const std::vector<Vector3>& points) {
    std::vector<Vector3> cut{points.front()};
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 from = points[i - 1], to = points[i];
        cut.push_back(from * 0.75f + to * 0.25f);
        cut.push_back(from * 0.25f + to * 0.75f);
    }
    cut.push_back(points.back());
    return cut;
}

}  // namespace

PathHost::PathHost() : clock(WallSeconds) {
    if (gActive == nullptr) gActive = this;
}

PathHost::~PathHost() {
    if (gActive == this) gActive = nullptr;
    // Requests still queued get no answer; resetting the tickets makes `IsDone` true for their
    // requesters.
    for (auto& request : mQueue)
        if (request.ticket->requester) request.ticket->requester->mTicket.reset();
}

PathHost* PathHost::Active() {
    return gActive;
}

void PathHost::MakeActive() {
    gActive = this;
}

void PathHost::Deserialize(ByteView bytes, GridPlane plane) {
    GridGraph graph = GridGraph::Read(bytes);
    graph.plane = plane;
    SetGraph(std::move(graph));
}

void PathHost::SetGraph(GridGraph graph) {
    // `mSearch` was begun on a grid that is about to go, so the next `Step` has to call `Begin`
    // afresh for the front request.
    mSearching = false;
    mGraphs.clear();
    mGraphs.push_back(std::move(graph));
}

void PathHost::Enqueue(Request request) {
    mQueue.push_back(std::move(request));
}

// False means that the path already carries its error and only has to be delivered; true means
// that `mSearch` is ready to run.
bool PathHost::Begin(Request& request) {
    Path& path = *request.path;
    const GridGraph* graph = FirstGrid();
    const auto fail = [&](std::string why) {
        path.error = true;
        path.errorLog = std::move(why);
        return false;
    };
    if (graph == nullptr) return fail("no graph is loaded");
    const auto start = graph->NodeAt(path.startPoint), goal = graph->NodeAt(path.endPoint);
    if (!start || !goal) return fail("the start or the end lies outside the grid");
    const auto startFlags = graph->flags(*start), goalFlags = graph->flags(*goal);
    if (!NodeFlags::Traversable(startFlags, request.tagMask) || !NodeFlags::Traversable(goalFlags, request.tagMask))
        return fail("the start or the end cannot be walked on");
    const auto startArea = NodeFlags::Area(startFlags), goalArea = NodeFlags::Area(goalFlags);
    // Area 0 at either end rules nothing out and leaves the answer to the search. Areas 3 and 5
    // fail here at once; 3 and 0 go on.
    if (startArea != 0 && goalArea != 0 && startArea != goalArea) return fail("the end cannot be reached");
    mSearch.Begin(*graph, *start, *goal, request.tagMask, heuristic);
    mSearching = true;
    return true;
}

void PathHost::Step() {
    // The budget is in milliseconds and the clock in seconds, so 10 becomes 0.01.
    const double deadline = clock() + maxFrameTime / 1000.0;
    // `continue` in a do-while jumps to the clock test at the bottom, so rejected requests and
    // unfinished searches count against the budget too.
    do {
        // A replaced request is dropped without a search.
        while (!mQueue.empty() && mQueue.front().ticket->requester == nullptr) {
            mQueue.pop_front();
            // The dropped request may have been the one under way, and its half-done search must
            // not carry on for the next.
            mSearching = false;
        }
        if (mQueue.empty()) return;
        if (!mSearching && !Begin(mQueue.front())) {
            // Taken off the queue before `Finish`, so a callback that asks for a new path or reads
            // `pending` no longer finds it there.
            Request done = std::move(mQueue.front());
            mQueue.pop_front();
            Finish(std::move(done));
            continue;
        }
        // This loop reads the clock only between runs, so a larger `expansionsPerCheck` allows a
        // longer overrun.
        const auto status = mSearch.Run(expansionsPerCheck);
        if (status == GridSearch::Status::Running) continue;
        mSearching = false;
        Request done = std::move(mQueue.front());
        mQueue.pop_front();
        if (status == GridSearch::Status::Found) {
            done.path->vectorPath = mSearch.Points(done.path->startPoint, done.path->endPoint);
        } else {
            done.path->error = true;
            done.path->errorLog = "the end cannot be reached";
        }
        Finish(std::move(done));
    } while (clock() < deadline);
}

void PathHost::Finish(Request request) {
    PathRequester* requester = request.ticket->requester;
    if (requester == nullptr) return;
    // Reset before delivery: the callback sees `IsDone` as true, and a ticket from a `StartPath`
    // made inside it is not wiped afterwards.
    requester->mTicket.reset();
    if (logPathResults) {
        const Path& path = *request.path;
        if (path.error)
            Log::Info("Path from {0} to {1} failed: {2}", ToString(path.startPoint), ToString(path.endPoint),
                      path.errorLog);
        else
            Log::Info("Path from {0} to {1}: {2} points", ToString(path.startPoint), ToString(path.endPoint),
                      path.vectorPath.size());
    }
    // Nothing may touch `requester` after this call, as the callback can destroy it.
    requester->Deliver(request.path);
}

PathRequester::~PathRequester() {
    Cancel();
}

// The queue holds the same ticket, so the request is marked without looking for it there. It stays
// in the queue, and in `pending`, until it reaches the front.
void PathRequester::Cancel() {
    if (mTicket) mTicket->requester = nullptr;
    mTicket.reset();
}

// The path returned is the same object that the host fills in and the callback receives.
std::shared_ptr<Path> PathRequester::StartPath(Vector3 start, Vector3 end) {
    Cancel();
    auto path = std::make_shared<Path>();
    path->startPoint = start;
    path->endPoint = end;
    PathHost* host = PathHost::Active();
    if (host == nullptr) {
        path->error = true;
        path->errorLog = "there is no path-finding host";
        Deliver(path);
        return path;
    }
    mTicket = std::make_shared<PathHost::Ticket>(PathHost::Ticket{this});
    host->Enqueue({mTicket, path, traversableTags});
    return path;
}

// A failed path skips the modifier but still reaches the callback. The callback runs from a local
// copy, which outlives the call even if the member is replaced.
void PathRequester::Deliver(const std::shared_ptr<Path>& path) {
    if (!path->error && modifier) modifier(*path);
    // The callback may start the next request, or destroy this requester.
    if (auto callback = pathCallback) callback(path);
}

void SimpleSmoothModifier::Apply(Path& path) const {
    auto& points = path.vectorPath;
    // Eight rounds of corner cutting already multiply the points by 256. A negative count acts as
    // zero.
    const int rounds = std::clamp(iterations, 0, kMaxIterations);
    if (points.size() < 2) return;
    if (smoothType == SmoothType::CornerCutting) {
        for (int round = 0; round < rounds; ++round) points = CutCorners(points);
        return;
    }
    // Written as a negation so that NaN is turned away along with zero and less; the leg lengths
    // are divided by this.
    if (!(maxSegmentLength > 0)) return;
    std::vector<Vector3> cut = CutEachLeg(points, maxSegmentLength);
    // Starts as a copy because the rounds never write the first and last points, which must be
    // right in both buffers. With two buffers, a point sees its neighbours as they were before the
    // round: heights 0, 1, 0 with strength 0.5 give 0, 0.5, 0.
    std::vector<Vector3> next = cut;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 1; i + 1 < cut.size(); ++i)
            next[i] = cut[i] + ((cut[i - 1] + cut[i + 1]) * 0.5f - cut[i]) * strength;
        cut.swap(next);
    }
    points = std::move(cut);
}

void SimpleSmoothModifier::Describe(TypeBuilder<SimpleSmoothModifier>& type) {
    type.Static("New", [] { return SimpleSmoothModifier(); })
        .Field("smoothType", &SimpleSmoothModifier::smoothType)
        .Field("maxSegmentLength", &SimpleSmoothModifier::maxSegmentLength)
        .Field("iterations", &SimpleSmoothModifier::iterations)
        .Field("strength", &SimpleSmoothModifier::strength)
        .Method("Apply", [](const SimpleSmoothModifier& self, std::vector<Vector3> points) {
            return ApplyToPoints(self, std::move(points));
        });
}

// A free function, since an enumeration cannot have a static `Describe` of its own.
void Describe(TypeBuilder<SimpleSmoothModifier::SmoothType>& type) {
    using enum SimpleSmoothModifier::SmoothType;
    type.Value("Simple", Simple).Value("CornerCutting", CornerCutting);
}

void StraightenModifier::Apply(Path& path) const {
    auto& points = path.vectorPath;
    if (points.size() < 3) return;
    std::vector<Vector3> kept{points.front()};
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        // Measured from the last point kept, not from the point just before, which may have been
        // dropped.
        const Vector3 from = kept.back(), to = points[i + 1];
        const Vector3 leg = to - from;
        const float length = glm::length(leg);
        // The cross product's length divided by the leg's is the distance from the line: offset
        // (1, 0.5, 0) and leg (2, 0, 0) give 1 / 2 = 0.5. Where both neighbours coincide there is
        // no line, so the distance to that point serves.
        const float off =
            length > 0 ? glm::length(glm::cross(points[i] - from, leg)) / length : glm::distance(points[i], from);
        // A NaN distance fails the comparison, so the point is kept.
        if (!(off <= tolerance)) kept.push_back(points[i]);
    }
    kept.push_back(points.back());
    points = std::move(kept);
}

void StraightenModifier::Describe(TypeBuilder<StraightenModifier>& type) {
    type.Static("New", [] { return StraightenModifier(); })
        .Field("tolerance", &StraightenModifier::tolerance)
        .Method("Apply", [](const StraightenModifier& self, std::vector<Vector3> points) {
            return ApplyToPoints(self, std::move(points));
        });
}

void StartEndModifier::Apply(Path& path) const {
    auto& points = path.vectorPath;
    // The first and last points are the asked-for ones only while cell centres lie between them.
    if (!exactEndPoint && points.size() > 2) points.pop_back();
    // Tests the size again after the end may have gone, so two points remain: of three points with
    // both flags off, only the last is dropped.
    if (!exactStartPoint && points.size() > 2) points.erase(points.begin());
}

void StartEndModifier::Describe(TypeBuilder<StartEndModifier>& type) {
    type.Static("New", [] { return StartEndModifier(); })
        .Field("exactStartPoint", &StartEndModifier::exactStartPoint)
        .Field("exactEndPoint", &StartEndModifier::exactEndPoint)
        .Method("Apply", [](const StartEndModifier& self, std::vector<Vector3> points) {
            return ApplyToPoints(self, std::move(points));
        });
}

}  // namespace Engine
