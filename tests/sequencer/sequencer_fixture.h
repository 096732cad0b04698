#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/sequence.h"
#include "sequencer/sequencer_types.h"
#include "sequencer/track.h"
#include "support/test_world.h"

namespace Ravo::Testing {

/// Writes each hook it hears into a shared log, as "name hook".
class ProbeEvent : public FEvent {
public:
    static void Describe(Engine::TypeBuilder<ProbeEvent>&) {}
    static inline std::vector<std::string> log;
    /// Called from inside a hook, once: "trigger" or "finish".
    static inline std::function<void(ProbeEvent&, const std::string&)> onHook;

    std::string label() const { return gameObject()->name(); }

protected:
    void OnTrigger(float seconds) override { Note("trigger", seconds); }
    void OnUpdateEvent(float seconds) override { Note("update", seconds); }
    void OnFinish() override { Note("finish"); }
    void OnStop() override { Note("stop"); }
    void OnPause() override { Note("pause"); }
    void OnResume() override { Note("resume"); }

private:
    void Note(const std::string& hook, float seconds) {
        log.push_back(fmt::format("{} {} {:.3f}", label(), hook, seconds));
        if (onHook) onHook(*this, hook);
    }
    void Note(const std::string& hook) {
        log.push_back(label() + " " + hook);
        if (onHook) onHook(*this, hook);
    }
};

/// A world with the sequencer's types, an actor bound as "SOURCE", and a sequence to fill.
class SequencerWorld : public TestWorld {
public:
    SequencerWorld() {
        RegisterSequencerTypes();
        Engine::RegisterType(Engine::TypeOf<ProbeEvent>());
        ProbeEvent::log.clear();
        ProbeEvent::onHook = nullptr;
        PSettings settings;
        FSequenceAdapter::SetSettings(settings);
        actor = NewObject("Actor");
        bridge = NewObject("Bridge")->AddComponent<FSequenceBridge>();
        bridge->SetBinding("SOURCE", actor->transform());
        sequence = FSequence::CreateSequence(NewObject("Cutscene"), false);
        sequence->SetSequeneceBridge(bridge);
        timeline = FTimeline::Create(FTimeline::DEFAULT_COLOR);
        timeline->SetBindingName("SOURCE");
        sequence->Add(timeline);
        track = FTrack::Create(Engine::TypeOf<ProbeEvent>());
        timeline->Add(track);
    }

    /// One event of class `T` over `range` on a track of its own, bound to the actor.
    template <class T>
    Engine::Ref<T> AddOnActor(FrameRange range) {
        auto onActor = FTrack::Create(Engine::TypeOf<T>());
        onActor->SetBindingName("SOURCE");
        timeline->Add(onActor);
        auto event = FEvent::Create(Engine::TypeOf<T>(), range).template As<T>();
        onActor->Add(event);
        return event;
    }

    /// An event named `name` over [start, end] on `to`, the world's track by default.
    Engine::Ref<ProbeEvent> AddEvent(const std::string& name, int start, int end, Engine::Ref<FTrack> to = nullptr) {
        auto event = FEvent::Create(Engine::TypeOf<ProbeEvent>(), {start, end}).As<ProbeEvent>();
        event->gameObject()->SetName(name);
        (to ? to : track)->Add(event);
        return event;
    }

    /// Another sequence on the same registry, with one timeline bound as `binding`.
    std::pair<Engine::Ref<FSequence>, Engine::Ref<FTimeline>> AddSequence(const std::string& binding) {
        const auto other = FSequence::CreateSequence(NewObject("Elsewhere"), false);
        other->SetSequeneceBridge(bridge);
        const auto otherTimeline = FTimeline::Create(FTimeline::DEFAULT_COLOR);
        otherTimeline->SetBindingName(binding);
        other->Add(otherTimeline);
        return {other, otherTimeline};
    }

    /// Takes the log, leaving it empty.
    static std::vector<std::string> Heard() { return std::exchange(ProbeEvent::log, {}); }

    Engine::Ref<Engine::GameObject> actor;
    Engine::Ref<FSequenceBridge> bridge;
    Engine::Ref<FSequence> sequence;
    Engine::Ref<FTimeline> timeline;
    Engine::Ref<FTrack> track;
};

}  // namespace Ravo::Testing
