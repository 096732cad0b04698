#pragma once

#include <memory>
#include <string>

#include "sequencer/event.h"
#include "sequencer/transform_track.h"

namespace Engine {
class Animator;
class AnimationClip;
}  // namespace Engine

namespace Ravo {

class FAnimationTrackCache;

/// Plays animator states on one layer of its actor's animator; gives the animator the sequence's speed. Played
/// backwards, it plays a recording of the animator that it bakes once instead of running its events.
class FAnimationTrack final : public FTransformTrack {
public:
    static void Describe(Engine::TypeBuilder<FAnimationTrack>& type);

    /// The cache that the animation tracks of `track`'s sequence on its actor share; made but not built when
    /// missing and `create` is set.
    static std::shared_ptr<FAnimationTrackCache> GetAnimationPreview(FTrack& track, bool create = true);
    /// Clears the cache of `track` and forgets it.
    static void DeleteAnimationPreview(FTrack& track);
    /// Clears every cache of `sequence`.
    static void DeleteAnimationPreviews(Engine::Ref<FSequence> sequence);

    int RequiredCacheMode() const override { return 5; }
    int AllowedCacheMode() const override { return 7; }
    void CreateCache() override;
    /// Rebuilds a cache that another track shares, and deletes it otherwise.
    void ClearCache() override;
    bool CanCreateCache() const override;
    bool HasAnimationOnFrame(int frame) const;

    std::string LayerName;
    int LayerId = 0;
    /// The first animator on an active object of the owner's hierarchy, the owner first.
    Engine::Ref<Engine::Animator> Animator();

    void UpdateEventsEditor(int frame, float time) override;
    void Stop() override;

protected:
    void OnBindingChanged() override { mAnimator = nullptr; }
    /// Gives the animator the sequence's speed, and plays the cache where there is one instead of the events.
    void StepEvents(FSequence* sequence, const FTimeline* timeline, int frame, float time) override;

private:
    /// Whether the track plays its own cache; the tracks that share it play nothing.
    bool PlaysCache() const;

    Engine::Ref<Engine::Animator> mAnimator;
};

/// One animator state over the event; one that starts where the previous ends carries on instead of restarting.
class FPlayAnimationEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FPlayAnimationEvent>& type);

    int TriggerName = 0;
    std::shared_ptr<Engine::AnimationClip> AnimationClip;
    int BlendLength = 0;
    int StartOffset = 0;
    int StateHash = 0;
    std::string EditorAnimationClipPath;
    std::string ClipName;
    std::string StateName;
    bool IsFinalClip = false;
    /// Set with an editable clip by the authoring tool.
    bool ControlsAnimation = false;
    int AnimationClipIndex = 0;

    std::optional<std::string> Text() const override;
    int GetMaxLength() const override;
    /// How far into its clip the event may start: its length for a looping clip, else what the clip has left over.
    int GetMaxStartOffset() const;
    bool IsBlending() const;
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnInit() override;
    void OnTrigger(float secondsSinceTrigger) override;
    void OnUpdateEvent(float) override;
    void OnFinish() override;
    void OnStop() override;
    void OnPause() override;
    void OnResume() override;

private:
    FAnimationTrack* AnimationTrack() const;
    /// The event before this one in its track.
    Engine::Ref<FEvent> Previous() const;
};

}  // namespace Ravo
