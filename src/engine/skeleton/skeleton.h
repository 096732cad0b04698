#pragma once

#include "engine/skeleton/skeleton_data.h"

namespace Engine::Skeletal {

/// Its pose is in its parent's space. What it says of skeleton space is as of the last `UpdateWorldTransform`.
class Bone : public Pose {
public:
    static void Describe(TypeBuilder<Bone>& type);

    explicit Bone(const BoneData& setup) : Pose(setup), setup(setup) {}

    const BoneData setup;

    const Matrix4x4& toSkeletonSpace() const { return mToSkeleton; }
    Vector2 GetSkeletonSpacePosition() const { return mToSkeleton[3]; }
    /// Does nothing below a bone that is scaled to zero.
    void SetPositionSkeletonSpace(Vector2 place);

private:
    friend class Skeleton;

    std::optional<size_t> mParent;
    Matrix4x4 mParentToSkeleton{1};
    Matrix4x4 mToSkeleton{1};
};

/// One character's bones. Skeleton space is the space of its object before the two scales, which usually flip it.
class Skeleton {
public:
    static void Describe(TypeBuilder<Skeleton>& type);

    /// Takes the bones that `data` has now.
    explicit Skeleton(SkeletonData& data);

    const std::shared_ptr<SkeletonData> data;
    float scaleX = 1;
    float scaleY = 1;

    const std::vector<std::shared_ptr<Bone>>& bones() const { return mBones; }
    std::shared_ptr<Bone> FindBone(std::string_view name) const;

    void SetToSetupPose();
    /// Poses what `motion` has keys for.
    void Apply(const Motion& motion, float time);
    /// Puts what `motion` has keys for back in the setup pose.
    void Undo(const Motion& motion);
    void UpdateWorldTransform();

private:
    std::optional<size_t> IndexOf(std::string_view name) const;

    std::vector<std::shared_ptr<Bone>> mBones;
};

struct TrackEntry {
    static void Describe(TypeBuilder<TrackEntry>& type);

    std::shared_ptr<Motion> animation;
    bool loop = false;
    /// Seconds since it was set.
    float trackTime = 0;
};

/// What a skeleton plays: an animation on each track, the later tracks over the earlier.
class AnimationState {
public:
    static void Describe(TypeBuilder<AnimationState>& type);

    static constexpr int kTrackCount = 32;

    explicit AnimationState(std::shared_ptr<Skeleton> skeleton) : skeleton(std::move(skeleton)) {}

    const std::shared_ptr<Skeleton> skeleton;
    /// A negative one plays backwards.
    float timeScale = 1;

    /// What the track played before goes back to the setup pose. Throws for an unknown track or animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    /// What they played goes back to the setup pose.
    void ClearTracks();

    /// Moves the entries on by `seconds` times the time scale, and poses the bones.
    void Update(float seconds);

private:
    void Clear(std::shared_ptr<TrackEntry>& entry);

    std::array<std::shared_ptr<TrackEntry>, kTrackCount> mTracks;
};

}  // namespace Engine::Skeletal
