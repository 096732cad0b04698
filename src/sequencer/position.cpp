/*
 * Resolves a bound place to coordinates and carries it to and from stored messages. GetPosition
 * asks GetTransform for the actor, which asks the bridge for the root and then follows the path
 * below it; the offset is added as it is or turned first. The transform found is cached, so a
 * change of binding, name or path takes effect only after ReBinding.
 */
#include "sequencer/position.h"

#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/proto_helper.h"

namespace Ravo {

using namespace Engine;

void FPosition::Describe(TypeBuilder<FPosition>& type) {
    using T = FPosition;
    type.Field("ReferenceType", &T::ReferenceType, Stored)
        .Field("RelativeBinding", &T::RelativeBinding, Stored)
        .Field("AbsoluteBinding", &T::AbsoluteBinding, Stored)
        .Field("BindingName", &T::BindingName, Stored)
        .Field("TransformPath", &T::TransformPath, Stored)
        .Field("SpaceType", &T::SpaceType, Stored)
        .Field("Offset", &T::Offset, Stored)
        .Field("OffsetNormalizeType", &T::OffsetNormalizeType, Stored)
        .Method("ReBinding", &T::ReBinding)
        .Method("GetRootTransform", &T::GetRootTransform)
        .Method("GetTransform", &T::GetTransform)
        .Method(
            "GetPosition",
            [](T& position, Ref<FSequenceBridge> bridge, bool forceSpace, int space) {
                return position.GetPosition(bridge.get(), forceSpace, space);
            },
            Defaults(false, 0));
}

FPosition FPosition::FromMessage(const PPosition& message) {
    FPosition position;
    position.ReferenceType = message.reference_type();
    position.RelativeBinding = message.relative();
    position.AbsoluteBinding = message.absolute();
    position.BindingName = message.binding_name();
    position.TransformPath = message.transform_path();
    position.SpaceType = message.space_type();
    position.Offset = FProtoHelper::PPoint2Vector(message.has_offset() ? &message.offset() : nullptr);
    position.OffsetNormalizeType = message.offset_normalize_type();
    // A stored name wins over the slots; only an empty one is replaced by their key. A position
    // has no point slot, hence the -1.
    if (position.BindingName.empty())
        position.BindingName = FProtoHelper::GetBindingName(position.ReferenceType, position.RelativeBinding,
                                                            position.AbsoluteBinding, -1);
    return position;
}

PPosition FPosition::ToMessage() const {
    PPosition message;
    message.set_binding_name(BindingName);
    message.set_transform_path(TransformPath);
    SetEnumField(message, "space_type", SpaceType);
    *message.mutable_offset() = FProtoHelper::Vector2PPoint(Offset);
    SetEnumField(message, "offset_normalize_type", OffsetNormalizeType);
    return message;
}

Ref<Transform> FPosition::GetRootTransform(FSequenceBridge& bridge) const {
    if (ReferenceType == RELATIVE) return bridge.GetRelative(RelativeBinding, BindingName);
    if (ReferenceType == ABSOLUTE) return bridge.GetAbsolute(AbsoluteBinding, BindingName);
    // Other reference types have no root, which makes GetPosition return the bare offset.
    return nullptr;
}

Ref<Transform> FPosition::GetTransform(FSequenceBridge& bridge) {
    // Only a transform that was found is cached; after a failure the next call asks the bridge
    // again.
    if (mPositionTransform) return mPositionTransform;
    mPositionTransform = GetRootTransform(bridge);
    if (mPositionTransform && !TransformPath.empty()) {
        // Clearing the path changes the position itself: ReBinding drops the cache but does not
        // bring the path back, and ToMessage then writes it empty.
        if (auto found = mPositionTransform->Find(TransformPath))
            mPositionTransform = found;
        else
            TransformPath.clear();
    }
    return mPositionTransform;
}

namespace {

/// `offset` turned by `rotation`, keeping its length.
Vector3 Turned(Quaternion rotation, Vector3 offset) {
    const float length = glm::length(offset);
    // Normalizing a zero vector would divide by zero and give NaN.
    if (length == 0) return Vector3(0);
    // The length is put back afterwards, so a rotation that is not quite of unit length cannot
    // stretch the offset.
    return glm::normalize(rotation * offset) * length;
}

}  // namespace

Vector3 FPosition::GetPosition(FSequenceBridge* bridge, bool forceSpace, int space) {
    // The `space` argument counts only with `forceSpace`; otherwise the stored SpaceType replaces
    // it.
    if (!forceSpace) space = SpaceType;
    const auto t = bridge ? GetTransform(*bridge) : nullptr;
    if (!t) return Offset;
    // A space that is neither world nor local measures from the origin. For an actor at world (5,
    // 0, 0) and local (1, 0, 0), a fixed offset of (0, 2, 0) gives (5, 2, 0), (1, 2, 0) or (0, 2,
    // 0).
    const Vector3 base = space == WORLD_SPACE ? t->position() : space == LOCAL_SPACE ? t->localPosition() : Vector3(0);
    if (OffsetNormalizeType == FIXED) return base + Offset;
    if (OffsetNormalizeType == FORWARD) return base + Turned(t->rotation(), Offset);

    Vector3 direction = kForward;
    Ref<Transform> reference;
    // The bridge is not null here, since the transform was found through it.
    switch (OffsetNormalizeType) {
        case USE_SOURCE_RELATIVE: reference = bridge->GetRelative(SOURCE, ""); break;
        case USE_SOURCE_ABSOLUTE: reference = bridge->GetAbsolute(SOURCE_ABSOLUTE, ""); break;
        case USE_TARGET_RELATIVE: reference = bridge->GetRelative(TARGET, ""); break;
        case USE_TARGET_ABSOLUTE: reference = bridge->GetAbsolute(TARGET_ABSOLUTE, ""); break;
        case USE_POINT_ABSOLUTE: reference = bridge->GetAbsolute(POINT_ABSOLUTE, ""); break;
        default: break;
    }
    // The range test counts on the numbers of the types in the switch lying together, with no
    // other type between them.
    const bool turnsToAReference =
        OffsetNormalizeType >= USE_SOURCE_RELATIVE && OffsetNormalizeType <= USE_POINT_ABSOLUTE;
    // Without its reference actor, a position is its base.
    if (turnsToAReference && !reference) return base;
    if (reference) direction = reference->localPosition() - t->localPosition();
    // A reference that stands on the actor gives no direction to look along, so the offset is
    // dropped.
    if (glm::length(direction) == 0) return base;
    return base + Turned(LookRotation(glm::normalize(direction), t->up()), Offset);
}

}  // namespace Ravo
