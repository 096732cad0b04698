#pragma once

#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"

namespace Zentho {

class Map2D;

/// The orthographic camera of a 2D map. It follows a target inside the map's bounds, smoothly while the target stays
/// within half a view and by a jump beyond, and after every move streams the map's tiles and shows its effects. The
/// game object drives it once a frame, after all updates, through `CallLateUpdate`.
class Map2DCamera final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Map2DCamera>& type);

    /// The one that woke last; none once it is destroyed.
    static Engine::Ref<Map2DCamera> Instance() { return sInstance; }

    Engine::Ref<Engine::Transform> target;
    bool followTarget = false;
    float slowSmoothTime = 0.8f;
    float fastSmoothTime = 0.1f;
    float speedUpDistanceRatio = 3;
    float speedUpRatio = 0.3f;
    float smoothTime = 0;
    /// Compared with the squared distance.
    float minDistance = 0.01f;
    float xMin = 0, xMax = 999;
    float yMin = 0, yMax = 999;
    float zValue = 0;
    Engine::Vector3 offset{};
    Engine::Ref<Map2D> curMap;
    Engine::Vector3 lastCachePos{};

    Engine::Ref<Engine::Transform> cacheTrans() const { return mCacheTrans; }
    bool isMoving() const { return mIsMoving; }

    void Follow(Engine::Ref<Engine::Transform> t);
    void WarpTargetPos(Engine::Vector3 pos);
    void CallLateUpdate();
    void SetCurMap(Engine::Ref<Map2D> map);
    /// Sizes of 0 or less take the map's.
    void UpdateCameraSize(float width, float height);
    void SetCameraOffsetY(float y, bool animated, float t);
    void Reset();

private:
    void Awake() override;
    void OnDestroy() override;
    /// Streams tiles and effects for the camera at `position`.
    void Show(Engine::Vector3 position, bool loadAll);

    static inline Engine::Ref<Map2DCamera> sInstance;

    Engine::Ref<Engine::Transform> mCacheTrans;
    Engine::Ref<Engine::Camera> mCamera;
    bool mIsMoving = false;
    bool mIsSmooth = true;
    float mSpeedUpTimer = 0;
    Engine::Vector2 mSmoothVelocity{};
};

}  // namespace Zentho
