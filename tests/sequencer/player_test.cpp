/*
 * Checks the code that runs whole sequences: a player that goes through a list, the clock that
 * each update mode follows, events that steer another sequence, and a track that builds that
 * sequence's cache. A helper makes short sequences on objects of their own. To be steered, such a
 * sequence is bound by name on the bridge, and a track on the world's timeline takes that name, so
 * the track's actor is the object that carries the sequence.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "sequencer/events/control_events.h"
#include "sequencer/track_cache.h"
#include "sequencer/utility.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using ::testing::IsEmpty;

/// A sequence of `frames` frames on its own object, bound to the world's registry, with one probe event over it all.
Engine::Ref<FSequence> ShortSequence(SequencerWorld& world, const std::string& name, int frames) {
    auto [sequence, timeline] = world.AddSequence("SOURCE");
    sequence->gameObject()->SetName(name);
    sequence->SetLength(frames);
    // The new timeline gets a track of its own, and the probe is added to that track by name, as
    // AddEvent otherwise uses the world's track.
    auto track = FTrack::Create(Engine::TypeOf<ProbeEvent>());
    timeline->Add(track);
    world.AddEvent(name, 0, frames, track);
    return sequence;
}

TEST(Player, PlaysItsSequencesOneAfterAnotherAndTurnsToAnotherAtOnce) {
    SequencerWorld world;
    const auto player = world.NewObject("Player")->AddComponent<FSequencePlayer>();
    for (const char* name : {"one", "two", "three"}) player->Sequences.push_back(ShortSequence(world, name, 6));
    // Nothing has called Play yet: the player starts its first sequence by itself.
    world.Step();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->CurrentSequence(), 0);
    // Three sequences of 6 frames take 0.6 s at 30 frames a second, so one second is enough for
    // all of them.
    world.Run(1s);
    EXPECT_FALSE(player->IsPlaying());
    for (const auto& sequence : player->Sequences) EXPECT_TRUE(sequence->IsFinished());

    player->Play(0);
    world.Step();
    player->Play(1);
    // Turning to another sequence pauses the one that was running and does not stop it; the new
    // one starts at frame 0 in the same call.
    EXPECT_TRUE(player->Sequences[0]->IsPaused());
    EXPECT_TRUE(player->Sequences[1]->IsPlaying());
    EXPECT_EQ(player->Sequences[1]->CurrentFrame(), 0);

    // One second is several rounds of 6 frames, so the player would have ended by now if it did
    // not stay with a looping sequence.
    player->Sequences[2]->loop = true;
    player->Play(2);
    world.Run(1s);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->CurrentSequence(), 2);
    player->Stop(false);
    // Stop reaches the whole list, also the sequences that are paused or finished and not just the
    // current one.
    for (const auto& sequence : player->Sequences) EXPECT_TRUE(sequence->IsStopped());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

// At a time scale of 0.5, one second of running moves modes 0 and 1 by half a second, while mode 2
// ignores the scale and moves by a full one. The event of 300 frames keeps the sequence from
// ending first.
TEST(UpdateModes, EachModeRunsOnItsOwnClock) {
    const struct {
        int mode;
        float seconds;
    } cases[] = {{0, 0.5f}, {1, 0.5f}, {2, 1.0f}};
    for (const auto& [mode, seconds] : cases) {
        SCOPED_TRACE(mode);
        SequencerWorld world;
        world.AddEvent("a", 0, 300);
        world.sequence->updateMode = mode;
        Engine::Time::SetTimeScale(0.5f);
        world.sequence->Play(0);
        world.Run(1s);
        // The scale is static, so it goes back to 1 before the next case or test builds its world.
        Engine::Time::SetTimeScale(1);
        EXPECT_NEAR(world.sequence->CurrentTime(), seconds, 0.05f);
    }
}

/// A sequence on the world's actor, and a track of `T` on the world's timeline that steers it.
template <class T>
Engine::Ref<FSequence> Steered(SequencerWorld& world, FrameRange range) {
    auto nested = ShortSequence(world, "nested", 60);
    world.bridge->SetBinding("NESTED", nested->transform());
    auto track = FTrack::Create(Engine::TypeOf<T>());
    track->SetBindingName("NESTED");
    world.timeline->Add(track);
    track->Add(FEvent::Create(Engine::TypeOf<T>(), range));
    return nested;
}

TEST(SequenceControl, PlayingANestedSequenceFollowsTheDirectionOfItsParent) {
    SequencerWorld world;
    // The event spans 30 frames and the nested sequence 60, so the nested one cannot run out
    // before the event ends.
    const auto nested = Steered<FPlaySequenceEvent>(world, {10, 40});
    world.sequence->SetLength(60);
    world.sequence->Play(0);
    EXPECT_TRUE(nested->IsInit());
    world.sequence->Pause();
    world.sequence->SetCurrentFrame(15);
    EXPECT_FALSE(nested->IsPlaying()) << "a scrub of a paused parent starts nothing";

    // The scrub has already entered the event, so the parent starts over to meet it while playing.
    world.sequence->Stop();
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(12);
    EXPECT_TRUE(nested->IsPlaying());
    // Frame 12 is inside the event, so the nested sequence joins partway and not at its own start.
    EXPECT_GT(nested->CurrentFrame(), 0);
    world.sequence->SetSpeed(-1);
    // Still inside the event: the nested sequence takes over the parent's direction at an update,
    // not when the speed is set.
    world.sequence->SetCurrentFrame(11);
    EXPECT_EQ(nested->Speed(), -1);
    world.sequence->SetSpeed(1);
    world.sequence->SetCurrentFrame(45);
    // Passing the end at 40 pauses the nested sequence; undoing the event by stopping the parent
    // is what stops it.
    EXPECT_TRUE(nested->IsPaused());
    world.sequence->Stop();
    EXPECT_TRUE(nested->IsStopped());
}

TEST(SequenceControl, APauseEventPausesTheSequenceOfItsActor) {
    SequencerWorld world;
    const auto paused = Steered<FPauseSequenceEvent>(world, {5, 6});
    paused->Play(0);
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(5);
    EXPECT_TRUE(paused->IsPaused());
}

TEST(SequenceControl, AStopEventStopsTheSequenceOfItsActor) {
    SequencerWorld world;
    const auto stopped = Steered<FStopSequenceEvent>(world, {5, 6});
    stopped->Play(0);
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(5);
    EXPECT_TRUE(stopped->IsStopped());
}

TEST(SequenceTrack, IsEnabledWhenItStartsAndBuildsAndClearsTheCachesOfItsSequence) {
    SequencerWorld world;
    auto nested = ShortSequence(world, "nested", 30);
    world.bridge->SetBinding("NESTED", nested->transform());
    auto track = world.NewObject("Nested")->AddComponent<FSequenceTrack>();
    track->SetBindingName("NESTED");
    // Switched off on purpose, so that finding it enabled after Init shows that starting turned it
    // on.
    track->SetEnabled(false);
    world.timeline->Add(track);
    EXPECT_EQ(track->RequiredCacheMode(), 5);
    EXPECT_EQ(track->AllowedCacheMode(), 7);
    world.sequence->Init();
    EXPECT_TRUE(track->enabled());
    EXPECT_EQ(track->OwnerSequence(), nested);

    track->CreateCache();
    ASSERT_TRUE(track->HasCache());
    EXPECT_TRUE(track->Cache()->IsBuilt());
    // A second handle, since the track lets go of its own: it shows that clearing also empties the
    // cache and does not merely drop it.
    const auto cache = track->Cache();
    track->ClearCache();
    EXPECT_FALSE(track->HasCache());
    EXPECT_FALSE(cache->IsBuilt());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Ravo::Testing
