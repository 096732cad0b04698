#pragma once

#include <memory>
#include <string>

#include "engine/core/maths.h"
#include "sequencer/event.h"
#include "sequencer/track.h"

namespace Engine::Skeletal {
class Bone;
struct Motion;
class Skeleton;
class SkeletonAnimation;
class SkeletonData;
class SkeletonRenderer;
}  // namespace Engine::Skeletal

namespace Ravo {

/// Shows a 2D skeleton under its actor: one loaded from the provider and hidden until an animation shows it, or the one
/// the actor already carries.
class FSkeletonTrack final : public FTrack {
public:
    static void Describe(Engine::TypeBuilder<FSkeletonTrack>& type);

    std::string PrefabPath;
    Engine::Ref<Engine::GameObject> InstanceObject() const { return mInstance; }
    /// The first of each in the instance, or the actor without one, inactive objects included.
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> SkeletonRenderer();
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> SkeletonAnimation();
    bool Valid() { return SkeletonRenderer() != nullptr; }

    void ActivateInstance();
    void DeactivateInstance();

    void Decode(const PTrack& message) override;
    PTrack Encode() const override;

protected:
    void OnInit() override;
    void OnStop() override;
    void OnUpdateEvent(float time) override;
    void OnBindingChanged() override { mRenderer = nullptr; }
    void OnDestroy() override { Release(); }

private:
    void Rebind(Engine::Ref<Engine::GameObject> candidate);
    /// Hands the instance back.
    void Release();
    Engine::Ref<Engine::Transform> SearchRoot();

    Engine::Ref<Engine::GameObject> mInstance;
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> mRenderer;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> mAnimation;
};

/// What the events of a skeleton track share.
class FSkeletonEvent : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FSkeletonEvent>& type);

    FSkeletonTrack* SkeletonTrack() const;
    std::shared_ptr<Engine::Skeletal::SkeletonData> SkeletonDataAsset() const;
    std::shared_ptr<Engine::Skeletal::Skeleton> Skeleton() const;
    virtual void OnSpeedChanged(float) {}
    bool Valid() const;
};

/// Plays a named animation of the track's skeleton on one of its animation tracks.
class FSkeletonAnimationEvent final : public FSkeletonEvent {
public:
    static void Describe(Engine::TypeBuilder<FSkeletonAnimationEvent>& type);

    const std::string& AnimationName() const { return mAnimationName; }
    void SetAnimationName(std::string name);
    int TrackIndex = 0;
    bool IsLoop = false;
    /// Hides the instance when the event finishes.
    bool IsFinalClip = true;

    std::optional<std::string> Text() const override { return mAnimationName; }
    int GetMaxLength() const override;
    void OnSpeedChanged(float speed) override;
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnInit() override { mAnimation = nullptr; }
    void OnTrigger(float) override;
    void OnUpdateEvent(float time) override;
    void OnFinish() override;
    void OnStop() override;
    void OnPause() override;
    void OnResume() override;

private:
    std::shared_ptr<Engine::Skeletal::Motion> Animation() const;

    std::string mAnimationName;
    mutable std::shared_ptr<Engine::Skeletal::Motion> mAnimation;
};

/// Pins a bone of the track's skeleton to a bound anchor while it runs.
class FSkeletonBoneEvent final : public FSkeletonEvent {
public:
    static void Describe(Engine::TypeBuilder<FSkeletonBoneEvent>& type);

    const std::string& BoneName() const { return mBoneName; }
    void SetBoneName(std::string name);
    int AnchorRelative = 0;
    std::string AnchorBindingName;
    std::string AnchorTransformPath;
    Engine::Ref<Engine::Transform> AnchorTransform;

    void ReplaceRelativeBinding(int rule, int repeatIndex) override;
    void ReplaceBinding(int rule, int repeatIndex) override;
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnInit() override;
    void OnTrigger(float) override { Reanchor(); }
    void OnUpdateEvent(float) override { Reanchor(); }
    void OnStop() override;

private:
    const std::shared_ptr<Engine::Skeletal::Bone>& Bone();
    void ResolveAnchor();
    void Reanchor();

    std::string mBoneName;
    Engine::Vector2 mLastBoneLocalPosition{0};
    std::shared_ptr<Engine::Skeletal::Bone> mBone;
};

}  // namespace Ravo
