/*
 * Declares four events that place their actor by way of something else: a parent, a bound actor's
 * values, an anchor or a point to look at. Each reads its settings in Decode and writes them back
 * in Encode. The parent and anchor events are instant and do their work when triggered, while the
 * sync and look events also act on each update. The look event goes further and overrides the
 * finish and stop hooks, so its last factor does not depend on when the final update came.
 */
#pragma once

#include <string>

#include "engine/core/maths.h"
#include "sequencer/easing.h"
#include "sequencer/event.h"
#include "sequencer/position.h"

namespace Ravo {

/// Moves its actor under another bound actor, at a local place.
class FSetParentEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FSetParentEvent>& type);

    int BindingReferenceType = 0;
    int BindingSetParentAbsolute = 0;
    int BindingSetParentRelative = 0;
    std::string ParentBindingName;
    Engine::Vector3 BindingInParentPositionOffset{0};
    Engine::Vector3 BindingInParentRotationOffset{0};
    std::string BindingInParentPath;
    Engine::Ref<Engine::Transform> BindingParentTransform;

    bool IsInstant() const override { return true; }
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;
    void ReplaceRelativeBinding(int rule, int repeatIndex) override;
    void ReplaceAbsoluteBinding(int rule, int repeatIndex) override;
    void ReplaceBinding(int rule, int repeatIndex) override;

protected:
    void OnTrigger(float) override;
};

/// Copies a bound actor's local values, or a point, into its actor on every update.
class FSyncTransformEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FSyncTransformEvent>& type);

    // The three channels are independent and start off, so a newly made event selects none of them
    // until Decode or a caller sets one.
    bool SyncPosition = false;
    bool SyncRotation = false;
    bool SyncScale = false;
    int ReferenceType = 0;
    int RelativeBinding = 0;
    int AbsoluteBinding = 0;
    int PointBinding = 0;
    std::string BindingName;
    Engine::Vector3 Offset{0};

    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    // Runs the update path at the trigger as well, so the actor does not wait for the next update
    // to take the values.
    void OnTrigger(float seconds) override { OnUpdateEvent(seconds); }
    void OnUpdateEvent(float) override;
};

/// Places its actor at a bound anchor, or makes it the anchor's child.
class FAnchorEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FAnchorEvent>& type);

    int AnchorReferenceType = 0;
    int AnchorRelative = 0;
    int AnchorAbsolute = 0;
    std::string AnchorBindingName;
    std::string AnchorTransformPath;
    bool ParentToAnchor = false;
    Engine::Vector3 AnchorPositionOffset{0};
    Engine::Vector3 AnchorRotationOffset{0};
    Engine::Ref<Engine::Transform> AnchorTransform;

    bool IsInstant() const override { return true; }
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;
    void ReplaceRelativeBinding(int rule, int repeatIndex) override;
    void ReplaceBinding(int rule, int repeatIndex) override;

protected:
    void OnInit() override;
    // The elapsed time is ignored because the placement is a single step, not a tween.
    void OnTrigger(float) override { ReBinding(); }

private:
    void ResolveAnchor();
    void ReBinding();
};

/// Turns its actor toward a position, at once or eased over the event.
class FLookAtEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FLookAtEvent>& type);

    FPosition PositionTarget;
    // While this is true, update and finish both pass factor 0 and Progress is not consulted.
    bool IsInstantLook = true;
    FEasingType EasingType = 0;
    bool Is2D = false;

    void Decode(const PEvent& message) override;
    PEvent Encode() const override;
    void ReplaceRelativeBinding(int rule, int repeatIndex) override;
    void ReplaceAbsoluteBinding(int rule, int repeatIndex) override;
    void ReplaceBinding(int rule, int repeatIndex) override;

protected:
    void OnInit() override { PositionTarget.ReBinding(); }
    void OnTrigger(float) override;
    void OnUpdateEvent(float seconds) override { Look(IsInstantLook ? 0 : Progress(seconds)); }
    // An eased look ends on exactly 1, even if the last update only reached, say, 0.97.
    void OnFinish() override { Look(IsInstantLook ? 0 : 1); }
    void OnStop() override { Look(0); }

private:
    void Look(float factor);

    Engine::Quaternion mStartRotation{1, 0, 0, 0};
    Engine::Vector3 mStartEulerAngles{0};
};

}  // namespace Ravo
