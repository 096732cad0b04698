/*
 * Tweens an actor's position, rotation or scale between two values. Decode fills the settings, the
 * trigger prepares whatever depends on the scene at that moment, and ApplyProperty writes the
 * tween's value for a given progress to the actor. Position needs the most preparation, since its
 * ends may be bound to other actors and its path bends through a middle point. Rotation and scale
 * store their ends directly in the tween.
 */
#include "sequencer/events/transform_events.h"

#include "engine/core/application.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/proto_helper.h"
#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;

void FTransformEvent::Describe(TypeBuilder<FTransformEvent>& type) {
    type.Base<FEvent>();
    DescribeHeldTween<&FTransformEvent::Tween>(type);
}

// Position

void FTweenPositionEvent::Describe(TypeBuilder<FTweenPositionEvent>& type) {
    using T = FTweenPositionEvent;
    type.Field("PositionFrom", &T::PositionFrom, Stored)
        .Field("PositionTo", &T::PositionTo, Stored)
        .Field("MiddleOffset", &T::MiddleOffset, Stored)
        .Field("MiddleT", &T::MiddleT, Stored);
}

// These ends last only until the trigger, which replaces them with the positions from PositionFrom
// and PositionTo.
void FTweenPositionEvent::SetDefaultValues() {
    Tween.From = Vector3(0);
    Tween.To = Vector3(0, 0, 1);
}

void FTweenPositionEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.transform_position_event();
    Tween.EasingType = static_cast<FEasingType>(payload.easing_type());
    PositionFrom = FPosition::FromMessage(payload.from_point());
    PositionTo = FPosition::FromMessage(payload.to_point());
    // Without a middle point in the message, MiddleOffset keeps the value it already has.
    if (payload.has_middle_point()) MiddleOffset = FProtoHelper::PPoint2Vector(&payload.middle_point());
    MiddleT = payload.middle_t();
}

// Writes the ends as bindings and points, not the positions worked out in Tween, so a saved event
// is resolved afresh on each run. The middle point is marked present even when it is zero, so
// Decode reads it back.
PEvent FTweenPositionEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_transform_position_event();
    payload.set_easing_type(static_cast<uint32_t>(Tween.EasingType));
    *payload.mutable_from_point() = PositionFrom.ToMessage();
    *payload.mutable_to_point() = PositionTo.ToMessage();
    *payload.mutable_middle_point() = FProtoHelper::Vector2PPoint(MiddleOffset);
    payload.set_middle_t(MiddleT);
    return message;
}

void FTweenPositionEvent::ReplaceRelativeBinding(int rule, int repeatIndex) {
    // Both ends may refer to bindings, so each is rewritten on its own; the two methods below do
    // the same for absolute numbers and names.
    for (FPosition* position : {&PositionFrom, &PositionTo})
        position->RelativeBinding =
            FProtoHelper::GetRelativeBindingRepeatChecked(Sequence(), position->RelativeBinding, rule, repeatIndex);
}

void FTweenPositionEvent::ReplaceAbsoluteBinding(int rule, int repeatIndex) {
    for (FPosition* position : {&PositionFrom, &PositionTo})
        position->AbsoluteBinding =
            FProtoHelper::GetAbsoluteBindingRepeatChecked(Sequence(), position->AbsoluteBinding, rule, repeatIndex);
}

void FTweenPositionEvent::ReplaceBinding(int rule, int repeatIndex) {
    for (FPosition* position : {&PositionFrom, &PositionTo})
        position->BindingName =
            FProtoHelper::GetBindingRepeatChecked(Sequence(), position->BindingName, rule, repeatIndex);
}

void FTweenPositionEvent::OnInit() {
    PositionFrom.ReBinding();
    PositionTo.ReBinding();
}

// Finds the point the path bends through. From (0, 0, 0) to (10, 0, 0) with MiddleT 0.5 and an
// offset of (0, 2, 0) it is (5, 2, 0). MiddleT is not clamped, so 1.5 would put it beyond the end,
// at x 15. When the ends are within 0.001 of each other, MiddleT is ignored and the offset is
// added to the start.
Vector3 FTweenPositionEvent::GetMiddlePosition() const {
    if (glm::distance(Tween.From, Tween.To) <= 0.001f) return Tween.From + MiddleOffset;
    return LerpUnclamped(Tween.From, Tween.To, MiddleT) + MiddleOffset;
}

// Resolves both ends once, so a bound actor that moves later does not shift the path. The order
// matters: GetMiddlePosition reads the new ends, and the base trigger must find the tween
// complete.
void FTweenPositionEvent::OnTrigger(float secondsSinceTrigger) {
    const auto sequence = Sequence();
    FSequenceBridge* bridge = sequence ? sequence->SequeneceBridge().get() : nullptr;
    Tween.From = PositionFrom.GetPosition(bridge);
    Tween.To = PositionTo.GetPosition(bridge);
    Tween.Middle = GetMiddlePosition();
    FTransformEvent::OnTrigger(secondsSinceTrigger);
}

void FTweenPositionEvent::ApplyProperty(float t) {
    const auto owner = Owner();
    if (!owner) return;
    // The start's space type decides how both ends are applied; with a value other than these two
    // the actor is not moved.
    if (PositionFrom.SpaceType == LOCAL_SPACE) owner->SetLocalPosition(Tween.GetValue(t));
    if (PositionFrom.SpaceType == WORLD_SPACE) owner->SetPosition(Tween.GetValue(t));
}

// Rotation

void FTweenRotationEvent::Describe(TypeBuilder<FTweenRotationEvent>&) {}

void FTweenRotationEvent::SetDefaultValues() {
    Tween.From = Vector3(0);
    // A full turn about y. It works because the angles themselves are tweened; as orientations, 0
    // and 360 degrees are the same.
    Tween.To = Vector3(0, 360, 0);
}

void FTweenRotationEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.transform_rotation_event();
    Tween.EasingType = static_cast<FEasingType>(payload.easing_type());
    Tween.From = FProtoHelper::PPoint2Vector(payload.has_from_euler() ? &payload.from_euler() : nullptr);
    Tween.To = FProtoHelper::PPoint2Vector(payload.has_to_euler() ? &payload.to_euler() : nullptr);
}

PEvent FTweenRotationEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_transform_rotation_event();
    payload.set_easing_type(static_cast<uint32_t>(Tween.EasingType));
    *payload.mutable_from_euler() = FProtoHelper::Vector2PPoint(Tween.From);
    *payload.mutable_to_euler() = FProtoHelper::Vector2PPoint(Tween.To);
    return message;
}

void FTweenRotationEvent::OnTrigger(float secondsSinceTrigger) {
    // Saved before the base trigger runs, so the rotation kept is the one from before this event.
    if (const auto owner = Owner()) mStartRotation = owner->localRotation();
    FTransformEvent::OnTrigger(secondsSinceTrigger);
}

// Puts the saved rotation back outside play only; in play the actor keeps the rotation it has
// reached.
void FTweenRotationEvent::OnStop() {
    if (Application::isPlaying) return;
    if (const auto owner = Owner()) owner->SetLocalRotation(mStartRotation);
}

void FTweenRotationEvent::ApplyProperty(float t) {
    // The angles are interpolated first and converted afterwards, so halfway from 0 to 360 the
    // actor faces 180 degrees.
    if (const auto owner = Owner()) owner->SetLocalRotation(Euler(Tween.GetValue(t)));
}

// Scale

void FTweenScaleEvent::Describe(TypeBuilder<FTweenScaleEvent>&) {}

void FTweenScaleEvent::SetDefaultValues() {
    Tween.From = Vector3(0);
    Tween.To = Vector3(1);
}

void FTweenScaleEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.transform_scale_event();
    Tween.EasingType = static_cast<FEasingType>(payload.easing_type());
    Tween.From = FProtoHelper::PPoint2Vector(payload.has_from_scale() ? &payload.from_scale() : nullptr);
    Tween.To = FProtoHelper::PPoint2Vector(payload.has_to_scale() ? &payload.to_scale() : nullptr);
}

// Both ends are marked present even when zero, so Decode finds them again.
PEvent FTweenScaleEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_transform_scale_event();
    payload.set_easing_type(static_cast<uint32_t>(Tween.EasingType));
    *payload.mutable_from_scale() = FProtoHelper::Vector2PPoint(Tween.From);
    *payload.mutable_to_scale() = FProtoHelper::Vector2PPoint(Tween.To);
    return message;
}

void FTweenScaleEvent::ApplyProperty(float t) {
    // This is the local scale, so the scale of any parent still multiplies it.
    if (const auto owner = Owner()) owner->SetLocalScale(Tween.GetValue(t));
}

}  // namespace Ravo
