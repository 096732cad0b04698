#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/maths.h"
#include "sequencer/event.h"

namespace Ravo {

/// One end of a physics area's line: which pair of actors gives its direction, and an offset in that frame.
struct FPhysicsPosition {
    static void Describe(Engine::TypeBuilder<FPhysicsPosition>& type);

    int PhysicsDistanceType = 0;
    Engine::Vector2 VectorCorrection{0};
};

/// A 2D skill area and its knock-back, carried for the scripts. In play mode it does nothing itself; an authoring
/// preview moves the source or an effect along the area's line.
class FPhysics2DEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FPhysics2DEvent>& type);

    int PhysicsRangeType = 0;
    int MaxCount = 0;
    bool UseTrackGroup = false;
    int PhysicsMovementType = 0;
    std::string PrefabPath;
    FPhysicsPosition StartPosition;
    FPhysicsPosition EndPosition;
    Engine::Vector2 DistanceVectorCorrection{0};
    Engine::Vector2 GraphVectorCorrection{0};
    int PhysicsGraphType = 0;
    Engine::Vector2 GraphCenterOffset{0};
    float GraphCircleRadius = 0;
    float GraphRectangleWidth = 0;
    float GraphRectangleHeight = 0;
    bool IsKnockback = false;
    float KnockbackDurationTime = 0;
    float KnockbackMaxSpeed = 0;
    bool KnockbackIsConduction = false;
    int KnockbackConductionCount = 1;
    float KnockbackDecayTime = 0;
    float KnockbackDecaySpeed = 0;
    /// The authoring tool's template of the effect, and the effect the preview moves.
    Engine::Ref<Engine::GameObject> PrefabObject;
    Engine::Ref<Engine::GameObject> InstanceObject;
    int RepeatIndex = 0;
    bool DrawGraphImmediately = false;
    bool LimitOneFrame = false;
    /// The line the preview last computed.
    Engine::Vector3 StartPos{0};
    Engine::Vector3 EndPos{0};
    std::vector<std::uint32_t> EventIdList;
    std::vector<std::uint32_t> GraphEventIdList;
    int FilterId = 0;
    int NongraphFilterId = 0;
    bool GraphExceptTarget = false;

    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

    /// The effect stays as the authoring tool set it: the preview neither reloads nor lets it go.
    void ReloadPrefab(Engine::Ref<Engine::GameObject>) {}
    void Release() {}

protected:
    void OnTrigger(float) override;
    void OnUpdateEvent(float seconds) override;
    void OnFinish() override;
    void OnStop() override;

private:
    Engine::Vector3 PointOf(const FPhysicsPosition& position) const;
    void RebuildInstance();

    Engine::Ref<Engine::Transform> mTarget;
    Engine::Vector3 mTargetStart{0};
};

}  // namespace Ravo
