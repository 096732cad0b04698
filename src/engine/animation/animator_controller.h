#pragma once

#include "engine/animation/animation_clip.h"

namespace Engine {

struct AnimatorState {
    static void Describe(TypeBuilder<AnimatorState>& type);

    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    /// The state that follows when the clip has played once; none when empty.
    std::string next;
    /// The trigger that enters it from any state; none when empty.
    std::string trigger;
    /// Seconds that it takes to fade in, when it follows another or is triggered.
    float fadeTime = 0;
};

/// It starts in its first state.
struct AnimatorLayer {
    static void Describe(TypeBuilder<AnimatorLayer>& type);

    std::string name;
    float weight = 1;
    std::vector<AnimatorState> states;
};

/// What an animator can play. In a file:
///
///   {"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "address", "fadeTime": 0.2},
///                                           {"name": "Cast", "clip": "address", "next": "Idle"}]}]}
class AnimatorController final : public Asset {
public:
    static void Describe(TypeBuilder<AnimatorController>& type);

    using Layers = std::vector<AnimatorLayer>;

    /// A list is never changed, only replaced.
    const std::shared_ptr<const Layers>& layers() const { return mLayers; }
    void SetLayers(Layers layers) { mLayers = std::make_shared<Layers>(std::move(layers)); }

    /// Those of its states, in order. A clip without a name is given that of its state.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

private:
    std::shared_ptr<const Layers> mLayers = std::make_shared<Layers>();
};

}  // namespace Engine
