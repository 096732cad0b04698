/*
 * Carries hit data and changes the owner's activity, the owner's position or the engine's time
 * scale while an event runs. Decode and Encode let FEvent handle the shared part of the message
 * first and then treat the payload of their own kind. The activity and shake events record the
 * owner's state in OnTrigger and put it back later, so their restoring steps rely on a trigger
 * having come first. The time scale is global, and is reset to 1 rather than to an earlier value.
 */
#include "sequencer/events/game_events.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/track.h"
#include "sequencer/utility.h"

namespace Ravo {

using namespace Engine;

// Hit

void FHitEvent::Describe(TypeBuilder<FHitEvent>& type) {
    using T = FHitEvent;
    type.Field("Weight", &T::Weight, Stored)
        .Field("Damage", &T::Damage, Stored)
        .Field("HitType", &T::HitType, Stored)
        .Field("PlayHitEffect", &T::PlayHitEffect, Stored)
        .Field("RepeatIndex", &T::RepeatIndex, Stored)
        .Property("BindingName", &T::BindingName);
}

std::string FHitEvent::BindingName() const {
    const auto track = Track();
    return track ? track->BindingName() : "";
}

void FHitEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& hit = message.hit_event();
    Weight = hit.weight();
    Damage = hit.dmg();
    HitType = hit.hit_type();
    PlayHitEffect = hit.play_hit_effect();
}

PEvent FHitEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& hit = *message.mutable_hit_event();
    // Clamps to the unsigned 32-bit range of the message instead of letting the cast wrap: -5 is
    // stored as 0, where a bare cast would give 4294967291, and 5000000000 is stored as
    // 4294967295.
    const auto stored = [](std::int64_t value) {
        return static_cast<uint32_t>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
    };
    hit.set_weight(stored(Weight));
    hit.set_dmg(stored(Damage));
    SetEnumField(hit, "hit_type", HitType);
    hit.set_play_hit_effect(PlayHitEffect);
    return message;
}

// Set active

void FSetActiveEvent::Describe(TypeBuilder<FSetActiveEvent>& type) {
    type.Field("Active", &FSetActiveEvent::Active, Stored)
        .Field("SetOppositeOnFinish", &FSetActiveEvent::SetOppositeOnFinish, Stored);
}

void FSetActiveEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    Active = message.gameobject_setactive_event().active();
}

PEvent FSetActiveEvent::Encode() const {
    auto message = FEvent::Encode();
    message.mutable_gameobject_setactive_event()->set_active(Active);
    return message;
}

void FSetActiveEvent::OnTrigger(float) {
    // Later triggers must not record again, since by then the object may be in the state this
    // event gave it, and OnStop would restore that.
    if (mRemembered) return;
    const auto owner = Owner();
    if (!owner) return;
    mObject = owner->gameObject();
    mWasActive = mObject->activeSelf();
    mRemembered = true;
}

void FSetActiveEvent::OnUpdateEvent(float) {
    // Checked on each update, so a change made elsewhere during the event is overridden, while
    // SetActive is called only when the state differs.
    if (mObject && mObject->activeSelf() != Active) mObject->SetActive(Active);
}

void FSetActiveEvent::OnFinish() {
    if (SetOppositeOnFinish && mObject) mObject->SetActive(!Active);
}

void FSetActiveEvent::OnStop() {
    // Before the first trigger mObject is null, so stopping an event that never ran changes
    // nothing.
    if (mObject) mObject->SetActive(mWasActive);
}

// Shake

void FShakeEvent::Describe(TypeBuilder<FShakeEvent>& type) {
    type.Field("ShakeStrength", &FShakeEvent::ShakeStrength, Stored)
        .Field("ShakeSmooth", &FShakeEvent::ShakeSmooth, Stored);
}

void FShakeEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    ShakeStrength = message.shake_event().shake_strength();
    ShakeSmooth = message.shake_event().shake_smooth();
}

PEvent FShakeEvent::Encode() const {
    auto message = FEvent::Encode();
    message.mutable_shake_event()->set_shake_strength(ShakeStrength);
    message.mutable_shake_event()->set_shake_smooth(ShakeSmooth);
    return message;
}

void FShakeEvent::OnTrigger(float) {
    if (const auto owner = Owner()) mStartPosition = owner->localPosition();
}

void FShakeEvent::OnUpdateEvent(float) {
    const auto owner = Owner();
    if (!owner) return;
    const Vector2 jitter = Random::insideUnitCircle();
    // The goal is measured from the recorded start, not from the current position, so the jitter
    // cannot drift away over time.
    const Vector3 goal =
        mStartPosition + owner->right() * jitter.x * ShakeStrength + owner->up() * jitter.y * ShakeStrength;
    // With strength 0.5, smooth 0.25 and a jitter of (1, 0), an owner at its start moves 0.125
    // toward a goal 0.5 to its right. Smooth 1 jumps to the goal, and 0 does not move.
    owner->SetLocalPosition(LerpUnclamped(owner->localPosition(), goal, std::clamp(ShakeSmooth, 0.0f, 1.0f)));
}

void FShakeEvent::OnFinish() {
    if (const auto owner = Owner()) owner->SetLocalPosition(mStartPosition);
}

// Time scale

void FTimescaleEvent::Describe(TypeBuilder<FTimescaleEvent>& type) {
    type.Field("TimeScale", &FTimescaleEvent::TimeScale, Stored)
        .Field("Curve", &FTimescaleEvent::Curve, Stored)
        .Field("ClearOnFinish", &FTimescaleEvent::ClearOnFinish, Stored);
}

void FTimescaleEvent::SetDefaultValues() {
    // A single key makes the curve constant, so a new event leaves time at normal speed.
    Curve = AnimationCurve({Keyframe{0, 1}});
}

void FTimescaleEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    TimeScale = message.time_event().time_scale();
    // A stored scale is what the event holds for its whole length.
    if (TimeScale > 0) Curve = AnimationCurve({Keyframe{0, TimeScale}});
}

PEvent FTimescaleEvent::Encode() const {
    auto message = FEvent::Encode();
    message.mutable_time_event()->set_time_scale(TimeScale);
    return message;
}

void FTimescaleEvent::OnFrameRangeChanged(FrameRange old) {
    // Moving the event from frames 10-20 to 30-40 keeps its length and leaves the curve alone;
    // only a new length rescales it.
    if (old.Length() != Length()) FUtility::ResizeCurve(Curve, LengthTime());
}

void FTimescaleEvent::OnUpdateEvent(float time) {
    // The clamp catches curves that overshoot between keys: a value of -0.2 gives 0, which halts
    // scaled time.
    Time::SetTimeScale(std::clamp(Curve.Evaluate(time), 0.0f, 100.0f));
}

void FTimescaleEvent::OnFinish() {
    // With ClearOnFinish off, the last scale stays in force after the event; OnStop still resets
    // it.
    if (ClearOnFinish) Time::SetTimeScale(1);
}

void FTimescaleEvent::OnStop() {
    Time::SetTimeScale(1);
}

void FTimescaleEvent::OnDestroy() {
    // The check keeps an event that is not running from resetting a scale that something else has
    // set.
    if (HasTriggered() && !HasFinished()) Time::SetTimeScale(1);
}

}  // namespace Ravo
