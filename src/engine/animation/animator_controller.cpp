/*
 * Describes the controller, its layers and their states as stored data, and gathers the clips that
 * they use.
 */
#include "engine/animation/animator_controller.h"

namespace Engine {

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
    type.Constructor<>()
        .Field("name", &AnimatorState::name, Stored)
        .Field("clip", &AnimatorState::clip, Stored)
        .Field("speed", &AnimatorState::speed, Stored)
        .Field("next", &AnimatorState::next, Stored)
        .Field("trigger", &AnimatorState::trigger, Stored)
        .Field("fadeTime", &AnimatorState::fadeTime, Stored);
}

void AnimatorLayer::Describe(TypeBuilder<AnimatorLayer>& type) {
    type.Constructor<>()
        .Field("name", &AnimatorLayer::name, Stored)
        .Field("weight", &AnimatorLayer::weight, Stored)
        .Field("states", &AnimatorLayer::states, Stored);
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    // Returns a copy, so editing the result changes nothing until it is given to `SetLayers`. That
    // puts a new list in place, and a new address is how an animator notices the change.
    const auto layers = [](AnimatorController& self) { return *self.mLayers; };
    type.Constructor<>()
        .Property("layers", layers, &AnimatorController::SetLayers, Stored)
        .Property("animationClips", &AnimatorController::animationClips);
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const AnimatorLayer& layer : *mLayers) {
        for (const AnimatorState& state : layer.states) {
            if (!state.clip) continue;
            // The clip is shared, so the name shows wherever it is used. An unnamed clip in two
            // states takes the name of the first, and is listed twice.
            if (state.clip->name().empty()) state.clip->SetName(state.name);
            clips.push_back(state.clip);
        }
    }
    return clips;
}

}  // namespace Engine
