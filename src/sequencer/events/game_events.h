#pragma once

#include <cstdint>
#include <string>

#include "engine/core/curve.h"
#include "engine/core/maths.h"
#include "sequencer/event.h"

namespace Ravo {

/// Marks the frame at which a hit lands and carries its data to the scripts' trigger handler.
class FHitEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FHitEvent>& type);

    /// Stored unsigned in 32 bits; wide enough here to hold every stored value as it is.
    std::int64_t Weight = 1;
    std::int64_t Damage = 1;
    int HitType = 0;
    bool PlayHitEffect = true;
    /// 0 for an authored event; repeat copy k has k.
    int RepeatIndex = 0;
    /// Whom the hit concerns: the binding name of its track.
    std::string BindingName() const;

    bool IsInstant() const override { return true; }
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;
};

/// Shows or hides the owner; undoing it restores the state from before its first trigger.
class FSetActiveEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FSetActiveEvent>& type);

    bool Active = true;
    bool SetOppositeOnFinish = false;

    bool IsInstant() const override { return true; }
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnTrigger(float) override;
    void OnUpdateEvent(float) override;
    void OnFinish() override;
    void OnStop() override;

private:
    Engine::Ref<Engine::GameObject> mObject;
    bool mWasActive = true;
    bool mRemembered = false;
};

/// Jitters the owner about where it stood at the trigger, and puts it back at the end.
class FShakeEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FShakeEvent>& type);

    float ShakeStrength = 1;
    /// The fraction of the way moved toward each new point per update.
    float ShakeSmooth = 1;

    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnTrigger(float) override;
    void OnUpdateEvent(float) override;
    void OnFinish() override;

private:
    Engine::Vector3 mStartPosition{0};
};

/// Drives the engine's time scale from a curve over the event.
class FTimescaleEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FTimescaleEvent>& type);

    float TimeScale = 0;
    Engine::AnimationCurve Curve;
    bool ClearOnFinish = true;

    void SetDefaultValues() override;
    void Decode(const PEvent& message) override;
    PEvent Encode() const override;

protected:
    void OnFrameRangeChanged(FrameRange old) override;
    void OnUpdateEvent(float time) override;
    void OnFinish() override;
    void OnStop() override;
    /// A sequence that goes while its time scale is in force takes it back to 1, rather than leaving the game slowed.
    void OnDestroy() override;
};

}  // namespace Ravo
