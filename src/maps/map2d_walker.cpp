/*
 * Moves an object over the current 2D map, along a path or behind another walker. The WalkTo forms
 * choose a straight line, a cached path or a search whose answer comes later through
 * `OnPathGridCallback`; all of them end in `StartWalk`. `Update` then takes one step a frame from
 * `NextStep`, derives the depth from the height and reports changes of transparency. Following
 * runs on a timed coroutine that turns the leader's position into goals and feeds them to the same
 * walking code.
 */
#include "maps/map2d_walker.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "maps/map2d.h"
#include "maps/path_grid_manager.h"

using namespace Engine;

namespace Zentho {
namespace {

/// A scale of 0 would divide by zero; it counts as 1.
float Scale(float scale) {
    // Infinite and NaN scales count as 1 too, since they would spoil every position divided by
    // them.
    return scale != 0 && std::isfinite(scale) ? scale : 1.0f;
}

// Leaves z out, because a walker's depth is derived from its height and is no distance walked.
float Length2D(Vector3 a, Vector3 b) {
    return glm::distance(Vector2(a), Vector2(b));
}

/// How far behind a follower has fallen, 0 to 1; a follow distance of 0 counts any lag as full.
float Lag(float distance, float followDistance) {
    if (followDistance <= 0) return distance > 0 ? 1.0f : 0.0f;
    // With a follow distance of 2, a distance of 3 gives 0.5, 4 or more gives 1, and 2 or less
    // gives 0.
    return Clamp01((distance - followDistance) / followDistance);
}

}  // namespace

void Map2DWalker::Describe(TypeBuilder<Map2DWalker>& type) {
    // Scripts find it in the global module.
    type.Name("Map2DWalker")
        .Field("followWalker", &Map2DWalker::followWalker)
        .Property("isPathing", &Map2DWalker::isPathing)
        .Field("xMovementScale", &Map2DWalker::xMovementScale, Stored)
        .Field("yMovementScale", &Map2DWalker::yMovementScale, Stored)
        .Field("zMovementScale", &Map2DWalker::zMovementScale, Stored)
        .Field("ignoreTransparent", &Map2DWalker::ignoreTransparent, Stored)
        .Property("isTransparent", &Map2DWalker::isTransparent)
        .Field("onTransparent", &Map2DWalker::onTransparent)
        .Field("moveTransform", &Map2DWalker::moveTransform, Stored)
        .Field("rotateTransform", &Map2DWalker::rotateTransform, Stored)
        .Field("moveable", &Map2DWalker::moveable, Stored)
        .Property("moveSpeed", &Map2DWalker::moveSpeed, &Map2DWalker::SetMoveSpeed, Stored)
        .Field("rotateSpeed", &Map2DWalker::rotateSpeed, Stored)
        .Field("followUpdateTimer", &Map2DWalker::followUpdateTimer, Stored)
        .Field("followSpeedBase", &Map2DWalker::followSpeedBase, Stored)
        .Field("followSpeedUp", &Map2DWalker::followSpeedUp, Stored)
        .Method("SetPathMode", &Map2DWalker::SetPathMode)
        .Method("WalkTo", Overload<float, float, float, bool>(&Map2DWalker::WalkTo))
        .Method("WalkTo", Overload<Vector3, bool>(&Map2DWalker::WalkTo))
        .Method("WalkTo2", &Map2DWalker::WalkTo2)
        .Method("WalkTo2",
                [](Map2DWalker& walker, float x, float y) {
                    walker.WalkTo2({x, y, 0});
                })
        .Method("WalkTo3", &Map2DWalker::WalkTo3)
        .Method("WalkTo3",
                [](Map2DWalker& walker, float x, float y) {
                    walker.WalkTo3({x, y, 0});
                })
        .Method("StopWalk", &Map2DWalker::StopWalk)
        .Method("Reset", &Map2DWalker::Reset)
        .Method("ClearPath", &Map2DWalker::ClearPath)
        .Method("GetPath",
                [](const Map2DWalker& walker) -> std::optional<std::vector<Vector3>> {
                    // Scripts get a copy of the points, as the pointer leads into storage that the
                    // next walk may change.
                    if (const auto* path = walker.GetPath()) return *path;
                    return std::nullopt;
                })
        .Method("GetWayPoint", &Map2DWalker::GetWayPoint)
        .Method("GetWayPointIndex", &Map2DWalker::GetWayPointIndex)
        .Method("Warp", &Map2DWalker::Warp)
        .Method("Translate", &Map2DWalker::Translate)
        .Method("SetFlyOffset", &Map2DWalker::SetFlyOffset)
        .Method("SetStraightWalk", &Map2DWalker::SetStraightWalk)
        .Method("SetWalkEndCallback", &Map2DWalker::SetWalkEndCallback)
        .Method("SetWalkStartCallback", &Map2DWalker::SetWalkStartCallback)
        .Method("SetTransparent", &Map2DWalker::SetTransparent)
        .Method("Follow", &Map2DWalker::Follow)
        .Method("SetFollowOffset", &Map2DWalker::SetFollowOffset)
        .Method("FollowTo", &Map2DWalker::FollowTo);
}

void Map2DWalker::Awake() {
    SetPathMode(0);
    mIsTransparent = false;
}

void Map2DWalker::OnEnable() {
    mRequester.pathCallback = [this](const std::shared_ptr<Path>& path) { OnPathGridCallback(path); };
}

void Map2DWalker::OnDisable() {
    ClearPath();
    // Taken away before the cancel, so that nothing the cancel sets off can start a walk on a
    // disabled walker.
    mRequester.pathCallback = nullptr;
    mRequester.Cancel();
}

void Map2DWalker::OnDestroy() {
    followWalker = nullptr;
    moveTransform = rotateTransform = nullptr;
    if (mIsFollowing) StopFollowing();
    mEndCallback = mStartCallback = nullptr;
    onTransparent = nullptr;
    mRequester.Cancel();
}

void Map2DWalker::SetMoveSpeed(float speed) {
    mOwnMoveSpeed = speed;
    // A follower moves at its leader's speed; its own is only remembered until `Follow` is called
    // without a walker.
    if (!followWalker) mFinalMoveSpeed = speed;
}

// Mode 0 allows the ground, mode 1 ground and sky; other values leave the tags as they are.
void Map2DWalker::SetPathMode(int mode) {
    constexpr std::uint32_t kGround = 1u << PathGridManager::LayerGround, kSky = 1u << PathGridManager::LayerSky;
    if (mode == 0) mRequester.traversableTags = kGround;
    if (mode == 1) mRequester.traversableTags = kGround | kSky;
}

Vector3 Map2DWalker::Position() const {
    return moveTransform ? moveTransform->position() : Vector3();
}

void Map2DWalker::WalkTo(float x, float y, float distance, bool useStraight) {
    // Holds until an arrival, when `NextStep` puts it back to 0.01.
    stopDistance = distance;
    WalkTo({x, y, 0}, useStraight);
}

void Map2DWalker::WalkTo(Vector3 pos, bool useStraight) {
    if (!moveable) return;
    // Every form fills the cache key, or a cached path of another walk would be taken for this one.
    const Vector3 at = Position();
    posRecord = {ToInt(pos.x), ToInt(pos.y), ToInt(at.x), ToInt(at.y)};
    // Must come before any `StartWalk`, which refuses to start while this is set.
    isStoped = false;
    ClearPath();
    const Ref<Map2D> map = Map2D::CurrentMap;
    if (useStraight && map && map->IsLinePath(at, pos)) {
        StartLineWalk(pos);
        return;
    }
    // The cached path is not stored in the walker: `GetPath` looks it up again by `posRecord`,
    // which must therefore stay unchanged during the walk.
    if (map && map->GetCachePath(posRecord)) {
        StartWalk();
        return;
    }
    ActivePathHost();
    mRequester.StartPath({at.x, at.y, 0}, pos);
}

// Walks in a straight line without asking for a path, but only if both ends lie in the map area;
// otherwise the walker just stands, its old path cleared.
void Map2DWalker::WalkTo2(Vector3 pos) {
    if (!moveable) return;
    isStoped = false;
    ClearPath();
    const Ref<Map2D> map = Map2D::CurrentMap;
    const Vector3 at = Position();
    if (map && map->IsInMapArea(at.x, at.y) && map->IsInMapArea(pos.x, pos.y)) StartLineWalk(pos);
}

void Map2DWalker::WalkTo3(Vector3 pos) {
    if (!moveable) return;
    isStoped = false;
    ClearPath();
    if (Map2D::CurrentMap) StartLineWalk(pos);
}

void Map2DWalker::StartLineWalk(Vector3 pos) {
    mLinePath = {pos};
    StartWalk();
}

void Map2DWalker::StartWalk() {
    // A search answered after `StopWalk` ends up here, and clearing the path also releases the
    // claim on it.
    if (isStoped) {
        ClearPath();
        return;
    }
    mPathIndex = 0;
    mIsPathing = true;
    // The state is set first, so the callback may stop the walk or begin another. Calling a copy
    // lets it replace `mStartCallback` meanwhile.
    if (auto callback = mStartCallback) callback();
}

void Map2DWalker::StopWalk() {
    ClearPath();
    // `ClearPath` does not cancel a search under way; this flag is what turns its answer away.
    isStoped = true;
}

void Map2DWalker::ClearPath() {
    if (mFoundPath) mFoundPath->Release(this);
    mFoundPath = nullptr;
    mPathIndex = 0;
    mIsPathing = false;
    mLinePath.clear();
}

void Map2DWalker::OnPathGridCallback(const std::shared_ptr<Path>& path) {
    if (path->kind != Path::Kind::PointToPoint) return;
    // Claimed before the error test, so that each way out has one claim to release; on success
    // `ClearPath` does it later.
    path->Claim(this);
    // A failed search leaves the present path alone and calls no callback.
    if (path->error) {
        path->Release(this);
        return;
    }
    ClearPath();
    mFoundPath = path;
    StartWalk();
    // `StartWalk` may have refused, or its callback may have stopped the walk; such a path is not
    // cached.
    if (!mIsPathing) return;
    // What a flyer found may cross the sky, which a walker on the ground must not be sent along.
    if (const Ref<Map2D> map = Map2D::CurrentMap;
        map && mRequester.traversableTags == 1u << PathGridManager::LayerGround)
        map->AddSeekRecord(posRecord, path->vectorPath);
}

// The line comes first, then the cache, then the found path. A cached path can still be returned
// after `ClearPath`, so only `mIsPathing` tells whether the walker is under way.
const std::vector<Vector3>* Map2DWalker::GetPath() const {
    const Ref<Map2D> map = Map2D::CurrentMap;
    if (!map) return nullptr;
    if (!mLinePath.empty()) return &mLinePath;
    if (const auto* cached = map->GetCachePath(posRecord); cached && !cached->empty()) return cached;
    if (mFoundPath) return &mFoundPath->vectorPath;
    return nullptr;
}

Vector3 Map2DWalker::GetWayPoint() const {
    const auto* path = GetPath();
    return path && mPathIndex >= 0 && mPathIndex < int(path->size()) ? (*path)[mPathIndex] : Vector3();
}

void Map2DWalker::Update() {
    if (!moveable) return;
    if (mIsPathing) {
        const Vector3 step = NextStep(Time::deltaTime());
        // A squared length of 1e-10 is a step of 0.00001; anything shorter, such as the zero that
        // `NextStep` returns on arrival, ends the walk.
        if (glm::dot(step, step) >= 1e-10f) {
            // No depth update is asked for here, because `UpdateDepth` follows below in any case.
            Translate(step, false);
        } else {
            // Cleared before the callback, which may then start the next walk without losing it.
            ClearPath();
            if (auto callback = mEndCallback) callback();
        }
    }
    UpdateDepth();
    const Ref<Map2D> map = Map2D::CurrentMap;
    if (map && moveTransform) {
        const Vector3 at = moveTransform->position();
        const bool transparent = map->IsTransparent(at.x, at.y) && !ignoreTransparent;
        if (transparent != mIsTransparent) SetTransparent(transparent);
    }
}

// Measures in unscaled space, so that speed looks the same in every direction. With a y scale of
// 0.5, going from (0, 0) to (3, 2) is a vector of (3, 4), length 5; a budget of 1 gives (0.6,
// 0.8), scaled back to a step of (0.6, 0.4). The smaller of length and budget keeps it from
// passing the point.
Vector3 Map2DWalker::Toward(Vector3 point, float budget) const {
    const Vector3 at = Position();
    const float sx = Scale(xMovementScale), sy = Scale(yMovementScale);
    const Vector3 v = Vector3(point.x / sx, point.y / sy, 0) - Vector3(at.x / sx, at.y / sy, 0);
    const float length = glm::length(v);
    if (!(length > 0)) return {};
    const Vector3 step = v * (std::min(length, budget) / length);
    // The depth follows from the height after the move.
    return {step.x * sx, step.y * sy, 0};
}

Vector3 Map2DWalker::NextStep(float dt) {
    const auto* path = GetPath();
    if (path == nullptr || path->empty() || !moveTransform) return {};
    const int last = static_cast<int>(path->size()) - 1;
    // `GetPath` may answer with another, shorter path than last frame, so the index is fitted to
    // it before use.
    mPathIndex = std::clamp(mPathIndex, 0, last);
    float budget = mFinalMoveSpeed * dt;
    if (followWalker) budget *= followRate;
    const Vector3 at = Position();
    const float sx = Scale(xMovementScale), sy = Scale(yMovementScale);
    const auto scaledDistance = [&](Vector3 point) {
        return glm::length(Vector2(point.x / sx - at.x / sx, point.y / sy - at.y / sy));
    };
    // Points already within `moveNextDist` are skipped, several in one frame if need be. When that
    // leads to the last point, the arrival test below takes over.
    if (mPathIndex < last) {
        while (mPathIndex < last && scaledDistance((*path)[mPathIndex]) < moveNextDist) ++mPathIndex;
        if (mPathIndex < last) return Toward((*path)[mPathIndex], budget);
    }
    const Vector3 end = (*path)[last];
    // `stopDistance` counts only for the last point; the ones between are judged by
    // `moveNextDist`.
    if (scaledDistance(end) > stopDistance) return Toward(end, budget);
    stopDistance = 0.01f;
    followRate = 1;
    return {};
}

void Map2DWalker::UpdateDepth() {
    if (!moveTransform) return;
    Vector3 at = moveTransform->position();
    // At y 10 with a y scale of 0.5, a z scale of 1 and a fly offset of 2, the depth is 10 / 0.5 *
    // 1 - 2 = 18.
    at.z = at.y / Scale(yMovementScale) * zMovementScale - flyOffset;
    moveTransform->SetPosition(at);
}

void Map2DWalker::Translate(Vector3 delta, bool sync) {
    if (!moveTransform) return;
    moveTransform->Translate(delta, Space::World);
    if (sync) UpdateDepth();
    Turn(delta);
}

void Map2DWalker::Turn(Vector3 delta) {
    // Height on the map becomes forward for the model, so a move up the map faces along z. Moves
    // too short to give a direction do not turn it.
    const Vector3 direction{delta.x, 0, delta.y};
    if (!rotateTransform || glm::dot(direction, direction) < 1e-5f) return;
    const Quaternion turned =
        Slerp(rotateTransform->localRotation(), LookRotation(direction), rotateSpeed * Time::deltaTime());
    // Only the turn about the y axis is kept, so the model never tilts.
    rotateTransform->SetLocalEulerAngles({0, EulerAngles(turned).y, 0});
}

void Map2DWalker::Warp(Vector3 pos) {
    if (!moveTransform) return;
    moveTransform->SetPosition(pos);
    UpdateDepth();
    // A follower moved by hand plans its way back at once; without a leader this does nothing.
    FollowStep(true, false);
}

void Map2DWalker::SetTransparent(bool transparent) {
    mIsTransparent = transparent;
    if (auto callback = onTransparent) callback(transparent);
}

void Map2DWalker::Follow(Ref<Map2DWalker> walker, Vector3 offset, bool warp) {
    // Goals and path toward the previous leader mean nothing for the new one.
    if (followWalker) {
        ClearPath();
        followPos = {};
    }
    followOffset = offset;
    followWalker = walker;
    followDistance = glm::length(offset);
    if (!walker) {
        StopFollowing();
        mFinalMoveSpeed = mOwnMoveSpeed;
        followRate = 1;
    } else {
        // The running coroutine serves a new leader as well; a second one would double the follow
        // steps.
        if (!mIsFollowing) {
            mIsFollowing = true;
            StartCoroutine(FollowRoutine());
        }
        mFinalMoveSpeed = walker->mFinalMoveSpeed;
    }
    FollowStep(true, warp);
}

void Map2DWalker::StopFollowing() {
    mIsFollowing = false;
    // Stops every coroutine of this walker, not only `FollowRoutine`.
    StopAllCoroutines();
}

void Map2DWalker::SetFollowOffset(Vector3 offset) {
    followOffset = offset;
    followDistance = glm::length(offset);
}

void Map2DWalker::FollowTo(Vector3 pos, bool force) {
    // A goal that has hardly moved does not restart the walk, unless forced.
    if (!force && glm::distance(pos, followPos) < 0.01f) return;
    followPos = pos;
    if (isStraightWalk)
        WalkTo2(pos);
    else
        WalkTo(pos.x, pos.y, 0.01f, true);
}

Routine Map2DWalker::FollowRoutine() {
    // Waits first, because `Follow` has already taken a forced step itself.
    co_yield WaitSeconds(followUpdateTimer);
    while (mIsFollowing) {
        FollowStep(false, false);
        co_yield WaitSeconds(followUpdateTimer);
    }
}

// Needs a leader with both transforms, which `FollowStep` checks first. For an unrotated leader,
// an offset of (0, 0, 2) puts the goal 2 behind it in z, and a `fixOffset` of (0, 0, 1) shortens
// that to 1.
Vector3 Map2DWalker::FollowGoal() const {
    const Map2DWalker& leader = *followWalker;
    Vector3 at = leader.moveTransform->position();
    if (yMovementScale == 1) at.z = 0;
    return at - leader.rotateTransform->rotation() * (followOffset - fixOffset);
}

void Map2DWalker::FollowStep(bool force, bool warp) {
    const Ref<Map2D> map = Map2D::CurrentMap;
    if (!map || !moveTransform || !rotateTransform || !followWalker || !followWalker->moveTransform ||
        !followWalker->rotateTransform)
        return;
    Map2DWalker& leader = *followWalker;
    const Vector3 leaderAt = leader.moveTransform->position();
    const float distance = Length2D(Position(), leaderAt);
    if (!force && distance <= followDistance) return;
    mFinalMoveSpeed = leader.mFinalMoveSpeed;

    bool replan = force;
    // The leader has stopped: the shortened offset is dropped and a new plan forced, so the
    // follower falls back to its full distance.
    if (!leader.isPathing() && fixOffset != Vector3()) {
        fixOffset = {};
        replan = true;
    } else if (leader.isPathing()) {
        fixOffset.z = followOffset.z * 0.5f;
    }
    const auto flat = [&](Vector3 point) {
        if (yMovementScale == 1) point.z = 0;
        return point;
    };
    // Still farther from its goal than it can walk before the next follow step, so it keeps its
    // path. At rate 1, speed 4, a timer of 0.5 and a frame of 0.02 that is beyond 2.08.
    if (!replan && mIsPathing &&
        glm::distance(flat(Position()), followPos) >
            followRate * mFinalMoveSpeed * (followUpdateTimer + Time::deltaTime()))
        return;

    Vector3 goal = FollowGoal();
    // A goal that cannot be walked on is mirrored to the leader's other side, and the change of
    // side stays for later steps.
    if (!replan && !map->IsWalkable(goal.x, goal.y) && followOffset.x != 0) {
        followOffset.x = -followOffset.x;
        goal = FollowGoal();
    }
    goal = flat(goal);
    if (warp) {
        moveTransform->SetPosition(goal);
        UpdateDepth();
        return;
    }
    const Vector3 leaderFlat = flat(leaderAt);
    // Unless forced, a new goal counts only if it lies nearer the leader than the last one did.
    if (!replan && !(glm::distance(goal, leaderFlat) < glm::distance(followPos, leaderFlat))) return;
    // A base of 1, a speed-up of 0.5 and a lag of 0.5 give a rate of 1.25, by which `NextStep`
    // multiplies the step.
    followRate = followSpeedBase + Lerp(0.0f, followSpeedUp, Lag(distance, followDistance));
    FollowTo(goal, replan);
}

}  // namespace Zentho
