#pragma once

#include "engine/core/maths.h"
#include "sequencer/easing.h"
#include "sequencer/event.h"
#include "sequencer/position.h"
#include "sequencer/tween.h"

namespace Ravo {

/// The base of the events that apply a tween of their actor's transform while they run. A stopped tween leaves the
/// value where it is: the transform track puts the actor back.
class FTransformEvent : public FEvent {
public:
    using DescribedBase = FTransformEvent;
    static void Describe(Engine::TypeBuilder<FTransformEvent>& type);

    FTweenVector3 Tween;

protected:
    void OnTrigger(float secondsSinceTrigger) override { OnUpdateEvent(secondsSinceTrigger); }
    void OnUpdateEvent(float secondsSinceTrigger) override { ApplyProperty(Progress(secondsSinceTrigger)); }
    void OnFinish() override { ApplyProperty(1); }
    virtual void ApplyProperty(float t) = 0;
};

/// Moves its actor from one position to another, on a straight line or a curve through a middle point.
class FTweenPositionEvent final : public FTransformEvent {
public:
    static void Describe(Engine::TypeBuilder<FTweenPositionEvent>& type);

    FPosition PositionFrom;
    FPosition PositionTo;
    Engine::Vector3 MiddleOffset{0};
    float MiddleT = 0.5f;

    Engine::Vector3 GetMiddlePosition() const;
    void SetDefaultValues() override;
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;
    void ReplaceRelativeBinding(int rule, int repeatIndex) override;
    void ReplaceAbsoluteBinding(int rule, int repeatIndex) override;
    void ReplaceBinding(int rule, int repeatIndex) override;

protected:
    void OnInit() override;
    void OnTrigger(float secondsSinceTrigger) override;
    void ApplyProperty(float t) override;
};

/// Turns its actor through Euler angles in degrees.
class FTweenRotationEvent final : public FTransformEvent {
public:
    static void Describe(Engine::TypeBuilder<FTweenRotationEvent>& type);

    void SetDefaultValues() override;
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnTrigger(float secondsSinceTrigger) override;
    void OnStop() override;
    void ApplyProperty(float t) override;

private:
    Engine::Quaternion mStartRotation{1, 0, 0, 0};
};

/// Scales its actor.
class FTweenScaleEvent final : public FTransformEvent {
public:
    static void Describe(Engine::TypeBuilder<FTweenScaleEvent>& type);

    void SetDefaultValues() override;
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void ApplyProperty(float t) override;
};

}  // namespace Ravo
