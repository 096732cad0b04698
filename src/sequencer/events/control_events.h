#pragma once

#include <string>

#include "sequencer/event.h"

namespace Ravo {

/// Pauses the sequence on its actor.
class FPauseSequenceEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FPauseSequenceEvent>&) {}

protected:
    void OnInit() override;
    void OnTrigger(float) override;

private:
    Engine::Ref<FSequence> mSequence;
};

/// Stops the sequence on its actor.
class FStopSequenceEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FStopSequenceEvent>&) {}

protected:
    void OnInit() override;
    void OnTrigger(float) override;

private:
    Engine::Ref<FSequence> mSequence;
};

/// Plays the sequence on its actor in step with this one, in the same direction.
class FPlaySequenceEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FPlaySequenceEvent>& type);

    int StartOffset() const { return mStartOffset; }

protected:
    void OnInit() override;
    void OnTrigger(float secondsSinceTrigger) override;
    void OnUpdateEvent(float) override;
    void OnFinish() override;
    void OnPause() override;
    void OnResume() override;
    void OnStop() override;

private:
    Engine::Ref<FSequence> mSequence;
    int mStartOffset = 0;
};

/// Calls a method without arguments on a component of its actor, found by class and method name.
class FCallFunctionEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FCallFunctionEvent>& type);

    bool CallOnlyOnTrigger = true;
    std::string ClassName;
    std::string MethodName;

protected:
    void OnInit() override;
    void OnTrigger(float) override { Call(); }
    void OnUpdateEvent(float) override {
        if (!CallOnlyOnTrigger) Call();
    }

private:
    void Call();

    Engine::Ref<Engine::Component> mInstance;
    const Engine::MethodInfo* mMethod = nullptr;
};

}  // namespace Ravo
