#pragma once

#include "engine/animation/animated.h"
#include "engine/animation/animator_controller.h"

namespace Engine {

/// `CullCompletely` stands still while none of the renderers at and below it is enabled.
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullCompletely = 2 };
enum class AnimatorRecorderMode { Offline, Playback, Record };
void Describe(TypeBuilder<AnimatorCullingMode>& type);
void Describe(TypeBuilder<AnimatorRecorderMode>& type);

struct AnimatorStateInfo {
    static void Describe(TypeBuilder<AnimatorStateInfo>& type);

    std::string name;
    /// Seconds since the state began, and that in lengths of its clip.
    float time = 0;
    float normalizedTime = 0;
    bool loop = false;
};

/// Plays one state of its controller on each layer. Each layer covers those before it by its weight; the first shows in
/// full whatever its weight. Disabling the animator pauses it, deactivating its object sends it back to the start.
/// A layer or a state that is not there is passed over.
class Animator final : public Animated {
public:
    static void Describe(TypeBuilder<Animator>& type);

    /// The CRC-32 of a state's name.
    static int StringToHash(std::string_view name);

    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    int layerCount() { return static_cast<int>(Layers().size()); }
    /// -1 for an unknown name.
    int GetLayerIndex(std::string_view name);
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);

    /// These show with the next step. Layer -1 is the first that has the state.
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void SetTrigger(std::string_view trigger);
    /// Back to the first states and the controller's weights.
    void Rebind();

    /// Moves on by `seconds` times its speed and poses, enabled or not. In playback it poses for `playbackTime`.
    void Step(float seconds);

    /// The recorder keeps each step, under a clock that starts at 0 and adds up their seconds. `StartRecording` drops
    /// the last recording, and needs a controller.
    void StartRecording();
    void StopRecording();
    /// Does nothing without a recording.
    void StartPlayback();
    void StopPlayback();
    AnimatorRecorderMode recorderMode() const { return mMode; }
    /// -1 without a recording.
    float recorderStartTime() const { return mRecording.empty() ? -1 : mRecording.front().time; }
    float recorderStopTime() const { return mRecording.empty() ? -1 : mRecording.back().time; }
    float playbackTime = 0;

private:
    struct Playhead {
        const AnimatorState* state = nullptr;
        float time = 0;
    };
    struct LayerPlay {
        const AnimatorLayer* layer = nullptr;
        float weight = 1;
        Playhead current;
        /// What `current` is fading in over, and the seconds of that which remain.
        Playhead previous;
        float fadeLeft = 0;

        void Enter(const AnimatorState& state, float time);
        void Advance(float seconds);
    };
    struct Recorded {
        float time;
        float speed;
        std::vector<LayerPlay> layers;
    };

    void OnDisable() override;
    void Animate(float seconds) override;

    /// First starts afresh if the controller has changed.
    std::vector<LayerPlay>& Layers();
    LayerPlay* FindLayer(int layer);
    void Recall();
    void Pose();

    /// Keeps alive what the playheads point at.
    std::shared_ptr<const AnimatorController::Layers> mSource;
    std::vector<LayerPlay> mLayers;
    ClipMixer mMixer;
    AnimatorRecorderMode mMode = AnimatorRecorderMode::Offline;
    std::vector<Recorded> mRecording;
};

}  // namespace Engine
