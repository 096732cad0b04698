#pragma once

#include <string>

#include "engine/core/color.h"
#include "sequencer/event.h"

namespace Engine {
class Camera;
}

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

/// Shows a comment on its comment track's label for the length of the event.
class FCommentEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FCommentEvent>& type);

    std::string Comment = "!Comment!";
    Engine::Color Color{0.15f, 0.6f, 0.95f, 0.8f};

    std::optional<std::string> Text() const override { return Comment; }
    void SetText(const std::string& text) override { Comment = text; }

protected:
    void OnTrigger(float) override { Show(Comment); }
    void OnFinish() override { Show(""); }
    void OnStop() override { Show(""); }

private:
    void Show(const std::string& text);
};

/// Makes a copy of a template when triggered, and destroys the last copy when undone.
class FInstantiateEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FInstantiateEvent>& type);

    Engine::Held<Engine::GameObject> Prefab;
    Engine::Ref<Engine::GameObject> Instance() const { return mInstance; }

protected:
    void OnTrigger(float) override;
    void OnStop() override;

private:
    Engine::Ref<Engine::GameObject> mInstance;
};

/// Shows one camera for the length of the event; the first event of the track hides every camera of the track.
class FCameraManagerEvent final : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<FCameraManagerEvent>& type);

    Engine::Ref<Engine::Camera> Camera;

    std::optional<std::string> Text() const override;

protected:
    void OnInit() override;
    void OnTrigger(float) override;
    void OnFinish() override;
};

}  // namespace Ravo
