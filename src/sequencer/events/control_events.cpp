/*
 * Lets a sequence act on things around it as playback reaches an event: another sequence, a
 * component's method, a comment label, a spawned copy or a camera's object. The sequence and
 * function events look up their target in OnInit and keep it, so OnInit has to run before their
 * other callbacks have any effect. A failed lookup leaves a null target, which turns those
 * callbacks into no-ops. The label is instead reached through the track each time text is shown.
 */
#include "sequencer/events/control_events.h"

#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/lifetime.h"
#include "engine/widgets/text.h"
#include "sequencer/renderer_track.h"
#include "sequencer/sequence.h"
#include "sequencer/track.h"

namespace Ravo {

using namespace Engine;

namespace {

Ref<FSequence> SequenceOn(const Ref<Transform>& owner) {
    return owner ? owner->GetComponent<FSequence>() : nullptr;
}

}  // namespace

void FPauseSequenceEvent::OnInit() {
    mSequence = SequenceOn(Owner());
}

void FPauseSequenceEvent::OnTrigger(float) {
    if (mSequence) mSequence->Pause();
}

void FStopSequenceEvent::OnInit() {
    mSequence = SequenceOn(Owner());
}

void FStopSequenceEvent::OnTrigger(float) {
    if (mSequence) mSequence->Stop();
}

void FPlaySequenceEvent::Describe(TypeBuilder<FPlaySequenceEvent>& type) {
    type.Property("StartOffset", &FPlaySequenceEvent::StartOffset);
}

void FPlaySequenceEvent::OnInit() {
    mSequence = SequenceOn(Owner());
    // A sequence that plays itself would only start over and over.
    if (mSequence == Sequence()) mSequence = nullptr;
    // Init below can lead back here. If A plays B and B plays A, initialising A initialises B,
    // whose event finds A still initialising and drops it, so A plays B but not the reverse. Init
    // must therefore stay after this check.
    if (mSequence && mSequence->IsInitializing()) {
        // The nested sequence is starting this one: playing each other would never end.
        const auto own = Sequence();
        Log::Error("FPlaySequenceEvent: {0} and {1} play each other; {0} does not play {1}", own ? own->FileName() : "",
                   mSequence->FileName());
        mSequence = nullptr;
    }
    if (mSequence) mSequence->Init();
}

void FPlaySequenceEvent::OnTrigger(float secondsSinceTrigger) {
    const auto own = Sequence();
    if (!mSequence || !own || !own->IsPlaying() || !Application::isPlaying) return;
    // The offset counts frames of the nested sequence, so that sequence's rate turns them into
    // seconds. At 30 frames per second, offset 15 and a trigger 0.02 s late start it at 0.5 + 0.02
    // = 0.52 s.
    mSequence->Play(static_cast<float>(mStartOffset) * mSequence->InverseFrameRate() + secondsSinceTrigger);
}

void FPlaySequenceEvent::OnUpdateEvent(float) {
    const auto own = Sequence();
    if (!mSequence || !own) return;
    const float magnitude = std::abs(mSequence->Speed());
    // Only the direction is copied: with this sequence at -2 and the nested one at 1.5, the nested
    // speed becomes -1.5. A speed of 0 counts as forwards.
    mSequence->SetSpeed(own->Speed() < 0 ? -magnitude : magnitude);
}

void FPlaySequenceEvent::OnFinish() {
    if (mSequence) mSequence->Pause();
}

void FPlaySequenceEvent::OnPause() {
    if (mSequence) mSequence->Pause();
}

void FPlaySequenceEvent::OnResume() {
    if (mSequence) mSequence->Play(mSequence->CurrentTime());
}

void FPlaySequenceEvent::OnStop() {
    if (mSequence) mSequence->Stop();
}

void FCallFunctionEvent::Describe(TypeBuilder<FCallFunctionEvent>& type) {
    using T = FCallFunctionEvent;
    type.Field("CallOnlyOnTrigger", &T::CallOnlyOnTrigger, Stored)
        .Field("ClassName", &T::ClassName, Stored)
        .Field("MethodName", &T::MethodName, Stored);
}

void FCallFunctionEvent::OnInit() {
    mInstance = nullptr;
    mMethod = nullptr;
    // Names without a module are the sequencer's own first.
    const TypeInfo* type = ClassName.find('.') == std::string::npos ? FindType("Ravo." + ClassName) : nullptr;
    // Reached by names with a dot and by undotted ones not found under Ravo: "Foo" is tried as
    // "Ravo.Foo", then as "Foo".
    if (!type) type = FindType(ClassName);
    const auto owner = Owner();
    if (!type || !owner) return;
    mInstance = owner->GetComponent(*type);
    // A missing component or method leaves mMethod null, and Call then does nothing.
    if (mInstance) mMethod = type->FindMethod(MethodName, 0);
}

void FCallFunctionEvent::Call() {
    if (!mMethod || !mInstance) return;
    mMethod->Invoke(ToValue(mInstance));
}

void FCommentEvent::Describe(TypeBuilder<FCommentEvent>& type) {
    type.Field("Text", &FCommentEvent::Comment, Stored).Field("Color", &FCommentEvent::Color, Stored);
}

void FCommentEvent::Show(const std::string& text) {
    const auto* track = dynamic_cast<FCommentTrack*>(Track().get());
    if (track && track->Label) track->Label->SetText(text);
}

void FInstantiateEvent::Describe(TypeBuilder<FInstantiateEvent>& type) {
    type.Field("Prefab", &FInstantiateEvent::Prefab, Stored).Property("Instance", &FInstantiateEvent::Instance);
}

void FInstantiateEvent::OnTrigger(float) {
    if (Prefab) mInstance = Engine::Instantiate(Ref<GameObject>(Prefab));
}

// The event has no OnFinish, so the copy outlives the event's end and goes only here.
void FInstantiateEvent::OnStop() {
    if (!mInstance) return;
    if (Application::isPlaying)
        Destroy(mInstance);
    else
        DestroyImmediate(mInstance);
    mInstance = nullptr;
}

void FCameraManagerEvent::Describe(TypeBuilder<FCameraManagerEvent>& type) {
    type.Field("Camera", &FCameraManagerEvent::Camera, Stored);
}

std::optional<std::string> FCameraManagerEvent::Text() const {
    return Camera ? Camera->gameObject()->name() : "!Missing!";
}

void FCameraManagerEvent::OnInit() {
    const auto track = Track();
    // Only the event with id 0 goes on to hide the cameras; each event then shows its own in
    // OnTrigger.
    if (mId != 0 || !track) return;
    for (const auto& each : track->Events())
        if (const auto event = each.As<FCameraManagerEvent>(); event && event->Camera)
            event->Camera->gameObject()->SetActive(false);
}

void FCameraManagerEvent::OnTrigger(float) {
    if (Camera) Camera->gameObject()->SetActive(true);
}

void FCameraManagerEvent::OnFinish() {
    if (Camera) Camera->gameObject()->SetActive(false);
}

}  // namespace Ravo
