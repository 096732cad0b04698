/*
 * Turns stored sequence messages into live sequences and is the static meeting point between them,
 * the asset provider and outside listeners. A provider, set through `Construct` or made by default
 * on first need, supplies the bytes; these are parsed, and the `CreateSequence` overloads all end
 * in `Build`, which decodes them into a scene object. A sequence may then tear itself down when it
 * finishes. The provider, settings and callbacks are shared by all sequences, and the provider and
 * callbacks are dropped at shutdown. Two further functions check and rewrite messages outside play
 * mode only.
 */
#include "sequencer/adapter.h"

#include <stdexcept>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/content/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifetime.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/event.h"
#include "sequencer/events/animation_events.h"
#include "sequencer/proto_helper.h"
#include "sequencer/sequence.h"
#include "sequencer/track.h"

namespace Ravo {

using namespace Engine;

void FSequenceAdapter::Describe(TypeBuilder<FSequenceAdapter>& type) {
    using T = FSequenceAdapter;
    using Container = Ref<GameObject>;
    using Message = const PSequence&;
    // The four "CreateSequence" entries share one name, so `Overload` picks each by its parameter
    // list. The unary plus turns a lambda without captures into a plain function pointer.
    type.Constructor<>()
        .StaticProperty(
            "SETTINGS_NAME", +[] { return std::string(SETTINGS_NAME); })
        .StaticProperty(
            "EXTENSION", +[] { return std::string(EXTENSION); })
        .StaticField("AudioVolumeScale", &AudioVolumeScale)
        .StaticField("OnAssetPathHook", &OnAssetPathHook)
        .StaticField("OnEventTrigger", &OnEventTrigger)
        .StaticField("OnEventFinish", &OnEventFinish)
        .StaticField("OnSequenceFinish", &OnSequenceFinish)
        .Static("Construct", &T::Construct)
        .StaticProperty("Settings", &T::Settings, &T::SetSettings)
        .Static("GetSettingsFileName", &T::GetSettingsFileName)
        .Static("GetSortingOrderBase", &T::GetSortingOrderBase)
        .Static("LoadSettings", &T::LoadSettings)
        .Static("LoadSequence", &T::LoadSequence)
        .Static("CreateSequence",
                Overload<int, Container, Ref<FSequenceBridge>, const std::string&, int, bool>(&T::CreateSequence))
        .Static(
            "CreateSequence",
            Overload<int, Container, Ref<FSequenceBridge>, const std::string&, Message, int, bool>(&T::CreateSequence))
        .Static("CreateSequence", Overload<int, Ref<Transform>, const std::string&, int, bool>(&T::CreateSequence))
        .Static("CreateSequence",
                Overload<int, Ref<Transform>, const std::string&, Message, int, bool>(&T::CreateSequence))
        .Static("VerifySequenceValidationInEditor", &T::VerifySequenceValidationInEditor)
        .Static("ReplaceSequenceBonePath", &T::ReplaceSequenceBonePath)
        .Static("FillSequenceDependence", &T::FillSequenceDependence)
        .Static("LoadAnimationClipInAnimationController", &T::LoadAnimationClipInAnimationController)
        .Static("LoadEffect", &T::LoadEffect)
        .Static("LoadAnimation", &T::LoadAnimation)
        .Static("LoadAudioClip", &T::LoadAudioClip)
        .Static("RecycleObject", &T::RecycleObject)
        .Static("RecycleAll", &T::RecycleAll)
        .Static("RestoreHitTarget", &T::RestoreHitTarget)
        .Static("HandleEventTrigger", &T::HandleEventTrigger)
        .Static("HandleEventFinish", &T::HandleEventFinish);
}

void Describe(TypeBuilder<ISequenceAsset>& type) {
    using T = ISequenceAsset;
    type.Method("GetBytes", &T::GetBytes)
        .Method("LoadAnimation", &T::LoadAnimation)
        .Method("LoadEffect", &T::LoadEffect)
        .Method("LoadAudioClip", &T::LoadAudioClip)
        .Method("RecycleObject", &T::RecycleObject)
        .Method("RecycleAll", &T::RecycleAll);
}

void Describe(TypeBuilder<DefaultSequenceAsset>& type) {
    type.Base<ISequenceAsset>().Constructor<>();
}

void Describe(TypeBuilder<SequenceAsset>& type) {
    type.Base<ISequenceAsset>().Constructor<>();
}

// The static local is initialised once, so the shutdown handler is added a single time however
// often this is called. The functions that set or lazily make shared state call it first, so there
// is no separate start-up step to forget.
void FSequenceAdapter::ListenForQuit() {
    static const bool listening = [] {
        FrameLoop::At(Stage::Shutdown).Add([] { OnApplicationQuit(); });
        return true;
    }();
    (void)listening;
}

// Replaces the provider for every later load. Passing null makes the next `Provider` call fall
// back to the default one.
void FSequenceAdapter::Construct(std::shared_ptr<ISequenceAsset> sequenceAsset) {
    ListenForQuit();
    sProvider = std::move(sequenceAsset);
}

// The reference is good only until `Construct` replaces the provider or shutdown drops it, so
// fetch it anew for each use instead of keeping it.
ISequenceAsset& FSequenceAdapter::Provider() {
    ListenForQuit();
    if (!sProvider) sProvider = std::make_shared<DefaultSequenceAsset>();
    return *sProvider;
}

namespace {

// Fetches the bytes from the current provider and parses them as the wanted message. A file the
// provider lacks is an exception, so callers of the load functions never get a null result.
template <class Message>
std::shared_ptr<Message> ReadFile(const std::string& fileName) {
    const auto bytes = FSequenceAdapter::Provider().GetBytes(fileName);
    if (!bytes) throw std::invalid_argument("no file " + fileName);
    return std::make_shared<Message>(ReadMessage<Message>(*bytes, fileName));
}

}  // namespace

// Reads the file on first use and serves the cached message from then on. If the load throws,
// nothing is cached and the next call tries again. A later `SetSettings` may end the life of the
// returned reference.
const PSettings& FSequenceAdapter::Settings() {
    ListenForQuit();
    if (!sSettings) sSettings = LoadSettings(GetSettingsFileName());
    return *sSettings;
}

void FSequenceAdapter::SetSettings(const PSettings& settings) {
    ListenForQuit();
    // Stores a copy, so changes the caller makes to its own message afterwards have no effect
    // here.
    sSettings = std::make_shared<PSettings>(settings);
}

std::string FSequenceAdapter::GetSettingsFileName() {
    return std::string(SETTINGS_NAME) + EXTENSION;
}

int FSequenceAdapter::GetSortingOrderBase() {
    return Settings().sorting_order_base();
}

// Reads the file afresh and leaves the cached settings alone; only `Settings` and `SetSettings`
// change those.
std::shared_ptr<PSettings> FSequenceAdapter::LoadSettings(const std::string& filePath) {
    return ReadFile<PSettings>(filePath);
}

std::shared_ptr<PSequence> FSequenceAdapter::LoadSequence(const std::string& name) {
    // The extension is added here, so callers pass the bare name.
    return ReadFile<PSequence>(name + EXTENSION);
}

Ref<FSequence> FSequenceAdapter::CreateSequence(int id, Ref<GameObject> container, Ref<FSequenceBridge> bridge,
                                                const std::string& name, int repeatCount, bool autoDestroyWhenFinish) {
    // The local share keeps the message alive while the overload below works on a reference to it.
    const auto message = LoadSequence(name);
    return CreateSequence(id, container, bridge, name, *message, repeatCount, autoDestroyWhenFinish);
}

// The overload that the others end in. It ignores the name, as the message is already loaded, and
// either returns a fully built sequence or throws and leaves none behind. The container belongs to
// the caller and is not destroyed here on failure.
Ref<FSequence> FSequenceAdapter::CreateSequence(int id, Ref<GameObject> container, Ref<FSequenceBridge> bridge,
                                                const std::string&, const PSequence& pSequence, int repeatCount,
                                                bool autoDestroyWhenFinish) {
    if (!container) throw std::invalid_argument("a sequence needs a scene object to live on");
    auto sequence = FSequence::CreateSequence(container, false);
    try {
        Build(sequence, id, bridge, pSequence, repeatCount, autoDestroyWhenFinish);
    } catch (const std::exception&) {
        // Nothing of a failed build stays: the sequence goes with its content and what was decoded into it.
        if (const auto content = sequence->Content()) DestroyImmediate(content->gameObject());
        DestroyImmediate(sequence);
        throw;
    }
    return sequence;
}

// Sets a bare sequence up step by step. The bridge comes before decoding, the repeat timelines
// after it, and the clips are filled in once the timelines are there. An exception at any step is
// left to the caller, which discards the half-built sequence.
void FSequenceAdapter::Build(Ref<FSequence> sequence, int id, Ref<FSequenceBridge> bridge, const PSequence& pSequence,
                             int repeatCount, bool autoDestroyWhenFinish) {
    sequence->SetSequeneceBridge(bridge);
    if (bridge) bridge->RefreshBinding(GetSortingOrderBase());
    sequence->Id = id;
    // Looks up a template by sequence name and offers only its first timeline; a template without
    // timelines yields null.
    const auto templateTimeline = [](const std::string& templateName) -> std::shared_ptr<PTimeline> {
        const auto source = LoadSequence(templateName);
        if (source->timelines_size() == 0) return nullptr;
        // Copied, because the loaded template is released when the lambda returns.
        return std::make_shared<PTimeline>(source->timelines(0));
    };
    // Decoding and the repeat step both work from this substituted message, so they agree on the
    // timelines; the caller's message stays as it was.
    const PSequence substituted = FProtoHelper::GetSequenceWithTemplateOverrideChecked(pSequence, templateTimeline);
    sequence->Decode(substituted);
    sequence->repeatCount = repeatCount;
    FProtoHelper::CheckAndGenerateSequenceRepeatTimeline(sequence, substituted, repeatCount);
    // Comes after the repeat step, so that timelines it adds get their clips too.
    FillSequenceDependence(sequence);
    if (autoDestroyWhenFinish) sequence->RuntimeFinishCallback = &AutoDestroy;
    sequence->UpdateTimelineIds(true);
}

Ref<FSequence> FSequenceAdapter::CreateSequence(int id, Ref<Transform> parent, const std::string& name, int repeatCount,
                                                bool autoDestroyWhenFinish) {
    const auto message = LoadSequence(name);
    return CreateSequence(id, parent, name, *message, repeatCount, autoDestroyWhenFinish);
}

// Makes a container of its own below `parent`, named after the sequence and placed at the parent's
// origin, then adds a bridge and hands both to the overload that takes a container.
Ref<FSequence> FSequenceAdapter::CreateSequence(int id, Ref<Transform> parent, const std::string& name,
                                                const PSequence& pSequence, int repeatCount,
                                                bool autoDestroyWhenFinish) {
    auto container = GameObject::New(name);
    container->transform()->SetParent(parent, false);
    container->transform()->SetLocalPosition(Vector3(0));
    container->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    // Declared outside the callback, which fills it by reference, so that the result can be
    // returned.
    Ref<FSequence> sequence;
    BuildOrDiscard(container, [&] {
        auto bridge = container->AddComponent<FSequenceBridge>();
        sequence = CreateSequence(id, container, bridge, name, pSequence, repeatCount, autoDestroyWhenFinish);
    });
    return sequence;
}

// Gives each animation event that still lacks a clip the one its owner's animator knows under that
// name. An event that cannot be resolved is logged and skipped, so one bad entry does not keep the
// others from being filled. Calling it again is harmless to clips already set.
void FSequenceAdapter::FillSequenceDependence(Ref<FSequence> sequence) {
    // Outside play mode nothing is looked up.
    if (!Application::isPlaying || !sequence) return;
    const std::string& name = sequence->FileName();
    for (const auto& timeline : sequence->Timelines()) {
        if (!timeline) continue;
        for (const auto& track : timeline->Tracks()) {
            if (!track) continue;
            for (const auto& each : track->Events()) {
                const auto event = each.As<FPlayAnimationEvent>();
                // Skips events of other kinds and those that already have a clip.
                if (!event || event->AnimationClip) continue;
                // The path is only tested for being empty; the search below goes by `ClipName`.
                if (event->EditorAnimationClipPath.empty()) {
                    Log::Error(
                        "ERROR ON:FSequenceAdapter:FillSequenceDependence() "
                        "fPlayAnimationEvent.EditorAnimationClipPath "
                        "is EMPTY, sequenceName:{0}",
                        name);
                    continue;
                }
                const auto owner = track->Owner();
                if (!owner) {
                    Log::Error(
                        "ERROR ON:FSequenceAdapter:FillSequenceDependence() owner is EMPTY, sequenceName:{0} "
                        "trackBinding:{1}",
                        name, track->BindingName());
                    continue;
                }
                const auto animator = owner->GetComponentInChildren<Animator>(true);
                if (!animator) {
                    Log::Error(
                        "ERROR ON:FSequenceAdapter:FillSequenceDependence() animator is EMPTY, sequenceName:{0} "
                        "ownername:{1}",
                        name, owner->gameObject()->name());
                    continue;
                }
                event->AnimationClip =
                    LoadAnimationClipInAnimationController(event->ClipName, animator->runtimeAnimatorController);
                if (!event->AnimationClip)
                    Log::Error(
                        "ERROR ON:FSequenceAdapter:FillSequenceDependence() fPlayAnimationEvent.AnimationClip is "
                        "EMPTY, sequenceName:{0} clipName:{1}",
                        name, event->ClipName);
            }
        }
    }
}

// Compares names exactly and returns the first match, so of two clips with the same name the
// earlier in the controller's list wins. None without a controller or a match.
std::shared_ptr<AnimationClip> FSequenceAdapter::LoadAnimationClipInAnimationController(
    const std::string& clipName, const std::shared_ptr<AnimatorController>& controller) {
    if (!controller) return nullptr;
    for (const auto& clip : controller->animationClips())
        if (clip && clip->name() == clipName) return clip;
    return nullptr;
}

// The finish callback that `Build` installs on request. The order matters: the sequence is stopped
// first, listeners then hear of it while its bridge and scene object are still there, and only
// after that are the bindings cleared and the object destroyed.
void FSequenceAdapter::AutoDestroy(Ref<FSequence> sequence) {
    // A looping sequence goes on for ever; only one that stops at its end is done with.
    if (!sequence || sequence->loop) return;
    sequence->Stop();
    OnSequenceFinish.ForEach([&](const auto& listener) {
        // Each listener is guarded on its own, so an exception from one keeps neither the next
        // from being told nor the clean-up below from running.
        try {
            listener.call(sequence);
        } catch (const std::exception&) {
        }
    });
    if (const auto bridge = sequence->SequeneceBridge()) bridge->Clear();
    Destroy(sequence->gameObject());
}

// Like the loads and recycling calls below, this asks whichever provider is current at the moment
// of the call, so objects loaded before a change of provider are recycled through the new one.
Ref<GameObject> FSequenceAdapter::LoadAnimation(const std::string& path) {
    return Provider().LoadAnimation(path);
}

Ref<GameObject> FSequenceAdapter::LoadEffect(const std::string& path) {
    return Provider().LoadEffect(path);
}

std::shared_ptr<AudioClip> FSequenceAdapter::LoadAudioClip(const std::string& path) {
    return Provider().LoadAudioClip(path);
}

void FSequenceAdapter::RecycleObject(Ref<Object> instance) {
    Provider().RecycleObject(instance);
}

void FSequenceAdapter::RecycleAll() {
    Provider().RecycleAll();
}

// Walks timelines, tracks and events in order and stops at the first problem, which it describes
// in `reason`. On success `reason` is empty, since it is cleared at the start. In play mode every
// sequence passes unchecked.
bool FSequenceAdapter::VerifySequenceValidationInEditor(const PSequence& sequence, std::string& reason) {
    reason.clear();
    if (Application::isPlaying) return true;
    const std::string& name = sequence.file_name();
    for (int i = 0; i < sequence.timelines_size(); ++i) {
        const PTimeline& timeline = sequence.timelines(i);
        for (int j = 0; j < timeline.tracks_size(); ++j) {
            const PTrack& track = timeline.tracks(j);
            // HOOK_10 itself is refused as well as the values after it. A track's binding is
            // tested before its events, so it is reported first.
            if (track.relative_binding() >= PRelativeBinding::HOOK_10) {
                reason = fmt::format(
                    "ERROR:SequenceName:{0} TrackName:{1}'s relative_binding is bigger than PRelativeBinding.HOOK_10! "
                    "TimelineIndex:{2} TrackIndex:{3} track.relative_binding:{4}",
                    name, track.name(), i, j, PRelativeBinding_Name(track.relative_binding()));
                return false;
            }
            for (int k = 0; k < track.events_size(); ++k) {
                const PEvent& event = track.events(k);
                // Stays null unless the event is of one of the three kinds below and its asset
                // name is empty; other kinds pass.
                const char* missing = nullptr;
                if (event.has_animation_event()) {
                    if (event.animation_event().editor_animation_clip_name().empty())
                        missing = "PlayAnimationEvent's editor_animation_clip_name";
                } else if (event.has_play_particle_event()) {
                    if (event.play_particle_event().prefab_path().empty()) missing = "PlayParticleEvent's prefab_path";
                } else if (event.has_play_audio_event()) {
                    if (event.play_audio_event().audio_path().empty()) missing = "PlayAudioEvent's audio_path";
                }
                if (missing) {
                    // An empty audio path in event 2 of track 0 in timeline 1 is reported with
                    // TimelineIndex:1, TrackIndex:0 and EventIndex2; all three count from 0.
                    reason = fmt::format(
                        "ERROR:{0} is EMPTY! SequenceName:{1} TimelineIndex:{2} TrackIndex:{3} EventIndex{4}", missing,
                        name, i, j, k);
                    return false;
                }
            }
        }
    }
    return true;
}

// Shortens the parent path of each set-parent event to its last part, changing the message in
// place. Does nothing in play mode. The result is true once an event with a path was met, even if
// that path had no slash and stays the same.
bool FSequenceAdapter::ReplaceSequenceBonePath(PSequence& sequence) {
    if (Application::isPlaying) return false;
    bool replaced = false;
    for (PTimeline& timeline : *sequence.mutable_timelines())
        for (PTrack& track : *timeline.mutable_tracks())
            for (PEvent& event : *track.mutable_events()) {
                if (!event.has_gameobject_setparent_event()) continue;
                auto& payload = *event.mutable_gameobject_setparent_event();
                // A copy, because the setter below overwrites the field and the log line still
                // needs the old text.
                const std::string path = payload.binding_in_parent_path();
                if (path.empty()) continue;
                const size_t slash = path.find_last_of('/');
                // "Root/Spine/Hand" has its last slash at 10, so the text from 11 on, "Hand", is
                // kept.
                payload.set_binding_in_parent_path(slash == std::string::npos ? path : path.substr(slash + 1));
                Log::Info("Sequence:{0} Replace({1})to({2})", sequence.file_name(), path,
                          payload.binding_in_parent_path());
                replaced = true;
            }
    return replaced;
}

Routine FSequenceAdapter::RestoreHitTarget() {
    co_yield WaitSeconds(0.2f);
}

void FSequenceAdapter::HandleEventTrigger(Ref<FEvent> event) {
    OnEventTrigger(event);
}

void FSequenceAdapter::HandleEventFinish(Ref<FEvent> event) {
    OnEventFinish(event);
}

// Runs in the shutdown stage and releases the provider and the callbacks, so that what they hold
// does not live on in static members. A `Provider` call after this would make a new default one.
void FSequenceAdapter::OnApplicationQuit() {
    sProvider = nullptr;
    OnAssetPathHook = nullptr;
    OnEventTrigger = nullptr;
    OnEventFinish = nullptr;
    OnSequenceFinish = nullptr;
}

}  // namespace Ravo
