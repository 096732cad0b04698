#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "sequencer/event.h"
#include "sequencer/track.h"
#include "sequencer/tween.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Mesh;
class ParticleSystem;
}  // namespace Engine

namespace Ravo {

/// Plays a clip on its track's audio source, with a chance, and hands the clip back when undone.
class FPlayAudioEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FPlayAudioEvent>& type);

    std::shared_ptr<Engine::AudioClip> AudioClip;
    std::string AudioPath;
    float RandomTrigger = 1;
    float Volume = 1;
    bool Loop = false;
    bool SpeedDeterminesPitch = true;

    std::optional<std::string> Text() const override;
    int GetMaxLength() const override;
    /// How far into its clip the event may start: the whole clip when looping, else what outlasts the event.
    int GetMaxStartOffset() const;
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnInit() override;
    void OnTrigger(float) override;
    void OnPause() override;
    void OnResume() override;
    void OnFinish() override;
    void OnStop() override;
    void OnDestroy() override;

private:
    void Release();

    Engine::Ref<Engine::AudioSource> mSource;
};

/// Tweens the volume of its actor's audio source; built from a file it has no tween and does nothing.
class FVolumeAudioEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FVolumeAudioEvent>& type);

    /// Only an author gives it a tween; files store none.
    std::shared_ptr<FTweenFloat> Tween;

protected:
    void OnInit() override;
    void OnTrigger(float seconds) override { OnUpdateEvent(seconds); }
    void OnUpdateEvent(float seconds) override { ApplyProperty(Progress(seconds)); }
    void OnFinish() override { ApplyProperty(1); }

private:
    void ApplyProperty(float t);

    Engine::Ref<Engine::AudioSource> mSource;
};

/// Tweens the listener's volume, from 0 to 1 unless told otherwise.
class FGlobalVolumeAudioEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FGlobalVolumeAudioEvent>& type);

    FTweenFloat Tween{0, 1};

    void SetDefaultValues() override { Tween = {0, 1}; }

protected:
    void OnTrigger(float seconds) override { OnUpdateEvent(seconds); }
    void OnUpdateEvent(float seconds) override { ApplyProperty(Progress(seconds)); }
    void OnFinish() override { ApplyProperty(1); }
    /// A sequence that goes while the volume is on its way ends the tween, rather than leaving the game quiet.
    void OnDestroy() override {
        if (HasTriggered() && !HasFinished()) ApplyProperty(1);
    }

private:
    void ApplyProperty(float t);
};

/// Holds particle events: they bind to a hook unless their file says otherwise.
class FParticleTrack final : public FTrack {
public:
    static void Describe(Engine::TypeBuilder<FParticleTrack>&) {}
};

/// Shows an effect from the provider under its actor for the length of the event, and hands it back when undone.
class FPlayParticleEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FPlayParticleEvent>& type);

    std::string PrefabPath;
    Engine::Ref<Engine::GameObject> InstanceObject;

    void Decode(const PEvent& message) override;
    PEvent Encode() const override;
    /// Hands the instance back.
    void Release();
    /// Restarts the animators under `root` and plays its animations.
    static void PlayAnimator(Engine::Ref<Engine::GameObject> root);

protected:
    void OnTrigger(float) override;
    /// The authoring tool's preview samples the particles at the event's time; the game lets them run.
    void OnUpdateEvent(float time) override;
    void OnFinish() override;
    void OnStop() override;
    void OnPause() override;
    void OnResume() override;
    void OnDestroy() override;

private:
    void RebuildInstance();

    Engine::Ref<Engine::ParticleSystem> mParticleSystem;
    /// The preview's last event time and the particles' own time then; -1 before the first sample.
    float mLastTime = -1;
    float mLastParticleTime = -1;
};

/// Leaves a frozen, rim-lit copy of its actor's skinned mesh that can fade out over the event.
class FGhostShadowEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FGhostShadowEvent>& type);

    static constexpr const char* kShader = "QX/Role/Xray";

    Engine::Color GhostColor{0, 0, 1, 1};
    float GhostIntensity = 1;
    bool AutoDisappear = true;
    Engine::Ref<Engine::GameObject> GhostObject;

    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnTrigger(float) override;
    void OnUpdateEvent(float time) override;
    void OnFinish() override { DestroyGhost(); }
    void OnStop() override { DestroyGhost(); }
    void OnDestroy() override { DestroyGhost(); }

private:
    void DestroyGhost();
};

}  // namespace Ravo
