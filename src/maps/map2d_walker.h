#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/pathfinding/path_host.h"
#include "engine/scene/behaviour.h"

namespace Zentho {

/// Moves a character over the current 2D map: along a straight line when it is free, along a cached path when the
/// same walk was searched before, or along a path that the path finder finds. It turns a second transform towards
/// the motion, keeps the depth in step with the height on the map, reports see-through cells, and can follow another
/// walker at an offset.
class Map2DWalker final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Map2DWalker>& type);

    Engine::Ref<Map2DWalker> followWalker;
    float xMovementScale = 1, yMovementScale = 1, zMovementScale = 1;
    bool ignoreTransparent = false;
    std::function<void(bool)> onTransparent;
    Engine::Ref<Engine::Transform> moveTransform;
    Engine::Ref<Engine::Transform> rotateTransform;
    bool moveable = true;
    float rotateSpeed = 10;
    float followUpdateTimer = 0.1f;
    float followSpeedBase = 0.5f;
    float followSpeedUp = 0.8f;
    float stopDistance = 0.01f;
    float moveNextDist = 0.5f;
    bool isStraightWalk = false;
    float flyOffset = 0;
    bool isStoped = false;
    Engine::Vector3 followOffset{};
    float followDistance = 0;
    float followRate = 1;
    Engine::Vector3 followPos{};
    /// Target x and y, then start x and y, of the last request: the key of the map's path cache.
    std::vector<int> posRecord = std::vector<int>(4, 0);
    Engine::Vector3 fixOffset{};

    bool isPathing() const { return mIsPathing; }
    bool isTransparent() const { return mIsTransparent; }
    bool isFollowing() const { return mIsFollowing; }
    /// The speed in use: the leader's while following.
    float moveSpeed() const { return mFinalMoveSpeed; }
    void SetMoveSpeed(float speed);
    int pathIndex() const { return mPathIndex; }
    std::uint32_t traversableTags() const { return mRequester.traversableTags; }

    /// 0: ground only; 1: ground and sky. Other values change nothing.
    void SetPathMode(int mode);
    void WalkTo(float x, float y, float stopDistance, bool useStraight);
    void WalkTo(Engine::Vector3 pos, bool useStraight);
    /// Straight, when both ends lie in the grid.
    void WalkTo2(Engine::Vector3 pos);
    /// Straight, whenever there is a map.
    void WalkTo3(Engine::Vector3 pos);
    void StopWalk();
    void Reset() { ClearPath(); }
    void ClearPath();
    /// The points being walked, or none.
    const std::vector<Engine::Vector3>* GetPath() const;
    Engine::Vector3 GetWayPoint() const;
    int GetWayPointIndex() const { return mPathIndex; }
    void Warp(Engine::Vector3 pos);
    void Translate(Engine::Vector3 delta, bool sync);
    void SetFlyOffset(float offset) { flyOffset = offset; }
    void SetStraightWalk(bool isStraight) { isStraightWalk = isStraight; }
    void SetWalkEndCallback(std::function<void()> callback) { mEndCallback = std::move(callback); }
    void SetWalkStartCallback(std::function<void()> callback) { mStartCallback = std::move(callback); }
    void SetTransparent(bool transparent);

    void Follow(Engine::Ref<Map2DWalker> walker, Engine::Vector3 offset, bool warp);
    void SetFollowOffset(Engine::Vector3 offset);
    void FollowTo(Engine::Vector3 pos, bool force);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnPathGridCallback(const std::shared_ptr<Engine::Path>& path);
    void StartLineWalk(Engine::Vector3 pos);
    void StartWalk();
    Engine::Vector3 NextStep(float dt);
    Engine::Vector3 Toward(Engine::Vector3 point, float budget) const;
    void UpdateDepth();
    void Turn(Engine::Vector3 delta);
    void FollowStep(bool force, bool warp);
    Engine::Vector3 FollowGoal() const;
    Engine::Routine FollowRoutine();
    Engine::Vector3 Position() const;
    void StopFollowing();

    Engine::PathRequester mRequester;
    std::shared_ptr<Engine::Path> mFoundPath;
    std::vector<Engine::Vector3> mLinePath;
    int mPathIndex = 0;
    bool mIsPathing = false;
    bool mIsTransparent = false;
    bool mIsFollowing = false;
    float mOwnMoveSpeed = 0;
    float mFinalMoveSpeed = 0;
    std::function<void()> mEndCallback, mStartCallback;
};

}  // namespace Zentho
