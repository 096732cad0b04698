#pragma once

#include "engine/animation/animated.h"
#include "engine/animation/animation_clip.h"

namespace Engine {

class AnimationState;

/// The simple clip player: one clip at a time, on its object and those below it.
class Animation final : public Animated {
public:
    static void Describe(TypeBuilder<Animation>& type);

    /// What `Play` plays unless it is given the name of one of `clips`.
    std::shared_ptr<AnimationClip> clip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    /// Whether it plays each time it is enabled.
    bool playAutomatically = true;
    float speed = 1;
    /// Seconds into the clip.
    float time = 0;

    /// A clip that does not loop stops at its end.
    bool isPlaying() const { return mPlaying != nullptr; }
    /// From the start, whose pose shows at once. False when there is no such clip.
    bool Play(std::string_view name = {});
    /// The same for a clip of its own or any other.
    void PlayClip(std::shared_ptr<AnimationClip> wanted);
    /// Leaves the pose as it is.
    void Stop() { mPlaying = nullptr; }
    /// None while it plays nothing.
    const std::shared_ptr<AnimationClip>& playing() const { return mPlaying; }
    /// The one of `clips` of that name, or `clip` for none; nothing when there is no such clip.
    std::shared_ptr<AnimationState> GetState(std::string_view name = {});

private:
    void OnEnable() override;
    void Animate(float seconds) override;

    std::shared_ptr<AnimationClip> Find(std::string_view name) const;

    std::shared_ptr<AnimationClip> mPlaying;
    ClipMixer mMixer;
};

/// One clip of an animation component, to start, stop and wind.
class AnimationState {
public:
    static void Describe(TypeBuilder<AnimationState>& type);

    AnimationState(Ref<Animation> owner, std::shared_ptr<AnimationClip> clip) : clip(std::move(clip)), mOwner(owner) {}

    const std::shared_ptr<AnimationClip> clip;

    std::string name() const { return clip->name(); }
    float length() const { return clip->length(); }
    /// Whether the component plays this clip. Enabling it plays it from the start; disabling it stops it.
    bool enabled() const;
    void SetEnabled(bool enabled);
    /// Seconds into the clip while it plays, else 0.
    float time() const;
    void SetTime(float time);
    float normalizedTime() const { return length() > 0 ? time() / length() : 0; }
    /// The component's, which all its clips share.
    float speed() const;
    void SetSpeed(float speed);

private:
    Ref<Animation> mOwner;
};

}  // namespace Engine
