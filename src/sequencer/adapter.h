#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/bytes.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "sequencer/sequence_asset.h"

namespace Engine {
class AnimationClip;
class AnimatorController;
class GameObject;
class Transform;
}  // namespace Engine

namespace Ravo {

class FEvent;
class FSequence;
class FSequenceBridge;
class PSequence;
class PSettings;

/// The providers, for scripts: the game's, the stand-by one, and their operations.
void Describe(Engine::TypeBuilder<ISequenceAsset>& type);
void Describe(Engine::TypeBuilder<DefaultSequenceAsset>& type);
void Describe(Engine::TypeBuilder<SequenceAsset>& type);

/// What all sequences share: the asset provider, the settings from "SETTINGS.dat", the hooks through which scripts
/// hear of events and sequences, the global audio factor, and the loading and building of sequences.
class FSequenceAdapter {
public:
    static void Describe(Engine::TypeBuilder<FSequenceAdapter>& type);

    static constexpr const char* SETTINGS_NAME = "SETTINGS";
    static constexpr const char* EXTENSION = ".dat";

    static inline float AudioVolumeScale = 1;
    static inline std::function<std::string(std::string)> OnAssetPathHook;
    static inline Engine::Event<Engine::Ref<FEvent>> OnEventTrigger;
    static inline Engine::Event<Engine::Ref<FEvent>> OnEventFinish;
    static inline Engine::Event<Engine::Ref<FSequence>> OnSequenceFinish;

    /// Installs the provider; none means "none yet".
    static void Construct(std::shared_ptr<ISequenceAsset> sequenceAsset);
    /// The installed provider, or a new `DefaultSequenceAsset` once none is.
    static ISequenceAsset& Provider();
    /// Read on first use, and again while reading fails.
    static const PSettings& Settings();
    static void SetSettings(const PSettings& settings);
    static std::string GetSettingsFileName();
    static int GetSortingOrderBase();
    static std::shared_ptr<PSettings> LoadSettings(const std::string& filePath);
    static std::shared_ptr<PSequence> LoadSequence(const std::string& name);

    static Engine::Ref<FSequence> CreateSequence(int id, Engine::Ref<Engine::GameObject> container,
                                                 Engine::Ref<FSequenceBridge> bridge, const std::string& name,
                                                 int repeatCount, bool autoDestroyWhenFinish);
    static Engine::Ref<FSequence> CreateSequence(int id, Engine::Ref<Engine::GameObject> container,
                                                 Engine::Ref<FSequenceBridge> bridge, const std::string& name,
                                                 const PSequence& pSequence, int repeatCount,
                                                 bool autoDestroyWhenFinish);
    /// On a new child of `parent` with a binding registry of its own.
    static Engine::Ref<FSequence> CreateSequence(int id, Engine::Ref<Engine::Transform> parent, const std::string& name,
                                                 int repeatCount, bool autoDestroyWhenFinish);
    static Engine::Ref<FSequence> CreateSequence(int id, Engine::Ref<Engine::Transform> parent, const std::string& name,
                                                 const PSequence& pSequence, int repeatCount,
                                                 bool autoDestroyWhenFinish);

    /// Gives each animation event without a clip the clip of its name from its actor's animator; says which cannot.
    static void FillSequenceDependence(Engine::Ref<FSequence> sequence);
    static std::shared_ptr<Engine::AnimationClip> LoadAnimationClipInAnimationController(
        const std::string& clipName, const std::shared_ptr<Engine::AnimatorController>& controller);

    static Engine::Ref<Engine::GameObject> LoadAnimation(const std::string& path);
    static Engine::Ref<Engine::GameObject> LoadEffect(const std::string& path);
    static std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string& path);
    static void RecycleObject(Engine::Ref<Engine::Object> instance);
    static void RecycleAll();

    /// Authoring checks, which do nothing while the game runs. The first is false, with the reason, for the first
    /// track bound past the tenth hook or the first event that names no clip, effect or sound.
    static bool VerifySequenceValidationInEditor(const PSequence& sequence, std::string& reason);
    /// Cuts the parent paths of set-parent events down to their last name; true when any changed.
    static bool ReplaceSequenceBonePath(PSequence& sequence);

    /// Waits 0.2 seconds and ends; it changes nothing.
    static Engine::Routine RestoreHitTarget();

    static void HandleEventTrigger(Engine::Ref<FEvent> event);
    static void HandleEventFinish(Engine::Ref<FEvent> event);
    /// Runs when the program shuts down: forgets the provider and the hooks; the settings and the audio factor stay.
    static void OnApplicationQuit();

private:
    /// The first use of the class has it hear of the program's shutdown.
    static void ListenForQuit();
    static void AutoDestroy(Engine::Ref<FSequence> sequence);
    /// The build of a sequence on its container, from its registry to the renumbering of its parts.
    static void Build(Engine::Ref<FSequence> sequence, int id, Engine::Ref<FSequenceBridge> bridge,
                      const PSequence& pSequence, int repeatCount, bool autoDestroyWhenFinish);

    static inline std::shared_ptr<ISequenceAsset> sProvider;
    static inline std::shared_ptr<PSettings> sSettings;
};

}  // namespace Ravo
