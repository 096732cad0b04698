/*
 * Moves the camera after a target, keeps its view inside the map and tells the map what to stream.
 * `UpdateCameraSize` derives the limits from the map and the lens and publishes the half view
 * sizes that the map's tile window reads. `WarpTargetPos` jumps and `CallLateUpdate` glides; both
 * clamp to those limits and finish in `Show`. `Awake` has to run before any of them, since it
 * fetches the transform and the camera.
 */
#include "maps/map2d_camera.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "maps/map2d.h"

using namespace Engine;

namespace Zentho {

void Map2DCamera::Describe(TypeBuilder<Map2DCamera>& type) {
    // Scripts find it in the global module.
    type.Name("Map2DCamera")
        .StaticProperty("Instance", &Map2DCamera::Instance)
        .Field("target", &Map2DCamera::target, Stored)
        .Field("followTarget", &Map2DCamera::followTarget, Stored)
        .Field("slowSmoothTime", &Map2DCamera::slowSmoothTime, Stored)
        .Field("fastSmoothTime", &Map2DCamera::fastSmoothTime, Stored)
        .Field("speedUpDistanceRatio", &Map2DCamera::speedUpDistanceRatio, Stored)
        .Field("speedUpRatio", &Map2DCamera::speedUpRatio, Stored)
        .Field("smoothTime", &Map2DCamera::smoothTime)
        .Field("minDistance", &Map2DCamera::minDistance, Stored)
        .Field("xMin", &Map2DCamera::xMin, Stored)
        .Field("xMax", &Map2DCamera::xMax, Stored)
        .Field("yMin", &Map2DCamera::yMin, Stored)
        .Field("yMax", &Map2DCamera::yMax, Stored)
        .Field("zValue", &Map2DCamera::zValue, Stored)
        .Field("offset", &Map2DCamera::offset, Stored)
        .Property("cacheTrans", &Map2DCamera::cacheTrans)
        .Field("curMap", &Map2DCamera::curMap)
        .Field("lastCachePos", &Map2DCamera::lastCachePos)
        .Method("Follow", &Map2DCamera::Follow)
        .Method("WarpTargetPos", &Map2DCamera::WarpTargetPos)
        .Method("CallLateUpdate", &Map2DCamera::CallLateUpdate)
        .Method("SetCurMap", &Map2DCamera::SetCurMap)
        .Method("UpdateCameraSize", &Map2DCamera::UpdateCameraSize)
        .Method("SetCameraOffsetY", &Map2DCamera::SetCameraOffsetY)
        .Method("Reset", &Map2DCamera::Reset);
}

void Map2DCamera::Awake() {
    sInstance = this;
    mCacheTrans = transform();
    lastCachePos = mCacheTrans->position();
    mCamera = GetComponent<Camera>();
}

void Map2DCamera::OnDestroy() {
    // The offset tween carries this object as its target; ending it here keeps its callbacks from
    // running on a destroyed camera.
    Tweening::Tweens::KillByTarget(this);
}

// An empty reference stops the following and leaves the camera where it is.
void Map2DCamera::Follow(Ref<Transform> t) {
    target = t;
    followTarget = static_cast<bool>(t);
    if (t) WarpTargetPos(t->position());
}

void Map2DCamera::WarpTargetPos(Vector3 pos) {
    lastCachePos = mCacheTrans->position();
    const Vector3 goal = pos + offset;
    const Vector3 placed{Clamp(goal.x, xMin, xMax), Clamp(goal.y, yMin, yMax), zValue};
    mCacheTrans->SetPosition(placed);
    // A jump can bring a wholly new view, so all of its tiles are loaded in this call instead of
    // one.
    Show(placed, true);
}

void Map2DCamera::Show(Vector3 position, bool loadAll) {
    if (!curMap) return;
    curMap->CallLateUpdate(position, loadAll);
    if (Map2DEffectManager* effects = curMap->effectManager())
        effects->UpdateEffect(
            {{position.x, position.y, 0}, {Map2D::cameraHalfWidth * 2, Map2D::cameraHalfHeight * 2, 0}});
}

void Map2DCamera::CallLateUpdate() {
    if (!target || !followTarget) return;
    const Vector3 goal = target->position() + offset;
    const float gx = Clamp(goal.x, xMin, xMax), gy = Clamp(goal.y, yMin, yMax);
    const Vector3 at = mCacheTrans->position();
    const Vector2 apart = Vector2(at) - Vector2(gx, gy);
    // `minDistance` is compared with a squared distance: 0.01 means 0.1 units. Arriving also
    // resets the speed-up, so the next move starts slowly.
    if (glm::dot(apart, apart) < minDistance) {
        mSpeedUpTimer = 0;
        mIsMoving = false;
        smoothTime = slowSmoothTime;
        return;
    }
    mIsMoving = true;
    const float dx = std::abs(at.x - gx), dy = std::abs(at.y - gy);
    const float halfWidth = Map2D::cameraHalfWidth, halfHeight = Map2D::cameraHalfHeight;
    // Gliding is for goals less than half a view away on both axes. Beyond that, or with no slow
    // time set, the camera jumps and the whole view is loaded.
    mIsSmooth = slowSmoothTime > 0 && dx < halfWidth && dy < halfHeight;
    if (mIsSmooth) {
        // The speed-up begins once the goal is far enough on one axis: with a half width of 8 and
        // a ratio of 4, at 2 units. Once `smoothTime` has dropped below the slow value it goes on
        // falling whatever the distance, until the camera arrives. With `speedUpRatio` 2 the fast
        // time is reached after half a second.
        if (smoothTime <= fastSmoothTime) {
            smoothTime = fastSmoothTime;
        } else if (smoothTime < slowSmoothTime ||
                   (smoothTime == slowSmoothTime &&
                    (dx >= halfWidth / speedUpDistanceRatio || dy >= halfHeight / speedUpDistanceRatio))) {
            mSpeedUpTimer += Time::deltaTime() * speedUpRatio;
            smoothTime = Lerp(slowSmoothTime, fastSmoothTime, Clamp01(mSpeedUpTimer));
        }
    }
    lastCachePos = at;
    float x = gx, y = gy;
    if (mIsSmooth) {
        // The velocity is passed by reference and carried from frame to frame, one component for
        // each axis.
        x = SmoothDamp(at.x, gx, mSmoothVelocity.x, smoothTime, kInfinity, Time::deltaTime());
        y = SmoothDamp(at.y, gy, mSmoothVelocity.y, smoothTime, kInfinity, Time::deltaTime());
    }
    const Vector3 placed{Clamp(x, xMin, xMax), Clamp(y, yMin, yMax), zValue};
    mCacheTrans->SetPosition(placed);
    Show(placed, !mIsSmooth);
}

// The map must have read its configuration by now, because the limits come from its `width` and
// `height`.
void Map2DCamera::SetCurMap(Ref<Map2D> map) {
    curMap = map;
    UpdateCameraSize(-1, -1);
}

void Map2DCamera::UpdateCameraSize(float width, float height) {
    if (!mCamera) return;
    // Sizes of -1 ask for the current map's own size.
    if (width <= 0 && height <= 0 && curMap) {
        width = curMap->width;
        height = curMap->height;
    }
    const float h = mCamera->orthographicSize, w = h * mCamera->aspect();
    // The centre stays half a view from each edge. With a half height of 5, an aspect of 1.6 and a
    // map of 40 by 30, x runs from 8 to 32 and y from 5 to 25.
    yMin = h;
    yMax = height - h;
    xMin = w;
    xMax = width - w;
    Map2D::cameraHalfHeight = h;
    Map2D::cameraHalfWidth = w;
    // Comes last, as the warp uses the new limits and the map reads the new half sizes.
    if (target) WarpTargetPos(target->position());
}

void Map2DCamera::SetCameraOffsetY(float y, bool animated, float t) {
    const Vector3 end{0, y, 0};
    if (!animated) {
        offset = end;
        return;
    }
    const Ref<Map2DCamera> self = this;
    auto tween = Tweening::Tweens::To<Vector3>([self] { return self->offset; },
                                               [self](Vector3 value) { self->offset = value; }, end, t);
    tween->target = this;
    tween->ease = Easing::EaseInSine;
    // Each tween step warps to the target, so the camera follows the changing offset without the
    // glide's lag.
    tween->onUpdate.Add([self] { self->UpdateCameraSize(-1, -1); });
}

void Map2DCamera::Reset() {
    // The final warp needs the target, so it comes before the target is dropped.
    if (mCacheTrans && target) WarpTargetPos(target->position());
    target = nullptr;
    followTarget = false;
}

}  // namespace Zentho
