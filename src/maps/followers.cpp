/*
 * Components that make objects follow, vanish, play late or cull by layer, along with bone pinning
 * for skeletons. FollowTarget does its work in Step, which Start, LateUpdate and Follow run: it
 * derives a goal from the target, clamps it to the area CurrentLimitArea picks, asks the callback
 * and then moves. SkeletonBoneComponent finds its skeleton in Start and in LateUpdate hands the
 * bone to SkeletonHelper, whose BoneAnchor turns a world position into skeleton space. The other
 * components act from Start, and DelayPlay goes on in a coroutine.
 */
#include "maps/followers.h"

#include "engine/animation/particle_system.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/transform.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/widgets/graphic.h"

using namespace Engine;
using namespace Engine::Skeletal;

namespace Zentho {
namespace {

/// Interface graphics count this many of their canvas's pixels to a unit of skeleton space.
constexpr float kReferencePixelsPerUnit = 100;

/// Keeps `value` `margin` inside [low, high]. A range no wider than the margin on both sides holds it at the middle,
/// where the two limits would otherwise cross.
float Limit(float value, float low, float high, float margin) {
    // With a margin of 1, the range 0 to 2 gives 1 for any value, while in the range 0 to 10 the
    // value 9.5 comes back as 9.
    if (high - low <= 2 * margin) return (low + high) / 2;
    if (value - margin < low) return low + margin;
    if (value + margin > high) return high - margin;
    return value;
}

}  // namespace

void LimitArea::Describe(TypeBuilder<LimitArea>& type) {
    type.Name("Zentho.LimitArea")
        .Constructor<>()
        .Field("minx", &LimitArea::minx, Stored)
        .Field("maxx", &LimitArea::maxx, Stored)
        .Field("miny", &LimitArea::miny, Stored)
        .Field("maxy", &LimitArea::maxy, Stored);
}

void FollowTarget::Describe(TypeBuilder<FollowTarget>& type) {
    type.Name("Zentho.FollowTarget")
        .Field("onFollow", &FollowTarget::onFollow)
        .Field("moveTransform", &FollowTarget::moveTransform, Stored)
        .Field("rotateTransform", &FollowTarget::rotateTransform, Stored)
        .Field("moveTarget", &FollowTarget::moveTarget, Stored)
        .Field("rotateTarget", &FollowTarget::rotateTarget, Stored)
        .Field("followOffset", &FollowTarget::followOffset, Stored)
        .Field("smoothTime", &FollowTarget::smoothTime, Stored)
        .Field("minDistance", &FollowTarget::minDistance, Stored)
        .Field("intervalTime", &FollowTarget::intervalTime, Stored)
        .Field("ignoreX", &FollowTarget::ignoreX, Stored)
        .Field("ignoreY", &FollowTarget::ignoreY, Stored)
        .Field("ignoreZ", &FollowTarget::ignoreZ, Stored)
        // Set in the template; scripts add to it with AddLimitArea.
        .Field("limitArea", &FollowTarget::limitArea, Stored | Hidden)
        .Field("limitAreaOffset", &FollowTarget::limitAreaOffset, Stored)
        .Method("Follow", &FollowTarget::Follow)
        .Method("AddLimitArea", &FollowTarget::AddLimitArea);
}

// Filling the timer up to the interval lets Step pass its own check within this call; Step then
// resets it, so the next move waits a full interval. A null target ends the following, because
// Step returns before it moves anything.
void FollowTarget::Follow(Ref<Transform> target, Ref<Transform> rotateWith) {
    moveTarget = target;
    rotateTarget = rotateWith;
    mStepTimer = intervalTime;
    Step();
}

// The braces fill LimitArea in the order of its fields, so that order must stay minx, maxx, miny,
// maxy. A second area also changes how CurrentLimitArea chooses.
void FollowTarget::AddLimitArea(float widthMin, float widthMax, float heightMin, float heightMax) {
    limitArea.push_back({widthMin, widthMax, heightMin, heightMax});
}

// A single area applies even when the target is outside it. With several, the first that contains
// the target wins, edges included, and a target in none of them is not limited. The pointer leads
// into the vector, so it must not be kept across AddLimitArea.
const LimitArea* FollowTarget::CurrentLimitArea() const {
    if (!enabled() || !moveTransform || !moveTarget || limitArea.empty()) return nullptr;
    if (limitArea.size() == 1) return &limitArea.front();
    const Vector3 at = moveTarget->position();
    for (const LimitArea& area : limitArea)
        if (area.minx <= at.x && at.x <= area.maxx && area.miny <= at.y && at.y <= area.maxy) return &area;
    return nullptr;
}

void FollowTarget::Step() {
    if (!moveTransform || !moveTarget) return;
    mStepTimer += Time::deltaTime();
    if (mStepTimer < intervalTime) return;
    // The excess is dropped, not carried over: at an interval of 0.1 and frames of 0.04, the third
    // frame reaches 0.12, and counting starts again from 0.
    mStepTimer = 0;

    // The offset leads from the goal to the target, so it is subtracted: a target at (10, 0, 0)
    // with an offset of (0, 0, 5) puts the goal at (10, 0, -5).
    const Vector3 offset = rotateTarget ? rotateTarget->rotation() * followOffset : followOffset;
    Vector3 goal = moveTarget->position() - offset;
    const Vector3 own = moveTransform->position();
    const bool ignored[] = {ignoreX, ignoreY, ignoreZ};
    // An ignored axis keeps the follower's own coordinate. The limits are applied afterwards, so
    // they can still shift an ignored x or y.
    for (int axis = 0; axis < 3; ++axis)
        if (ignored[axis]) goal[axis] = own[axis];
    if (const LimitArea* area = CurrentLimitArea()) {
        goal.x = Limit(goal.x, area->minx, area->maxx, limitAreaOffset.x);
        goal.y = Limit(goal.y, area->miny, area->maxy, limitAreaOffset.y);
    }
    const float distance = glm::distance(own, goal);
    // The callback sees the clamped goal and is asked before the distance test, so it also runs
    // when the follower is already near enough to stay.
    if ((onFollow && !onFollow(goal, distance)) || distance <= minDistance) return;
    Vector3 next = goal;
    // Each axis keeps its speed in mSmoothVelocity from one step to the next, as SmoothDamp works
    // from the speed it last left there.
    if (smoothTime > 0)
        for (int axis = 0; axis < 3; ++axis)
            next[axis] =
                SmoothDamp(own[axis], goal[axis], mSmoothVelocity[axis], smoothTime, kInfinity, Time::deltaTime());
    moveTransform->SetPosition(next);
    if (rotateTransform) rotateTransform->LookAt(next);
}

void DelayDestroy::Describe(TypeBuilder<DelayDestroy>& type) {
    type.Name("DelayDestroy").Field("destroyTime", &DelayDestroy::destroyTime, Stored);
}

void DelayDestroy::Start() {
    Engine::Destroy(gameObject(), destroyTime);
}

void DelayPlay::Describe(TypeBuilder<DelayPlay>& type) {
    type.Name("DelayPlay").Field("playTime", &DelayPlay::playTime, Stored);
}

void DelayPlay::Start() {
    StartCoroutine(PlayLater());
}

// The effect is looked up after the wait, so one that was added in the meantime is found.
Routine DelayPlay::PlayLater() {
    co_yield WaitSeconds(playTime);
    Ref<ParticleSystem> particles = GetComponent<ParticleSystem>();
    if (!particles) particles = GetComponentInChildren<ParticleSystem>(true);
    if (particles) particles->Play(true);
}

void CameraLayerCulling::Describe(TypeBuilder<CameraLayerCulling>& type) {
    type.Name("CameraLayerCulling")
        .Field("layerCullDistances", &CameraLayerCulling::layerCullDistances, Stored)
        .Field("layerCullSpherical", &CameraLayerCulling::layerCullSpherical, Stored);
}

void CameraLayerCulling::Start() {
    const Ref<Camera> camera = GetComponent<Camera>();
    if (!camera) return;
    // A copy is fitted to the camera's own layer count: missing entries become 0 and surplus ones
    // are cut. The component's list stays as it was set.
    auto distances = layerCullDistances;
    distances.resize(camera->layerCullDistances.size(), 0.0f);
    camera->layerCullDistances = std::move(distances);
    camera->layerCullSpherical = layerCullSpherical;
}

void SkeletonBoneComponent::Describe(TypeBuilder<SkeletonBoneComponent>& type) {
    type.Name("SkeletonBoneComponent")
        .Property("BoneName", &SkeletonBoneComponent::BoneName, &SkeletonBoneComponent::SetBoneName, Stored)
        .Field("AnchorTransform", &SkeletonBoneComponent::AnchorTransform, Stored);
}

// Dropping the cached bone makes LateUpdate look the new name up. While a name finds no bone, the
// look-up is repeated on each LateUpdate.
void SkeletonBoneComponent::SetBoneName(std::string name) {
    mBoneName = std::move(name);
    mBone = nullptr;
}

void SkeletonBoneComponent::Start() {
    mSkeleton = SkeletonHelper::GetSkeleton(gameObject());
}

void SkeletonBoneComponent::LateUpdate() {
    if (!mBone && mSkeleton && !mBoneName.empty()) mBone = mSkeleton->FindBone(mBoneName);
    if (AnchorTransform && mBone) SkeletonHelper::BoneAnchor(gameObject(), *mBone, AnchorTransform->position());
}

void SkeletonHelper::Describe(TypeBuilder<SkeletonHelper>& type) {
    type.Name("SkeletonHelper")
        .Static("GetSkeleton", &SkeletonHelper::GetSkeleton)
        .Static("GetAnimationState", &SkeletonHelper::GetAnimationState)
        .Static("BoneAnchor", [](Ref<GameObject> object, std::string_view bone, Vector3 position) {
            BoneAnchor(object, bone, position);
        });
}

std::shared_ptr<Skeleton> SkeletonHelper::GetSkeleton(Ref<GameObject> object) {
    const Ref<SkeletonDriver> driver = object ? object->GetComponent<SkeletonDriver>() : nullptr;
    return driver ? driver->skeleton() : nullptr;
}

std::shared_ptr<AnimationState> SkeletonHelper::GetAnimationState(Ref<GameObject> object) {
    const Ref<SkeletonAnimation> animation = object ? object->GetComponent<SkeletonAnimation>() : nullptr;
    return animation ? animation->state() : nullptr;
}

// On an interface graphic, a local point of (200, 50) becomes (2, 0.5); a skeleton with scaleX -1
// and scaleY 1 then gets (-2, 0.5).
void SkeletonHelper::BoneAnchor(Ref<GameObject> object, Bone& bone, Vector3 position) {
    const auto skeleton = GetSkeleton(object);
    if (!object || !skeleton) return;
    Vector3 local = object->transform()->InverseTransformPoint(position);
    if (object->GetComponent<UI::Graphic>()) local /= kReferencePixelsPerUnit;
    bone.SetPositionSkeletonSpace({local.x * skeleton->scaleX, local.y * skeleton->scaleY});
}

// World transforms are refreshed here before the bone is placed; the overload that takes a Bone
// leaves that to its caller.
void SkeletonHelper::BoneAnchor(Ref<GameObject> object, std::string_view boneName, Vector3 position) {
    const auto skeleton = GetSkeleton(object);
    const auto bone = skeleton ? skeleton->FindBone(boneName) : nullptr;
    if (!bone) return;
    skeleton->UpdateWorldTransform();
    BoneAnchor(object, *bone, position);
}

}  // namespace Zentho
