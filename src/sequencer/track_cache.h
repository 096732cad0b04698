#pragma once

#include <memory>
#include <vector>

#include "sequencer/events/animation_events.h"
#include "sequencer/frame_range.h"

namespace Engine::Skeletal {
class SkeletonAnimation;
class SkeletonAnimator;
}  // namespace Engine::Skeletal

namespace Ravo {

/// What a track that cannot run backwards plays instead: its effect, worked out once and replayed by time.
class FTrackCache : public std::enable_shared_from_this<FTrackCache> {
public:
    static void Describe(Engine::TypeBuilder<FTrackCache>& type);

    virtual ~FTrackCache() = default;

    Engine::Ref<FTrack> Track() const { return mTrack; }
    void SetTrack(Engine::Ref<FTrack> track) { mTrack = std::move(track); }
    bool IsBuilt() const { return mIsBuilt; }

    /// Builds it unless it is built already; `rebuild` throws a built one away first.
    void Build(bool rebuild = true);
    void Clear();
    /// Shows the effect at `time` seconds of the sequence.
    virtual void GetPlaybackAt(float time) = 0;

protected:
    virtual bool BuildInternal() = 0;
    virtual bool ClearInternal() = 0;

private:
    Engine::Ref<FTrack> mTrack;
    bool mIsBuilt = false;
};

/// One recording of an actor's animator, made by running the sequence forwards frame by frame, shared by all the
/// animation tracks of that sequence that act on the actor.
class FAnimationTrackCache : public FTrackCache {
public:
    /// The longest sequence that a bake runs through, 20 minutes at 30 frames a second: a bake runs the whole length
    /// in one call, so a longer one would hold the frame up for seconds.
    static constexpr int kMaxBakedFrames = 36000;

    bool InPlayback() const { return mInPlayback; }
    int NumberTracksCached() const { return static_cast<int>(mTracksCached.size()); }
    const std::vector<Engine::Ref<FAnimationTrack>>& TracksCached() const { return mTracksCached; }
    /// The stretches of frames in which the animator ran while recording; the recording holds them back to back.
    const std::vector<FrameRange>& ValidFrameRanges() const { return mValidFrameRanges; }
    Engine::Ref<Engine::Animator> Animator() const;

    void StartPlayback();
    void StopPlayback();
    void GetPlaybackAt(float time) override;
    /// The recorder's time for `time` seconds of the sequence. A time between two stretches maps to where the first
    /// ends.
    float ConvertSequenceTime(float time) const;
    /// The enabled animation tracks (into `animationTracks`) and transform tracks of the cache track's actor.
    std::vector<Engine::Ref<FTrack>> GetTracksToUpdate(
        std::vector<Engine::Ref<FAnimationTrack>>& animationTracks) const;

protected:
    bool BuildInternal() override;
    bool ClearInternal() override;

private:
    bool mInPlayback = false;
    std::vector<Engine::Ref<FAnimationTrack>> mTracksCached;
    std::vector<FrameRange> mValidFrameRanges;
};

/// The animator's recording, and the 2D skeleton on the same actor stepped along with it.
class FSkeletonAnimationTrackCache final : public FAnimationTrackCache {
public:
    /// Whether `actor` carries a skeleton that this cache would step.
    static bool HasSkeleton(const Engine::Ref<Engine::Transform>& actor);
    /// A time before the last one starts the skeleton again from there.
    void GetPlaybackAt(float time) override;

protected:
    bool BuildInternal() override;
    bool ClearInternal() override;

private:
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> mAnimation;
    Engine::Ref<Engine::Skeletal::SkeletonAnimator> mDriver;
    float mAnimationLastTime = 0;
};

/// Particle systems can be simulated to any time, so there is nothing to keep.
class FParticleTrackCache final : public FTrackCache {
public:
    void GetPlaybackAt(float) override {}

protected:
    bool BuildInternal() override { return true; }
    bool ClearInternal() override { return true; }
};

/// Builds and clears the caches of the sequence that a sequence track plays, and scrubs it.
class FSequenceTrackCache final : public FTrackCache {
public:
    void GetPlaybackAt(float time) override;

protected:
    bool BuildInternal() override;
    bool ClearInternal() override;
};

/// Holds the events that steer the sequence on its actor, and bakes that sequence's tracks with its own.
class FSequenceTrack final : public FTrack {
public:
    static void Describe(Engine::TypeBuilder<FSequenceTrack>& type);

    int RequiredCacheMode() const override { return 5; }
    int AllowedCacheMode() const override { return 7; }
    /// The sequence on the owner.
    Engine::Ref<FSequence> OwnerSequence();
    void Init() override;
    void CreateCache() override;
    void ClearCache() override;

private:
    Engine::Ref<FSequence> mOwnerSequence;
};

}  // namespace Ravo
