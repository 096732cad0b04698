#include <algorithm>
#include <vector>

#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence.pb.h"
#include "sequencer/events/game_events.h"
#include "sequencer/events/transform_events.h"
#include "sequencer/sequence.h"
#include "sequencer/sequencer_types.h"
#include "sequencer/track.h"
#include "support/measure.h"
#include "support/test_world.h"

using namespace Ravo;

namespace {

/// A sequence of ten seconds whose actor is scaled and shaken over nearly all of it, started inside both events, so
/// that each of its frames between two triggers updates two events and triggers none.
Engine::Ref<FSequence> PlayingSequence(TestWorld& world, int index) {
    auto actor = world.NewObject("Actor");
    auto bridge = actor->AddComponent<FSequenceBridge>();
    bridge->SetBinding("SOURCE", actor->transform());
    auto sequence = FSequence::CreateSequence(world.NewObject("Sequence"), false);
    sequence->SetSequeneceBridge(bridge);
    auto timeline = FTimeline::Create(FTimeline::DEFAULT_COLOR);
    timeline->SetBindingName("SOURCE");
    sequence->Add(timeline);
    for (const Engine::TypeInfo* type : {&Engine::TypeOf<FTweenScaleEvent>(), &Engine::TypeOf<FShakeEvent>()}) {
        auto track = FTrack::Create(*type);
        track->SetBindingName("SOURCE");
        timeline->Add(track);
        track->Add(FEvent::Create(*type, {1, 299}));
    }
    sequence->Play(1 + index % 10);
    return sequence;
}

/// A track of `count` events of 1,000 frames each, its cursor at the middle one.
Engine::Ref<FTrack> TrackOf(TestWorld& world, int count, int& frame) {
    auto bridge = world.NewObject("Bridge")->AddComponent<FSequenceBridge>();
    bridge->SetBinding("SOURCE", world.NewObject("Actor")->transform());
    auto sequence = FSequence::CreateSequence(world.NewObject("Long"), false);
    sequence->SetSequeneceBridge(bridge);
    sequence->SetLength(count * 1000 + 1000);
    auto timeline = FTimeline::Create(FTimeline::DEFAULT_COLOR);
    timeline->SetBindingName("SOURCE");
    sequence->Add(timeline);
    auto track = FTrack::Create(Engine::TypeOf<FShakeEvent>());
    track->SetBindingName("SOURCE");
    timeline->Add(track);
    for (int i = 0; i < count; ++i)
        track->Add(FEvent::Create(Engine::TypeOf<FShakeEvent>(), {i * 1000, i * 1000 + 999}));
    frame = count / 2 * 1000 + 500;
    sequence->Play(frame);
    sequence->Pause();
    return track;
}

}  // namespace

int main() {
    TestWorld world;
    RegisterSequencerTypes();
    PSettings settings;
    FSequenceAdapter::SetSettings(settings);

    std::vector<Engine::Ref<FSequence>> sequences;
    for (int i = 0; i < 1000; ++i) sequences.push_back(PlayingSequence(world, i));
    // Short frames, so that however often the measurement steps, the clocks stay between two triggers.
    world.frameTime = 10us;
    const auto frame = [&] { world.Step(); };
    // The first hundred alone, then all of them, in turn: a disabled sequence is not stepped. The machine's speed
    // drifts over seconds, so each round compares two counts measured side by side, and the middle round is told.
    const auto playing = [&](size_t count) {
        for (size_t i = 100; i < sequences.size(); ++i) sequences[i]->SetEnabled(i < count);
        world.Step(3);
    };
    struct Round {
        double hundred, thousand;
    };
    std::vector<Round> rounds;
    for (int round = 0; round < 7; ++round) {
        playing(100);
        const double hundred = SecondsPerCall(frame);
        playing(1000);
        rounds.push_back({hundred, SecondsPerCall(frame)});
    }
    std::ranges::sort(rounds, {}, [](const Round& round) { return round.thousand / round.hundred; });
    const auto [hundred, thousand] = rounds[rounds.size() / 2];
    ReportRatio("frame of 1,000 playing sequences", thousand, "of 100", hundred, 12);
    ReportLimit("frame of 1,000 playing sequences between triggers", static_cast<double>(CountAllocations(frame)), 0,
                "allocations");
    for (const auto& sequence : sequences) sequence->Pause();

    int fewFrame = 0, manyFrame = 0;
    const auto few = TrackOf(world, 10, fewFrame);
    const auto many = TrackOf(world, 10'000, manyFrame);
    const double fewCost = SecondsPerCall([&] { few->UpdateEvents(fewFrame, fewFrame / 30.0f); });
    const double manyCost = SecondsPerCall([&] { many->UpdateEvents(manyFrame, manyFrame / 30.0f); });
    ReportRatio("a track's update with 10,000 events", manyCost, "with 10", fewCost, 1.5);
}
