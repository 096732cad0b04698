#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace Engine::Skeletal {
class Bone;
class Skeleton;
class AnimationState;
}  // namespace Engine::Skeletal

namespace Zentho {

/// A rectangle that a follower keeps its goal inside.
struct LimitArea {
    static void Describe(Engine::TypeBuilder<LimitArea>& type);
    float minx = 0, maxx = 0, miny = 0, maxy = 0;
};

/// Moves one transform after another at a fixed interval, with an offset in the target's facing, optional smoothing,
/// ignored axes, a minimum distance, a veto and rectangular limits.
class FollowTarget final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<FollowTarget>& type);

    /// Asked before each move with the goal and its distance; false cancels the move.
    using OnFollow = std::function<bool(Engine::Vector3, float)>;

    OnFollow onFollow;
    Engine::Ref<Engine::Transform> moveTransform;
    Engine::Ref<Engine::Transform> rotateTransform;
    Engine::Ref<Engine::Transform> moveTarget;
    Engine::Ref<Engine::Transform> rotateTarget;
    Engine::Vector3 followOffset{};
    float smoothTime = 0;
    float minDistance = 0;
    float intervalTime = 0;
    bool ignoreX = false, ignoreY = false, ignoreZ = false;
    std::vector<LimitArea> limitArea;
    Engine::Vector3 limitAreaOffset{};

    /// Moves at once, whatever the timer says.
    void Follow(Engine::Ref<Engine::Transform> target, Engine::Ref<Engine::Transform> rotateWith);
    void AddLimitArea(float widthMin, float widthMax, float heightMin, float heightMax);

private:
    void Start() override { Step(); }
    void LateUpdate() override { Step(); }
    void OnDestroy() override { limitArea.clear(); }
    void Step();
    const LimitArea* CurrentLimitArea() const;

    float mStepTimer = 0;
    Engine::Vector3 mSmoothVelocity{};
};

/// Destroys its object `destroyTime` seconds after it starts.
class DelayDestroy final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<DelayDestroy>& type);
    float destroyTime = 5;

private:
    void Start() override;
};

/// Plays its object's particle effect, or the first one below it, `playTime` seconds after it starts.
class DelayPlay final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<DelayPlay>& type);
    float playTime = 5;

private:
    void Start() override;
    Engine::Routine PlayLater();
};

/// Gives the camera on its object a cull distance for each layer; 0 is the far plane.
class CameraLayerCulling final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<CameraLayerCulling>& type);
    std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
    bool layerCullSpherical = true;

private:
    void Start() override;
};

/// Pins a bone of its object's skeleton to a transform, after every frame's updates.
class SkeletonBoneComponent final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<SkeletonBoneComponent>& type);

    Engine::Ref<Engine::Transform> AnchorTransform;
    const std::string& BoneName() const { return mBoneName; }
    /// The new bone is looked up on the next frame.
    void SetBoneName(std::string name);

private:
    void Start() override;
    void LateUpdate() override;

    std::shared_ptr<Engine::Skeletal::Skeleton> mSkeleton;
    std::shared_ptr<Engine::Skeletal::Bone> mBone;
    std::string mBoneName;
};

/// Skeleton look-ups and bone pinning for scripts.
class SkeletonHelper final {
public:
    static void Describe(Engine::TypeBuilder<SkeletonHelper>& type);

    static std::shared_ptr<Engine::Skeletal::Skeleton> GetSkeleton(Engine::Ref<Engine::GameObject> object);
    static std::shared_ptr<Engine::Skeletal::AnimationState> GetAnimationState(Engine::Ref<Engine::GameObject> object);
    static void BoneAnchor(Engine::Ref<Engine::GameObject> object, Engine::Skeletal::Bone& bone,
                           Engine::Vector3 position);
    static void BoneAnchor(Engine::Ref<Engine::GameObject> object, std::string_view boneName, Engine::Vector3 position);
};

}  // namespace Zentho
