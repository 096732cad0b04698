/*
 * Plays sounds, drives volumes, runs particle effects and leaves afterimages of a skinned mesh
 * while a sequence plays. Clips and effect instances can be loaded by path through
 * FSequenceAdapter, only while the application is playing, and Release hands them back and clears
 * the pointer. Outside play the audio and particle events keep what they hold when stopped,
 * because nothing would load it again there. Particles run by themselves in play, but are
 * simulated to the event's time by OnUpdateEvent outside it. An afterimage is built by its event
 * on trigger, faded on update and removed by DestroyGhost.
 */
#include "sequencer/events/media_events.h"

#include <climits>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/content/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifetime.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/easing.h"
#include "sequencer/proto_helper.h"
#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;

// Audio

void FPlayAudioEvent::Describe(TypeBuilder<FPlayAudioEvent>& type) {
    using T = FPlayAudioEvent;
    type.Field("AudioClip", &T::AudioClip, Stored)
        .Field("AudioPath", &T::AudioPath, Stored)
        .Field("RandomTrigger", &T::RandomTrigger, Stored)
        .Field("Volume", &T::Volume, Stored)
        .Field("Loop", &T::Loop, Stored)
        .Field("SpeedDeterminesPitch", &T::SpeedDeterminesPitch, Stored)
        .Method("GetMaxStartOffset", &T::GetMaxStartOffset);
}

std::optional<std::string> FPlayAudioEvent::Text() const {
    // The path stands in as long as no clip is loaded.
    return AudioClip ? AudioClip->name() : AudioPath;
}

int FPlayAudioEvent::GetMaxLength() const {
    if (Loop || !AudioClip) return INT_MAX;
    const auto sequence = Sequence();
    const float rate = sequence ? static_cast<float>(sequence->FrameRate()) : FSequence::DEFAULT_FRAMES_PER_SECOND;
    // Rounds to the nearest frame: a clip of 1.5 s at 30 frames per second allows 45 frames.
    // Looping events and those without a clip have no limit.
    return ToInt(std::nearbyint(AudioClip->length() * rate));
}

int FPlayAudioEvent::GetMaxStartOffset() const {
    if (!AudioClip) return 0;
    const auto sequence = Sequence();
    const float rate = sequence ? static_cast<float>(sequence->FrameRate()) : FSequence::DEFAULT_FRAMES_PER_SECOND;
    const int frames = ToInt(std::nearbyint(AudioClip->length() * rate));
    // A clip of 45 frames under an event of 30 leaves 15 frames to skip at the start; a looping
    // clip may start anywhere in its 45. The result stays at 0 or above as long as the event
    // respects GetMaxLength.
    return Loop ? frames : frames - Length();
}

void FPlayAudioEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.play_audio_event();
    AudioPath = payload.audio_path();
    Volume = payload.volume();
    Loop = payload.loop();
    RandomTrigger = payload.random_trigger();
}

PEvent FPlayAudioEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_play_audio_event();
    payload.set_audio_path(AudioPath);
    payload.set_volume(Volume);
    payload.set_loop(Loop);
    payload.set_random_trigger(RandomTrigger);
    return message;
}

void FPlayAudioEvent::OnInit() {
    const auto track = Track();
    if (!track) return;
    // The source sits on the track's own object, so the audio events of a track share it. That is
    // why OnTrigger sets volume, loop and clip anew each time.
    mSource = track->gameObject()->GetOrAddComponent<AudioSource>();
    if (Application::isPlaying && !AudioClip && !AudioPath.empty())
        AudioClip = FSequenceAdapter::LoadAudioClip(AudioPath);
}

void FPlayAudioEvent::OnTrigger(float) {
    if (!AudioClip || !mSource) return;
    // RandomTrigger is the chance of playing: at 0.25 about one trigger in four gets through. At 1
    // or more no random number is drawn.
    if (RandomTrigger < 1 && Random::value() > RandomTrigger) return;
    mSource->volume = Volume * FSequenceAdapter::AudioVolumeScale;
    mSource->loop = Loop;
    mSource->SetClip(AudioClip);
    if (SpeedDeterminesPitch)
        if (const auto sequence = Sequence()) mSource->pitch = sequence->Speed() * Time::timeScale();
    mSource->Play();
}

void FPlayAudioEvent::OnPause() {
    if (mSource) mSource->Pause();
}

void FPlayAudioEvent::OnResume() {
    if (mSource) mSource->Play();
}

void FPlayAudioEvent::OnFinish() {
    if (mSource) mSource->Stop();
}

void FPlayAudioEvent::OnStop() {
    if (mSource) {
        mSource->Stop();
        // The source lets go of the clip before Release hands it back, so it does not keep a
        // recycled clip.
        mSource->SetClip(nullptr);
    }
    if (Application::isPlaying) Release();
}

void FPlayAudioEvent::OnDestroy() {
    Release();
}

void FPlayAudioEvent::Release() {
    // Makes repeated calls harmless, as when OnDestroy follows an OnStop that has already released
    // the clip.
    if (!AudioClip) return;
    FSequenceAdapter::RecycleObject(AudioClip);
    AudioClip = nullptr;
}

void FVolumeAudioEvent::Describe(TypeBuilder<FVolumeAudioEvent>& type) {
    using T = FVolumeAudioEvent;
    type.Field("Tween", &T::Tween, Stored).Property("HasTween", [](const T& event) { return event.Tween != nullptr; });
}

void FVolumeAudioEvent::OnInit() {
    const auto owner = Owner();
    // Unlike FPlayAudioEvent, this uses the owner's source and adds none, so without one the tween
    // has no effect.
    mSource = owner ? owner->GetComponent<AudioSource>() : nullptr;
}

void FVolumeAudioEvent::ApplyProperty(float t) {
    if (mSource && Tween) mSource->volume = Tween->GetValue(t);
}

void FGlobalVolumeAudioEvent::Describe(TypeBuilder<FGlobalVolumeAudioEvent>& type) {
    using T = FGlobalVolumeAudioEvent;
    DescribeHeldTween<&T::Tween>(type);
}

void FGlobalVolumeAudioEvent::ApplyProperty(float t) {
    // Sets the listener's volume rather than one source's, so the event needs no owner and affects
    // the sound as a whole.
    AudioListener::volume = Tween.GetValue(t);
}

// Particles

void FPlayParticleEvent::Describe(TypeBuilder<FPlayParticleEvent>& type) {
    using T = FPlayParticleEvent;
    type.Field("PrefabPath", &T::PrefabPath, Stored)
        .Property("InstanceObject", [](const T& event) { return event.InstanceObject; })
        .Method("Release", &T::Release);
}

void FPlayParticleEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    PrefabPath = message.play_particle_event().prefab_path();
}

PEvent FPlayParticleEvent::Encode() const {
    auto message = FEvent::Encode();
    message.mutable_play_particle_event()->set_prefab_path(PrefabPath);
    return message;
}

void FPlayParticleEvent::PlayAnimator(Ref<GameObject> root) {
    if (!root) return;
    for (const auto& animator : root->GetComponentsInChildren<Animator>(true)) {
        // Animators are restarted by switching them off and on, while Animation components are
        // simply told to play. Inactive children are included in both searches.
        animator->SetEnabled(false);
        animator->SetEnabled(true);
    }
    for (const auto& animation : root->GetComponentsInChildren<Animation>(true)) animation->Play();
}

void FPlayParticleEvent::RebuildInstance() {
    // An instance still held is reused, so a repeated trigger does not load a second one.
    if (Application::isPlaying && !InstanceObject && !PrefabPath.empty())
        InstanceObject = FSequenceAdapter::LoadEffect(PrefabPath);
    if (!InstanceObject) return;
    const auto owner = Owner();
    if (!owner) return;
    // Passing false keeps the instance's local placement, so it takes its position from the owner
    // instead of staying where it was in the world.
    InstanceObject->transform()->SetParent(owner, false);
    // A search that finds nothing keeps the particle system already known.
    if (const auto found = owner->GetComponentInChildren<ParticleSystem>()) mParticleSystem = found;
}

void FPlayParticleEvent::OnTrigger(float) {
    RebuildInstance();
    if (!InstanceObject) return;
    InstanceObject->SetActive(true);
    if (mParticleSystem) mParticleSystem->Play(true);
    if (Application::isPlaying) PlayAnimator(InstanceObject);
    // Marks that nothing has been simulated since the trigger, so the next update outside play
    // starts the effect afresh.
    mLastTime = -1;
}

void FPlayParticleEvent::OnUpdateEvent(float time) {
    if (Application::isPlaying || !mParticleSystem || !mParticleSystem->gameObject()->activeInHierarchy()) return;
    if (mLastTime != -1 && Approximately(mLastTime, time)) return;
    ParticleSystem& particles = *mParticleSystem;
    const float halfStep = Time::fixedDeltaTime() / 2;
    const float duration = particles.duration;
    // Stepping on from the last state is possible only when time has moved forward by no more than
    // one duration and the particle system still stands where this event left it. A jump back, a
    // long skip or a change from elsewhere fails the test and leads to the full restart below.
    const bool onwards = time >= mLastTime && time >= halfStep && time - mLastTime <= duration && mLastTime != -1 &&
                         Approximately(particles.time(), mLastParticleTime);
    if (onwards) {
        float step = std::fmod(time, duration) - particles.time();
        // The effect has wrapped round. With duration 2, going from 1.9 to 2.1 gives fmod 0.1
        // minus 1.9 = -1.8, so the elapsed 0.2 is used instead. Without a wrap, 1.0 to 1.1 gives
        // 0.1 directly.
        if (step < -halfStep) step = time - mLastTime;
        particles.Simulate(step, true, false);
    } else {
        // Resets the effect to its start, then runs it up to the wanted time in one go without a
        // further restart.
        particles.Simulate(0, true, true);
        particles.Simulate(time, true, false);
    }
    mLastTime = time;
    mLastParticleTime = particles.time();
}

void FPlayParticleEvent::OnFinish() {
    if (mParticleSystem) mParticleSystem->Stop(true);
    // The instance is hidden but kept, so a later trigger can show it again without loading.
    if (InstanceObject) InstanceObject->SetActive(false);
}

void FPlayParticleEvent::OnStop() {
    if (mParticleSystem) {
        mParticleSystem->Stop(true);
        // Stop ends emission only; Clear also removes the particles still alive.
        mParticleSystem->Clear(true);
    }
    if (!Application::isPlaying) return;
    // Dropped before Release, since the particle system may belong to the instance that is handed
    // back.
    mParticleSystem = nullptr;
    Release();
}

void FPlayParticleEvent::OnPause() {
    if (mParticleSystem) mParticleSystem->Pause(true);
}

void FPlayParticleEvent::OnResume() {
    const auto sequence = Sequence();
    // Particles resume only in forward playback; when the sequence runs backwards they stay
    // paused.
    if (mParticleSystem && sequence && sequence->IsPlayingForward()) mParticleSystem->Play(true);
}

void FPlayParticleEvent::OnDestroy() {
    mParticleSystem = nullptr;
    // An instance that the event still holds goes back to the pool, not down with the sequence.
    Release();
}

void FPlayParticleEvent::Release() {
    if (!InstanceObject) return;
    FSequenceAdapter::RecycleObject(InstanceObject);
    InstanceObject = nullptr;
}

// Afterimage

void FGhostShadowEvent::Describe(TypeBuilder<FGhostShadowEvent>& type) {
    using T = FGhostShadowEvent;
    type.Field("GhostColor", &T::GhostColor, Stored)
        .Field("GhostIntensity", &T::GhostIntensity, Stored)
        .Field("AutoDisappear", &T::AutoDisappear, Stored)
        .Property("GhostObject", [](const T& event) { return event.GhostObject; });
}

void FGhostShadowEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.ghost_event();
    GhostColor = FProtoHelper::PColour2Color(payload.colour());
    GhostIntensity = payload.intensity();
    AutoDisappear = payload.auto_disappear();
}

PEvent FGhostShadowEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_ghost_event();
    *payload.mutable_colour() = FProtoHelper::Color2PColour(GhostColor);
    payload.set_intensity(GhostIntensity);
    payload.set_auto_disappear(AutoDisappear);
    return message;
}

void FGhostShadowEvent::OnTrigger(float) {
    // One afterimage at a time: a new one is built only after DestroyGhost has cleared the old.
    if (GhostObject) return;
    const auto owner = Owner();
    if (!owner) return;
    const auto skinned = owner->GetComponentInChildren<SkinnedMeshRenderer>(true);
    if (!skinned) return;
    GhostObject = GameObject::New("SHADOW_" + owner->gameObject()->name());
    const auto ghost = GhostObject->transform();
    // The afterimage becomes a sibling of the owner with the same local transform, so it stays
    // behind when the owner moves.
    ghost->SetParent(owner->parent(), false);
    ghost->SetLocalPosition(owner->localPosition());
    ghost->SetLocalRotation(owner->localRotation());
    ghost->SetLocalScale(owner->localScale());
    // The baked mesh and the material copies are this afterimage's own, and go with its object.
    auto mesh = std::make_shared<Mesh>();
    // Freezes the pose of this moment into a plain mesh that no longer follows the skeleton.
    skinned->BakeMesh(*mesh);
    GhostObject->AddComponent<MeshFilter>()->SetMesh(mesh);
    Renderer::Materials materials;
    const auto shader = Shader::Find(kShader);
    for (const auto& shared : skinned->sharedMaterials) {
        // Copying keeps the shader and colour changes away from the owner's materials. An empty
        // slot gets a new material, so the slots still line up with the parts of the mesh.
        auto copy = shared ? shared->Copy() : std::make_shared<Material>();
        copy->SetShader(shader);
        copy->SetColor("_RimColor", GhostColor);
        copy->SetFloat("_RimIntensity", GhostIntensity);
        materials.push_back(std::move(copy));
    }
    GhostObject->AddComponent<MeshRenderer>()->sharedMaterials = std::move(materials);
}

void FGhostShadowEvent::OnUpdateEvent(float time) {
    if (!AutoDisappear || !GhostObject) return;
    const auto renderer = GhostObject->GetComponent<MeshRenderer>();
    if (!renderer) return;
    // Fades linearly to 0, computed from the full intensity and not from the last value, so
    // scrubbing backwards brightens it again. Intensity 2 at progress 0.25 gives 2 - 2 * 0.25 =
    // 1.5.
    const float faded = GhostIntensity + (0 - GhostIntensity) * std::clamp(Progress(time), 0.0f, 1.0f);
    for (const auto& material : renderer->sharedMaterials)
        if (material) material->SetFloat("_RimIntensity", faded);
}

void FGhostShadowEvent::DestroyGhost() {
    if (!GhostObject) return;
    if (Application::isPlaying)
        Destroy(GhostObject);
    else
        DestroyImmediate(GhostObject);
    GhostObject = nullptr;
}

}  // namespace Ravo
