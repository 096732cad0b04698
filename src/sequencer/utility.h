#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/behaviour.h"

namespace Engine {
class AnimationClip;
}

namespace Ravo {

class FSequence;

struct FUtility {
    static void Describe(Engine::TypeBuilder<FUtility>& type);

    static constexpr int RAVO_VERSION = 210;

    /// True for none; false for a clip marked not editable; otherwise whether it does not loop.
    static bool IsAnimationEditable(const Engine::AnimationClip* clip);
    /// Stretches the keys to a new length in seconds, snapping their times to thirtieths of a second.
    static void ResizeCurve(Engine::AnimationCurve& curve, float newLength);
};

/// Plays its sequences one after another.
class FSequencePlayer final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<FSequencePlayer>& type);

    std::vector<Engine::Ref<FSequence>> Sequences;
    bool initAllOnStart = true;
    bool playOnStart = true;
    int updateMode = 0;
    bool IsPlaying() const { return mCurrentSequence >= 0; }
    int CurrentSequence() const { return mCurrentSequence; }

    void InitAll();
    void Play(int index = 0);
    void Stop(bool reset);
    void CheckSequence();

private:
    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    int mCurrentSequence = -1;
};

}  // namespace Ravo
