/*
 * Places an event's owner relative to something else in the scene: as a child of a bound
 * transform, as a follower of one, at an anchor, or turned to face a position. Decode fills each
 * event from its message, and the hooks then ask the sequence's bridge for the bound transform by
 * enum value and binding name. The Replace methods rewrite those stored bindings for a repeat, so
 * they matter only to lookups made afterwards. The lookups tolerate a missing owner, sequence or
 * bridge by leaving the owner where it is. Look depends on the start rotation that OnTrigger
 * records, so the trigger must come first.
 */
#include "sequencer/events/placement_events.h"

#include <algorithm>

#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/proto_helper.h"
#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;

namespace {

// The pointer returned does not own the bridge, so use it within the call and do not store it. It
// is null when the event has no sequence or the sequence has no bridge.
FSequenceBridge* BridgeOf(const FEvent& event) {
    const auto sequence = event.Sequence();
    return sequence ? sequence->SequeneceBridge().get() : nullptr;
}

// An unset protobuf point reads as a default one, so absence is passed on as null and the helper
// decides what a missing point becomes.
Vector3 PointOf(const PPoint3& point, bool present) {
    return FProtoHelper::PPoint2Vector(present ? &point : nullptr);
}

}  // namespace

// Set parent

void FSetParentEvent::Describe(TypeBuilder<FSetParentEvent>& type) {
    using T = FSetParentEvent;
    // BindingParentTransform is not listed: it is a result that OnTrigger looks up, not a setting.
    type.Field("BindingReferenceType", &T::BindingReferenceType, Stored)
        .Field("BindingSetParentAbsolute", &T::BindingSetParentAbsolute, Stored)
        .Field("BindingSetParentRelative", &T::BindingSetParentRelative, Stored)
        .Field("ParentBindingName", &T::ParentBindingName, Stored)
        .Field("BindingInParentPositionOffset", &T::BindingInParentPositionOffset, Stored)
        .Field("BindingInParentRotationOffset", &T::BindingInParentRotationOffset, Stored)
        .Field("BindingInParentPath", &T::BindingInParentPath, Stored);
}

void FSetParentEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.gameobject_setparent_event();
    BindingSetParentRelative = payload.binding_set_parent_relative();
    BindingSetParentAbsolute = payload.binding_set_parent_absolute();
    BindingReferenceType = payload.reference_type();
    ParentBindingName = payload.parent_binding_name();
    // A message may give the binding by enum value alone. The name is then derived from the three
    // values read above, so they must be read before this step.
    if (ParentBindingName.empty())
        ParentBindingName =
            FProtoHelper::GetBindingName(BindingReferenceType, BindingSetParentRelative, BindingSetParentAbsolute, -1);
    BindingInParentPositionOffset =
        PointOf(payload.binding_in_parent_position_offset(), payload.has_binding_in_parent_position_offset());
    BindingInParentRotationOffset =
        PointOf(payload.binding_in_parent_rotation_offset(), payload.has_binding_in_parent_rotation_offset());
    BindingInParentPath = payload.binding_in_parent_path();
}

PEvent FSetParentEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_gameobject_setparent_event();
    // The name written may be one that Decode derived, so an event loaded from enum values alone
    // is saved with its derived name.
    payload.set_parent_binding_name(ParentBindingName);
    *payload.mutable_binding_in_parent_position_offset() = FProtoHelper::Vector2PPoint(BindingInParentPositionOffset);
    *payload.mutable_binding_in_parent_rotation_offset() = FProtoHelper::Vector2PPoint(BindingInParentRotationOffset);
    payload.set_binding_in_parent_path(BindingInParentPath);
    return message;
}

// The result overwrites the stored binding, so a second call starts from what the first one left.
// The other Replace methods work the same way.
void FSetParentEvent::ReplaceRelativeBinding(int rule, int repeatIndex) {
    BindingSetParentRelative =
        FProtoHelper::GetRelativeBindingRepeatChecked(Sequence(), BindingSetParentRelative, rule, repeatIndex);
}

void FSetParentEvent::ReplaceAbsoluteBinding(int rule, int repeatIndex) {
    BindingSetParentAbsolute =
        FProtoHelper::GetAbsoluteBindingRepeatChecked(Sequence(), BindingSetParentAbsolute, rule, repeatIndex);
}

void FSetParentEvent::ReplaceBinding(int rule, int repeatIndex) {
    ParentBindingName = FProtoHelper::GetBindingRepeatChecked(Sequence(), ParentBindingName, rule, repeatIndex);
}

void FSetParentEvent::OnTrigger(float) {
    const auto owner = Owner();
    auto* bridge = BridgeOf(*this);
    if (!owner || !bridge) return;
    // The relative binding serves for any reference type other than ABSOLUTE, which replaces it on
    // the next line.
    Ref<Transform> root = bridge->GetRelative(BindingSetParentRelative, ParentBindingName);
    if (BindingReferenceType == ABSOLUTE) root = bridge->GetAbsolute(BindingSetParentAbsolute, ParentBindingName);
    Ref<Transform> parent = root;
    if (root && !BindingInParentPath.empty()) {
        parent = root->Find(BindingInParentPath);
        // The path is tried from the root and then from its first child, but from no other child.
        // With a root Actor whose first child is Model, the path Hips/Hand is looked for as
        // Actor/Hips/Hand and then as Actor/Model/Hips/Hand.
        if (!parent && root->childCount() > 0) parent = root->GetChild(0)->Find(BindingInParentPath);
    }
    BindingParentTransform = parent;
    // A root or path that is not found leaves the parent null, and that null is passed on; there
    // is no fall-back to the root. The offsets are local to the new parent, so they must be set
    // after this call.
    owner->SetParent(parent, false);
    owner->SetLocalPosition(BindingInParentPositionOffset);
    owner->SetLocalEulerAngles(BindingInParentRotationOffset);
}

// Sync

void FSyncTransformEvent::Describe(TypeBuilder<FSyncTransformEvent>& type) {
    using T = FSyncTransformEvent;
    type.Field("SyncPosition", &T::SyncPosition, Stored)
        .Field("SyncRotation", &T::SyncRotation, Stored)
        .Field("SyncScale", &T::SyncScale, Stored)
        .Field("ReferenceType", &T::ReferenceType, Stored)
        .Field("RelativeBinding", &T::RelativeBinding, Stored)
        .Field("AbsoluteBinding", &T::AbsoluteBinding, Stored)
        .Field("PointBinding", &T::PointBinding, Stored)
        .Field("BindingName", &T::BindingName, Stored)
        .Field("Offset", &T::Offset, Stored);
}

void FSyncTransformEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.sync_transform_event();
    // Files keep the rotation and scale flags for old readers; what they say is not taken.
    SyncPosition = payload.sync_position();
    ReferenceType = payload.reference_type();
    RelativeBinding = payload.relative();
    AbsoluteBinding = payload.absolute();
    PointBinding = payload.point();
    BindingName = payload.binding_name();
    // The fall-back name is built from the reference type and enum values, so it has to come after
    // they are read.
    if (BindingName.empty())
        BindingName = FProtoHelper::GetBindingName(ReferenceType, RelativeBinding, AbsoluteBinding, -1);
    Offset = PointOf(payload.offset(), payload.has_offset());
}

PEvent FSyncTransformEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_sync_transform_event();
    payload.set_sync_position(SyncPosition);
    payload.set_sync_rotation(SyncPosition);
    payload.set_sync_scale(SyncPosition);
    SetEnumField(payload, "point", PointBinding);
    payload.set_binding_name(BindingName);
    *payload.mutable_offset() = FProtoHelper::Vector2PPoint(Offset);
    return message;
}

// Copies the source's placement afresh on each update, so the owner follows a moving source. If
// the source cannot be found, the owner stays where the last update put it.
void FSyncTransformEvent::OnUpdateEvent(float) {
    const auto owner = Owner();
    auto* bridge = BridgeOf(*this);
    if (!owner || !bridge) return;
    // A point has a position only, so the rotation and scale flags are not looked at here. The
    // point is applied as a world position, unlike the local values copied below.
    if (ReferenceType == POINT) {
        if (SyncPosition) owner->SetPosition(bridge->GetPoint(PointBinding) + Offset);
        return;
    }
    const auto source = ReferenceType == RELATIVE   ? bridge->GetRelative(RelativeBinding, BindingName)
                        : ReferenceType == ABSOLUTE ? bridge->GetAbsolute(AbsoluteBinding, BindingName)
                                                    : nullptr;
    if (!source) return;
    // Local values are copied as they stand: a source at local (1, 0, 0) with an Offset of (0, 2,
    // 0) puts the owner at local (1, 2, 0). The two meet in the world only if their parents share
    // the same frame.
    if (SyncPosition) owner->SetLocalPosition(source->localPosition() + Offset);
    if (SyncRotation) owner->SetLocalRotation(source->localRotation());
    if (SyncScale) owner->SetLocalScale(source->localScale());
}

// Anchor

void FAnchorEvent::Describe(TypeBuilder<FAnchorEvent>& type) {
    using T = FAnchorEvent;
    // AnchorTransform is left out because ResolveAnchor derives it from these fields.
    type.Field("AnchorReferenceType", &T::AnchorReferenceType, Stored)
        .Field("AnchorRelative", &T::AnchorRelative, Stored)
        .Field("AnchorAbsolute", &T::AnchorAbsolute, Stored)
        .Field("AnchorBindingName", &T::AnchorBindingName, Stored)
        .Field("AnchorTransformPath", &T::AnchorTransformPath, Stored)
        .Field("ParentToAnchor", &T::ParentToAnchor, Stored)
        .Field("AnchorPositionOffset", &T::AnchorPositionOffset, Stored)
        .Field("AnchorRotationOffset", &T::AnchorRotationOffset, Stored);
}

void FAnchorEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.transform_anchor_event();
    AnchorReferenceType = payload.anchor_reference_type();
    AnchorRelative = payload.anchor_relative();
    AnchorAbsolute = payload.anchor_absolute();
    AnchorBindingName = payload.anchor_binding_name();
    if (AnchorBindingName.empty())
        AnchorBindingName = FProtoHelper::GetBindingName(AnchorReferenceType, AnchorRelative, AnchorAbsolute, -1);
    AnchorTransformPath = payload.anchor_transform_path();
    AnchorPositionOffset = PointOf(payload.anchor_position_offset(), payload.has_anchor_position_offset());
    AnchorRotationOffset = PointOf(payload.anchor_rotation_offset(), payload.has_anchor_rotation_offset());
    ParentToAnchor = payload.parent_in_anchor();
}

PEvent FAnchorEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_transform_anchor_event();
    payload.set_anchor_binding_name(AnchorBindingName);
    payload.set_anchor_transform_path(AnchorTransformPath);
    *payload.mutable_anchor_position_offset() = FProtoHelper::Vector2PPoint(AnchorPositionOffset);
    *payload.mutable_anchor_rotation_offset() = FProtoHelper::Vector2PPoint(AnchorRotationOffset);
    payload.set_parent_in_anchor(ParentToAnchor);
    return message;
}

void FAnchorEvent::ReplaceRelativeBinding(int rule, int repeatIndex) {
    AnchorRelative = FProtoHelper::GetRelativeBindingRepeatChecked(Sequence(), AnchorRelative, rule, repeatIndex);
}

void FAnchorEvent::ReplaceBinding(int rule, int repeatIndex) {
    AnchorBindingName = FProtoHelper::GetBindingRepeatChecked(Sequence(), AnchorBindingName, rule, repeatIndex);
}

// Looks the anchor up anew and overwrites the former one, so a lost bridge or another reference
// type clears it to null. A path that is not found falls back to the root, unlike the parent
// lookup in FSetParentEvent.
void FAnchorEvent::ResolveAnchor() {
    auto* bridge = BridgeOf(*this);
    Ref<Transform> root;
    if (bridge && AnchorReferenceType == ABSOLUTE) root = bridge->GetAbsolute(AnchorAbsolute, AnchorBindingName);
    if (bridge && AnchorReferenceType == RELATIVE) root = bridge->GetRelative(AnchorRelative, AnchorBindingName);
    AnchorTransform = root;
    if (root && !AnchorTransformPath.empty())
        if (auto found = root->Find(AnchorTransformPath)) AnchorTransform = found;
}

// Call this after a binding changes. The anchor is refreshed in any case, but the owner is moved
// only once the event has triggered, so an event still waiting does not shift its actor early.
void FAnchorEvent::ReBinding() {
    ResolveAnchor();
    const auto owner = Owner();
    if (!HasTriggered() || !AnchorTransform || !owner) return;
    if (ParentToAnchor) {
        // Parenting comes first because the offset is measured in the anchor's own space; from
        // then on the owner moves along with the anchor.
        owner->SetParent(AnchorTransform, false);
        owner->SetLocalPosition(AnchorPositionOffset);
    } else {
        // Without parenting, the offset runs along the world axes and ignores the anchor's
        // rotation: an anchor at (5, 0, 0) and an offset of (0, 1, 0) give (5, 1, 0). The owner is
        // placed once and does not follow.
        owner->SetPosition(AnchorTransform->position() + AnchorPositionOffset);
    }
    // This angle is local in both cases: relative to the anchor when parented to it, otherwise to
    // the parent the owner already has.
    owner->SetLocalEulerAngles(AnchorRotationOffset);
}

void FAnchorEvent::OnInit() {
    ReBinding();
    ResolveAnchor();
}

// Look at

void FLookAtEvent::Describe(TypeBuilder<FLookAtEvent>& type) {
    using T = FLookAtEvent;
    type.Field("PositionTarget", &T::PositionTarget, Stored)
        .Field("IsInstantLook", &T::IsInstantLook, Stored)
        .Field("EasingType", &T::EasingType, Stored)
        .Field("Is2D", &T::Is2D, Stored);
}

void FLookAtEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.transform_lookat_event();
    // The easing is stored as its number, so the values of FEasingType are part of the file
    // format; renumbering them would change the easing of files already saved.
    EasingType = static_cast<FEasingType>(payload.easing_type());
    PositionTarget = FPosition::FromMessage(payload.to_look());
    IsInstantLook = payload.is_instant();
    Is2D = payload.is_2d();
}

PEvent FLookAtEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_transform_lookat_event();
    payload.set_easing_type(static_cast<uint32_t>(EasingType));
    *payload.mutable_to_look() = PositionTarget.ToMessage();
    payload.set_is_instant(IsInstantLook);
    payload.set_is_2d(Is2D);
    return message;
}

void FLookAtEvent::ReplaceRelativeBinding(int rule, int repeatIndex) {
    PositionTarget.RelativeBinding =
        FProtoHelper::GetRelativeBindingRepeatChecked(Sequence(), PositionTarget.RelativeBinding, rule, repeatIndex);
}

void FLookAtEvent::ReplaceAbsoluteBinding(int rule, int repeatIndex) {
    PositionTarget.AbsoluteBinding =
        FProtoHelper::GetAbsoluteBindingRepeatChecked(Sequence(), PositionTarget.AbsoluteBinding, rule, repeatIndex);
}

void FLookAtEvent::ReplaceBinding(int rule, int repeatIndex) {
    PositionTarget.BindingName =
        FProtoHelper::GetBindingRepeatChecked(Sequence(), PositionTarget.BindingName, rule, repeatIndex);
}

// Look eases from this rotation. It is recorded once per trigger, because reading the owner's
// current rotation on each call would ease from an already turned pose.
void FLookAtEvent::OnTrigger(float) {
    if (const auto owner = Owner()) {
        mStartRotation = owner->rotation();
        mStartEulerAngles = owner->eulerAngles();
    }
}

void FLookAtEvent::Look(float factor) {
    const auto owner = Owner();
    if (!owner) return;
    const Vector3 target = PositionTarget.GetPosition(BridgeOf(*this));
    const Vector3 direction = target - owner->position();
    // A target at the owner's own position gives no direction, and normalizing it would yield NaN,
    // so the current rotation is kept.
    Quaternion look = glm::length(direction) > 0 ? LookRotation(glm::normalize(direction)) : owner->rotation();
    // q and -q are one rotation; easing towards the one on the start's side turns the short way round.
    if (glm::dot(mStartRotation, look) < 0) look = -look;
    // The blend is a straight line between the quaternions, brought back to unit length. From no
    // turn to 90 degrees about y at an eased 0.5, (0.854, 0, 0.354, 0) normalizes to (0.924, 0,
    // 0.383, 0), which is 45 degrees. The clamp is needed because glm's quaternion lerp accepts
    // only 0 to 1, so an easing that overshoots to 1.1 is held at 1.
    const Quaternion rotation =
        IsInstantLook ? look
                      : glm::normalize(glm::lerp(mStartRotation, look,
                                                 std::clamp(FEasing::Tween(0, 1, factor, EasingType), 0.0f, 1.0f)));
    if (!Is2D) {
        owner->SetRotation(rotation);
        return;
    }
    // Keeping only w and z leaves just the turn about the z axis: w and z of 0.6 each normalize to
    // 0.707, a 90 degree turn.
    owner->SetRotation(glm::normalize(Quaternion(rotation.w, 0, 0, rotation.z)));
    // The local angles are read back after the rotation is set, so the starting y angle is added
    // to a fresh value and does not build up from call to call. A local z of 90 and a starting y
    // of 30 give 120.
    const Vector3 local = owner->localEulerAngles();
    owner->SetLocalEulerAngles({local.x, local.y, local.z + mStartEulerAngles.y});
}

}  // namespace Ravo
