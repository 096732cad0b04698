#pragma once

#include "engine/animation/animated.h"
#include "engine/animation/animation_clip.h"

namespace Engine {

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
    /// Leaves the pose as it is.
    void Stop() { mPlaying = nullptr; }

private:
    void OnEnable() override;
    void Animate(float seconds) override;

    std::shared_ptr<AnimationClip> mPlaying;
    ClipMixer mMixer;
};

}  // namespace Engine
