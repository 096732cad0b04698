/*
 * Saves a 2D skill area to its message and back, and lets an authoring preview move a transform
 * along the area's line. Decode and Encode mirror each other, with small helpers for points and
 * line ends. In the preview, OnTrigger picks the transform to move, notes where it stood and gets
 * the line's ends from PointOf; OnUpdateEvent then places it between StartPos and EndPos, and
 * OnStop puts it back. These steps share mTarget: while it is null, updates and stops move
 * nothing, so a trigger has to set it first. In play mode the four event hooks change nothing.
 */
#include "sequencer/events/physics_event.h"

#include "engine/core/application.h"
#include "engine/scene/game_object.h"
#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/proto_helper.h"
#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;

void FPhysicsPosition::Describe(TypeBuilder<FPhysicsPosition>& type) {
    type.Field("PhysicsDistanceType", &FPhysicsPosition::PhysicsDistanceType, Stored)
        .Field("VectorCorrection", &FPhysicsPosition::VectorCorrection, Stored);
}

// StartPos and EndPos are left off this list because the preview computes them. RepeatIndex is
// listed, but Encode and Decode do not carry it in the message.
void FPhysics2DEvent::Describe(TypeBuilder<FPhysics2DEvent>& type) {
    using T = FPhysics2DEvent;
    type.Field("PhysicsRangeType", &T::PhysicsRangeType, Stored)
        .Field("MaxCount", &T::MaxCount, Stored)
        .Field("UseTrackGroup", &T::UseTrackGroup, Stored)
        .Field("PhysicsMovementType", &T::PhysicsMovementType, Stored)
        .Field("PrefabPath", &T::PrefabPath, Stored)
        .Field("StartPosition", &T::StartPosition, Stored)
        .Field("EndPosition", &T::EndPosition, Stored)
        .Field("DistanceVectorCorrection", &T::DistanceVectorCorrection, Stored)
        .Field("GraphVectorCorrection", &T::GraphVectorCorrection, Stored)
        .Field("PhysicsGraphType", &T::PhysicsGraphType, Stored)
        .Field("GraphCenterOffset", &T::GraphCenterOffset, Stored)
        .Field("GraphCircleRadius", &T::GraphCircleRadius, Stored)
        .Field("GraphRectangleWidth", &T::GraphRectangleWidth, Stored)
        .Field("GraphRectangleHeight", &T::GraphRectangleHeight, Stored)
        .Field("IsKnockback", &T::IsKnockback, Stored)
        .Field("KnockbackDurationTime", &T::KnockbackDurationTime, Stored)
        .Field("KnockbackMaxSpeed", &T::KnockbackMaxSpeed, Stored)
        .Field("KnockbackIsConduction", &T::KnockbackIsConduction, Stored)
        .Field("KnockbackConductionCount", &T::KnockbackConductionCount, Stored)
        .Field("KnockbackDecayTime", &T::KnockbackDecayTime, Stored)
        .Field("KnockbackDecaySpeed", &T::KnockbackDecaySpeed, Stored)
        .Field("RepeatIndex", &T::RepeatIndex, Stored)
        .Field("EventIdList", &T::EventIdList, Stored)
        .Field("GraphEventIdList", &T::GraphEventIdList, Stored)
        .Field("FilterId", &T::FilterId, Stored)
        .Field("NongraphFilterId", &T::NongraphFilterId, Stored)
        .Field("GraphExceptTarget", &T::GraphExceptTarget, Stored);
}

namespace {

// Protobuf hands out a default point when the correction is unset, so absence is passed on as a
// null pointer; that keeps a missing point distinct from a stored (0, 0).
FPhysicsPosition FromMessage(const PPhysicsPosition& message) {
    return {message.physics_distance_type(),
            FProtoHelper::PPoint2Vector(message.has_vector_correction() ? &message.vector_correction() : nullptr)};
}

PPhysicsPosition ToMessage(const FPhysicsPosition& position) {
    PPhysicsPosition message;
    // The enum is a plain int in the struct and is set by field name. The compiler does not check
    // the string, so a renamed message field must be changed here too.
    SetEnumField(message, "physics_distance_type", position.PhysicsDistanceType);
    // The mutable accessor marks the point as present, so a correction of (0, 0) is still written
    // and reads back as a stored point.
    message.mutable_vector_correction()->set_x(position.VectorCorrection.x);
    message.mutable_vector_correction()->set_y(position.VectorCorrection.y);
    return message;
}

// The flag must come from the has_ accessor of the same field, as the reference alone looks the
// same for an unset point and a zero one.
Vector2 Read(const PPoint2& point, bool present) {
    return FProtoHelper::PPoint2Vector(present ? &point : nullptr);
}

void Write(PPoint2& point, Vector2 value) {
    point.set_x(value.x);
    point.set_y(value.y);
}

}  // namespace

void FPhysics2DEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& p = message.physics2d_event();
    PhysicsRangeType = p.physics_range_type();
    // The message's count is unsigned and the member is signed: -1 is written as 4294967295 and
    // turns back into -1 here.
    MaxCount = static_cast<int>(p.max_count());
    UseTrackGroup = p.use_track_group();
    PhysicsMovementType = p.physics_movement_type();
    PrefabPath = p.prefab_path();
    StartPosition = FromMessage(p.start_position());
    EndPosition = FromMessage(p.end_position());
    DistanceVectorCorrection = Read(p.distance_vector_correction(), p.has_distance_vector_correction());
    GraphVectorCorrection = Read(p.graph_vector_correction(), p.has_graph_vector_correction());
    PhysicsGraphType = p.physics_graph_type();
    GraphCenterOffset = Read(p.graph_center_offset(), p.has_graph_center_offset());
    GraphCircleRadius = p.graph_circle_radius();
    GraphRectangleWidth = p.graph_rectangle_width();
    GraphRectangleHeight = p.graph_rectangle_height();
    IsKnockback = p.is_knockback();
    KnockbackDurationTime = p.knockback_duration_time();
    KnockbackMaxSpeed = p.knockback_max_speed();
    KnockbackIsConduction = p.knockback_is_conduction();
    KnockbackConductionCount = p.knockback_conduction_count();
    KnockbackDecayTime = p.knockback_decay_time();
    KnockbackDecaySpeed = p.knockback_decay_speed();
    // Ids go behind those already in the list, in file order, so this expects an event whose lists
    // are still empty. The same holds for GraphEventIdList below.
    EventIdList.insert(EventIdList.end(), p.event_ids().begin(), p.event_ids().end());
    FilterId = p.filter_id();
    GraphEventIdList.insert(GraphEventIdList.end(), p.graph_event_ids().begin(), p.graph_event_ids().end());
    GraphExceptTarget = p.graph_except_target();
    NongraphFilterId = p.nongraph_filter_id();
}

PEvent FPhysics2DEvent::Encode() const {
    // The base class makes the message and this payload is added to it, so the shared event fields
    // are kept.
    auto message = FEvent::Encode();
    auto& p = *message.mutable_physics2d_event();
    SetEnumField(p, "physics_range_type", PhysicsRangeType);
    p.set_max_count(static_cast<uint32_t>(MaxCount));
    p.set_use_track_group(UseTrackGroup);
    SetEnumField(p, "physics_movement_type", PhysicsMovementType);
    p.set_prefab_path(PrefabPath);
    *p.mutable_start_position() = ToMessage(StartPosition);
    *p.mutable_end_position() = ToMessage(EndPosition);
    Write(*p.mutable_distance_vector_correction(), DistanceVectorCorrection);
    Write(*p.mutable_graph_vector_correction(), GraphVectorCorrection);
    SetEnumField(p, "physics_graph_type", PhysicsGraphType);
    Write(*p.mutable_graph_center_offset(), GraphCenterOffset);
    p.set_graph_circle_radius(GraphCircleRadius);
    p.set_graph_rectangle_width(GraphRectangleWidth);
    p.set_graph_rectangle_height(GraphRectangleHeight);
    p.set_is_knockback(IsKnockback);
    p.set_knockback_duration_time(KnockbackDurationTime);
    p.set_knockback_max_speed(KnockbackMaxSpeed);
    p.set_knockback_is_conduction(KnockbackIsConduction);
    p.set_knockback_decay_time(KnockbackDecayTime);
    p.set_knockback_decay_speed(KnockbackDecaySpeed);
    p.set_knockback_conduction_count(KnockbackConductionCount);
    for (const auto id : EventIdList) p.add_event_ids(id);
    p.set_filter_id(FilterId);
    for (const auto id : GraphEventIdList) p.add_graph_event_ids(id);
    p.set_graph_except_target(GraphExceptTarget);
    p.set_nongraph_filter_id(NongraphFilterId);
    return message;
}

// Works out one end of the line: an origin and a direction from a pair of actors, then the
// correction laid out in that frame. Without a sequence or bridge the result is the zero point.
Vector3 FPhysics2DEvent::PointOf(const FPhysicsPosition& position) const {
    const auto sequence = Sequence();
    const auto bridge = sequence ? sequence->SequeneceBridge() : nullptr;
    if (!bridge) return Vector3(0);
    const auto source = bridge->GetAbsolute(SOURCE_ABSOLUTE, "");
    const auto target = bridge->GetAbsolute(TARGET_ABSOLUTE, "");
    const auto point = bridge->GetAbsolute(POINT_ABSOLUTE, "");
    // A missing actor counts as standing at the origin with the default up, so the line can still
    // be computed. Positions are local ones, matching the SetLocalPosition that later uses the
    // result.
    const auto at = [](const Ref<Transform>& t) { return t ? t->localPosition() : Vector3(0); };
    const auto upOf = [](const Ref<Transform>& t) { return t ? t->up() : kUp; };
    Vector3 origin(0), toward(0), up = kUp;
    switch (position.PhysicsDistanceType) {
        case ABSOLUTE_SOURCE_TO_TARGET: origin = at(source), toward = at(target), up = upOf(source); break;
        case ABSOLUTE_TARGET_TO_SOURCE: origin = at(target), toward = at(source), up = upOf(target); break;
        case ABSOLUTE_SOURCE_TO_POINT: origin = at(source), toward = at(point), up = upOf(source); break;
        case ABSOLUTE_POINT_TO_SOURCE: origin = at(point), toward = at(source), up = upOf(target); break;
        // There is no second actor here, so a spot one step along kForward from the point supplies
        // the direction.
        case ABSOLUTE_POINT_TO_WORLD_FORWARD: origin = at(point), toward = at(point) + kForward; break;
        default: break;
    }
    const Vector3 direction = toward - origin;
    // Normalizing a zero vector would give NaN, so coinciding points use the identity rotation.
    // With both at (3, 0, 0) and a correction of (1, 2), the result is (4, 0, 2).
    const Quaternion rotation =
        glm::length(direction) > 0 ? LookRotation(glm::normalize(direction), up) : Quaternion(1, 0, 0, 0);
    return origin + rotation * Vector3(position.VectorCorrection.x, 0, position.VectorCorrection.y);
}

void FPhysics2DEvent::RebuildInstance() {
    if (Application::isPlaying && !InstanceObject) InstanceObject = FSequenceAdapter::LoadEffect(PrefabPath);
    if (!InstanceObject) return;
    const auto sequence = Sequence();
    const auto bridge = sequence ? sequence->SequeneceBridge() : nullptr;
    if (bridge)
        InstanceObject->transform()->SetParent(bridge->GetBinding(FSequenceBridge::BINDING_WORLD, false), false);
}

void FPhysics2DEvent::OnTrigger(float) {
    if (Application::isPlaying) return;
    // A target left from an earlier run is not this run's.
    mTarget = nullptr;
    // The effect is parented before its local position is read below, so the remembered start
    // belongs to the parent it moves under.
    if (PhysicsMovementType == ATTACH_EFFECT) {
        RebuildInstance();
        if (!InstanceObject) return;
        InstanceObject->SetActive(true);
    }
    StartPos = PointOf(StartPosition);
    // A static area has a start point but nothing to move: mTarget stays null and EndPos keeps its
    // former value.
    if (PhysicsMovementType == STATIC) return;
    const auto sequence = Sequence();
    const auto bridge = sequence ? sequence->SequeneceBridge() : nullptr;
    const auto target = PhysicsMovementType == ATTACH_SOURCE ? (bridge ? bridge->GetRelative(SOURCE, "") : nullptr)
                                                             : InstanceObject->transform();
    if (!target) return;
    mTarget = target;
    mTargetStart = mTarget->localPosition();
    // Both ends are computed before SetForward turns the target. The target may be the source
    // itself, whose up vector PointOf reads.
    EndPos = PointOf(EndPosition);
    const Vector3 line = EndPos - StartPos;
    const Vector3 direction = glm::length(line) > 0 ? glm::normalize(line) : Vector3(0);
    // Both corrections run along the line: x shifts the start and y the end. For a line from (0,
    // 0, 0) to (0, 0, 10) and a correction of (1, -2), it becomes (0, 0, 1) to (0, 0, 8).
    // Coinciding ends give a zero direction, so nothing shifts or turns.
    StartPos += direction * DistanceVectorCorrection.x;
    EndPos += direction * DistanceVectorCorrection.y;
    if (glm::length(direction) > 0) mTarget->SetForward(direction);
}

void FPhysics2DEvent::OnUpdateEvent(float seconds) {
    if (Application::isPlaying || PhysicsMovementType == STATIC || !mTarget) return;
    // The position is computed from the two ends each time, not added to the last one, so the
    // preview can be scrubbed either way.
    mTarget->SetLocalPosition(LerpUnclamped(StartPos, EndPos, Progress(seconds)));
}

void FPhysics2DEvent::OnFinish() {
    if (!Application::isPlaying && PhysicsMovementType == ATTACH_EFFECT && InstanceObject)
        InstanceObject->SetActive(false);
}

// Returns the target to the local position that the last trigger noted; if that trigger found no
// target, there is nothing to restore.
void FPhysics2DEvent::OnStop() {
    if (!Application::isPlaying && PhysicsMovementType != STATIC && mTarget) mTarget->SetLocalPosition(mTargetStart);
}

}  // namespace Ravo
