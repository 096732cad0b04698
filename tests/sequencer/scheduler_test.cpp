#include <gmock/gmock.h>

#include "engine/scene/lifetime.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct ScheduleCase {
    const char* name;
    std::vector<std::pair<int, int>> events;  // named A, B, C... in order
    int startOffset;
    std::vector<int> frames;  // the clock visits these frames, the first by Play
    std::vector<std::string> heard;
};

class SchedulerForwards : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(SchedulerForwards, RunsTheHooksOfEachFrame) {
    SequencerWorld world;
    const ScheduleCase& test = GetParam();
    world.timeline->startOffset = test.startOffset;
    char name = 'A';
    for (const auto& [start, end] : test.events) world.AddEvent(std::string(1, name++), start, end);

    world.sequence->Play(test.frames.front());
    for (size_t i = 1; i < test.frames.size(); ++i) world.sequence->SetCurrentFrame(test.frames[i]);

    EXPECT_THAT(SequencerWorld::Heard(), ElementsAreArray(test.heard));
    EXPECT_THAT(world.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerForwards,
    ::testing::Values(
        ScheduleCase{"OffsetMovesTheRange",
                     {{10, 20}},
                     5,
                     {0, 14, 15, 25},
                     {"A trigger 0.000", "A update 0.000", "A update 0.333", "A finish"}},
        ScheduleCase{
            "SkippedEventRunsToItsEnd", {{10, 20}}, 0, {5, 40}, {"A trigger 0.333", "A update 0.333", "A finish"}},
        ScheduleCase{"ZeroLengthEventTriggersAndFinishes",
                     {{12, 12}},
                     0,
                     {0, 12},
                     {"A trigger 0.000", "A update 0.000", "A finish"}},
        ScheduleCase{
            "TouchingEventsHandOver",
            {{0, 10}, {10, 20}},
            0,
            {0, 10},
            {"A trigger 0.000", "A update 0.000", "A update 0.333", "A finish", "B trigger 0.000", "B update 0.000"}},
        ScheduleCase{"SameFrameTwiceDoesNothingMore",
                     {{0, 5}},
                     0,
                     {0, 5, 5},
                     {"A trigger 0.000", "A update 0.000", "A update 0.167", "A finish"}},
        ScheduleCase{"JumpBackUndoesAndReplays",
                     {{0, 5}, {10, 20}},
                     0,
                     {0, 15, 3},
                     {"A trigger 0.000", "A update 0.000", "A update 0.167", "A finish", "B trigger 0.167",
                      "B update 0.167", "B stop", "A stop", "A trigger 0.100", "A update 0.100"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, BackwardsBringsEarlierEventsToTheirEndWithoutFinishing) {
    SequencerWorld world;
    world.AddEvent("A", 0, 10);
    world.AddEvent("B", 20, 30);
    world.sequence->SetSpeed(-1);
    world.sequence->Play(30);
    EXPECT_THAT(SequencerWorld::Heard(),
                ElementsAre("B trigger 0.333", "B update 0.333", "A trigger 0.333", "A update 0.333"));
    world.sequence->SetCurrentFrame(15);
    EXPECT_THAT(SequencerWorld::Heard(), ElementsAre("B stop", "A stop", "A trigger 0.333", "A update 0.333"));
    world.sequence->SetCurrentFrame(5);
    EXPECT_THAT(SequencerWorld::Heard(), ElementsAre("A stop", "A trigger 0.167", "A update 0.167"));
    EXPECT_EQ(world.track->CurrentEventIndex(), 0);
}

TEST(Scheduler, TriggerOnSkipClearedLeavesASkippedEventAlone) {
    SequencerWorld world;
    world.AddEvent("A", 10, 20)->triggerOnSkip = false;
    world.AddEvent("B", 30, 40);
    world.sequence->Play(5);
    world.sequence->SetCurrentFrame(35);
    EXPECT_THAT(SequencerWorld::Heard(), ElementsAre("B trigger 0.167", "B update 0.167"));
    EXPECT_EQ(world.track->CurrentEventIndex(), 1);
}

TEST(Scheduler, StopUndoesTriggeredEventsLastFirst) {
    SequencerWorld world;
    world.AddEvent("A", 0, 5);
    world.AddEvent("B", 5, 50);
    world.AddEvent("C", 60, 70);
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(20);
    SequencerWorld::Heard();
    world.sequence->Stop();
    EXPECT_THAT(SequencerWorld::Heard(), ElementsAre("B stop", "A stop"));
    EXPECT_TRUE(world.sequence->IsStopped());
}

TEST(Scheduler, KeepsEventsSortedAsTheyAreAdded) {
    SequencerWorld world;
    world.AddEvent("late", 50, 60);
    world.AddEvent("early", 0, 10);
    world.AddEvent("last", 70, 80);
    std::vector<std::string> order;
    for (const auto& event : world.track->Events())
        order.push_back(event->gameObject()->name() + std::to_string(event->GetId()));
    EXPECT_THAT(order, ElementsAre("early0", "late1", "last2"));
}

// What the authoring tool asks of a track, with events at [10, 20], [20, 30] and [40, 50] of 100 frames.
TEST(Scheduler, EditingQueriesFindEventsAndRoomAroundThem) {
    SequencerWorld world;
    world.sequence->SetLength(100);
    const auto a = world.AddEvent("A", 10, 20);
    const auto b = world.AddEvent("B", 20, 30);
    const auto c = world.AddEvent("C", 40, 50);
    const auto name = [](const Engine::Ref<FEvent>& event) { return event ? event->gameObject()->name() : "none"; };
    const FTrack& track = *world.track;

    Engine::Ref<FEvent> first, second;
    EXPECT_EQ(track.GetEventsAt(20, first, second), 2);
    EXPECT_EQ(name(first) + name(second), "AB");
    EXPECT_EQ(track.GetEventsAt(35, first, second), 0);
    std::vector<std::string> found;
    for (const int frame : {5, 10, 25, 41, 60}) {
        found.push_back(name(track.GetEventBefore(frame)) + "<" + std::to_string(frame) + "<" +
                        name(track.GetEventAfter(frame)));
    }
    EXPECT_THAT(found, ElementsAre("none<5<A", "none<10<A", "B<25<B", "C<41<C", "C<60<none"));
    int room = -1;
    const std::vector<std::pair<int, int>> rooms = {{15, -1}, {20, -1}, {30, 10}, {32, 8},
                                                    {60, 40}, {99, -1}, {-1, -1}};
    for (const auto& [frame, expected] : rooms) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(track.CanAddAt(frame, room), expected >= 0);
        EXPECT_EQ(room, std::max(expected, 0));
        EXPECT_EQ(track.CanAddAt(frame), frame < 0 || frame >= 50 || expected >= 0);
    }
    EXPECT_TRUE(track.CanAdd(*FEvent::Create(Engine::TypeOf<ProbeEvent>(), {30, 40})));
    EXPECT_FALSE(track.CanAdd(*FEvent::Create(Engine::TypeOf<ProbeEvent>(), {25, 35})));
    EXPECT_TRUE(track.CanAdd(*b, {22, 40}));
    EXPECT_EQ(track.GetValidRange(*b), (FrameRange{20, 40}));
    EXPECT_EQ(c->GetMaxFrameRange(), (FrameRange{30, 100}));
    EXPECT_EQ(FEvent::Compare(*a, *b), -1);
    EXPECT_EQ(FEvent::Compare(*c, *b), 1);
    EXPECT_EQ(FEvent::Compare(*a, *a), 0);
    // The offset of the timeline moves every query.
    world.timeline->startOffset = 5;
    EXPECT_EQ(name(track.GetEventBefore(16)), "A");
    EXPECT_FALSE(track.CanAddAt(52));
}

class HandlerInterrupts : public ::testing::TestWithParam<const char*> {};

// A handler that stops, scrubs or destroys the sequence at once ends the scan; one that destroys the actor does not.
TEST_P(HandlerInterrupts, NeverCrashesAndEndsTheScanWhenTheClockWasReset) {
    SequencerWorld world;
    const std::string action = GetParam();
    world.AddEvent("A", 0, 5);
    world.AddEvent("B", 5, 10);
    world.AddEvent("C", 10, 15);
    bool done = false;
    ProbeEvent::onHook = [&](ProbeEvent& event, const std::string& hook) {
        if (done || event.label() != "B" || hook != "trigger") return;
        done = true;
        if (action == "stop") world.sequence->Stop();
        if (action == "destroy") Engine::Destroy(world.sequence->gameObject());
        if (action == "destroyAtOnce") Engine::DestroyImmediate(world.sequence->gameObject());
        if (action == "scrub") world.sequence->SetCurrentFrame(0);
        if (action == "destroyActor") Engine::DestroyImmediate(world.actor);
    };
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(14);
    world.Step(3);
    // Destruction at the end of the frame lets this scan finish.
    const bool goesOn = action == "destroyActor" || action == "destroy";
    EXPECT_EQ(::testing::Matches(::testing::Contains("C trigger 0.133"))(SequencerWorld::Heard()), goesOn);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Actions, HandlerInterrupts,
                         ::testing::Values("stop", "destroy", "destroyAtOnce", "scrub", "destroyActor"));

struct ListChange {
    const char* action;
    /// Labels that the same pass goes on to trigger, of "C" on the first track and "D" or "E" on a second one.
    std::vector<std::string> triggered;
};

class HandlerChangesLists : public ::testing::TestWithParam<ListChange> {};

/// A, B and C one after another on the world's track, and D beside C on a second track of the same timeline.
struct TwoTracks {
    Engine::Ref<ProbeEvent> c;
    Engine::Ref<FTrack> other;
};

TwoTracks AddTwoTracks(SequencerWorld& world) {
    world.AddEvent("A", 0, 5);
    world.AddEvent("B", 5, 10);
    const auto c = world.AddEvent("C", 10, 15);
    const auto other = FTrack::Create(Engine::TypeOf<ProbeEvent>());
    world.timeline->Add(other);
    world.AddEvent("D", 12, 15, other);
    return {c, other};
}

// A handler that moves, destroys, removes or adds events and tracks: the pass goes on over the lists as they now are,
// and later frames never reach what is gone.
TEST_P(HandlerChangesLists, TheScanGoesOnOverTheNewLists) {
    SequencerWorld world;
    const std::string action = GetParam().action;
    const auto [c, other] = AddTwoTracks(world);
    bool done = false;
    ProbeEvent::onHook = [&](ProbeEvent& event, const std::string& hook) {
        if (done || event.label() != "B" || hook != "trigger") return;
        done = true;
        if (action == "moveNext") c->SetFrameRange({30, 40});
        if (action == "destroyNext") Engine::DestroyImmediate(c->gameObject());
        if (action == "removeOther") world.timeline->Remove(other);
        if (action == "destroyOther") Engine::DestroyImmediate(other->gameObject());
        if (action == "addOther") {
            const auto added = FTrack::Create(Engine::TypeOf<ProbeEvent>());
            world.timeline->Add(added, 1);
            world.AddEvent("E", 12, 15, added);
        }
    };
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(14);
    std::vector<std::string> triggered;
    for (const std::string& line : SequencerWorld::Heard())
        if (line.find(" trigger") != std::string::npos && line != "A trigger 0.000" && line.rfind("B ", 0) != 0)
            triggered.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(triggered, GetParam().triggered);
    world.Step(5);
    world.sequence->SetCurrentFrame(0);
    world.Step(5);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Changes, HandlerChangesLists,
                         ::testing::Values(ListChange{"nothing", {"C", "D"}}, ListChange{"moveNext", {"D"}},
                                           ListChange{"destroyNext", {"D"}}, ListChange{"removeOther", {"C"}},
                                           ListChange{"destroyOther", {"C"}}, ListChange{"addOther", {"C", "E", "D"}}),
                         [](const auto& info) { return std::string(info.param.action); });

// A handler adds a track before the one being stepped and steps the sequence again at the same frame: the step
// inside walks the new lists, and the outer one goes on after the same track, which it does not step a second time.
TEST(Scheduler, AStepInsideAStepLeavesTheOuterOneAfterTheSameTrack) {
    SequencerWorld world;
    AddTwoTracks(world);
    bool done = false;
    ProbeEvent::onHook = [&](ProbeEvent& event, const std::string& hook) {
        if (done || event.label() != "C" || hook != "trigger") return;
        done = true;
        const auto added = FTrack::Create(Engine::TypeOf<ProbeEvent>());
        world.timeline->Add(added, 0);
        world.sequence->SetCurrentFrame(14);
    };
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(14);
    std::vector<std::string> heard;
    for (const std::string& line : SequencerWorld::Heard())
        if (line[0] == 'C' || line[0] == 'D') heard.push_back(line);
    // C's own scan updates it after the step inside; the walk then steps D's track, and not C's again.
    EXPECT_THAT(heard, ElementsAre("C trigger 0.133", "C update 0.133", "D trigger 0.067", "D update 0.067",
                                   "C update 0.133", "D update 0.067"));
    EXPECT_THAT(world.Errors(), IsEmpty());
}

// An event, track or timeline is in one list at a time: adding it to a second owner takes it out of the first, which
// then neither steps it again nor, once it is gone, reads what it left.
TEST(Scheduler, AddingToASecondOwnerTakesItOutOfTheFirst) {
    SequencerWorld world;
    const auto event = world.AddEvent("A", 0, 10);
    const auto [elsewhere, otherTimeline] = world.AddSequence("SOURCE");
    world.sequence->Add(otherTimeline);
    const auto otherTrack = FTrack::Create(Engine::TypeOf<ProbeEvent>());
    world.timeline->Add(otherTrack);

    otherTrack->Add(event);
    otherTimeline->Add(world.track);
    elsewhere->Add(otherTimeline);
    EXPECT_THAT(world.track->Events(), IsEmpty());
    EXPECT_THAT(world.timeline->Tracks(), ElementsAre(otherTrack));
    EXPECT_THAT(world.sequence->Timelines(), ElementsAre(world.timeline));

    world.sequence->Play(0);
    EXPECT_THAT(SequencerWorld::Heard(), ElementsAre("A trigger 0.000", "A update 0.000"));
    world.track->SetEnabled(false);
    Engine::DestroyImmediate(world.track);
    world.Step(3);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

// The track moves to another sequence while its scan runs: its next event's step watches that sequence's clock, so
// that stopping it there ends the step before the event finishes.
TEST(Scheduler, AnEventWhoseTrackMovedWatchesItsNewSequence) {
    SequencerWorld world;
    world.AddEvent("A", 0, 0);
    world.AddEvent("B", 0, 0);
    const auto [elsewhere, otherTimeline] = world.AddSequence("SOURCE");
    ProbeEvent::onHook = [&](ProbeEvent& probe, const std::string& hook) {
        if (hook != "trigger") return;
        if (probe.label() == "A") otherTimeline->Add(world.track);
        if (probe.label() == "B") elsewhere->Stop(true);
    };
    world.sequence->Play(0);
    // Stopping the other sequence stops both events; B neither updates nor finishes.
    EXPECT_THAT(SequencerWorld::Heard(),
                ElementsAre("A trigger 0.000", "A update 0.000", "A finish", "B trigger 0.000", "B stop", "A stop"));
}

struct ChangeInsideAStep {
    const char* action;
    /// Whom the event names as its sequence and its actor right after the change: "ours", "other" or "none".
    const char* sequence;
    const char* owner;
};

class ChangesInsideAStep : public ::testing::TestWithParam<ChangeInsideAStep> {};

// An event's step learns its sequence and actor from the scan that runs it; whatever a handler changes inside the
// step, the event names what its handles lead to.
TEST_P(ChangesInsideAStep, TheEventNamesWhatItsHandlesLeadTo) {
    SequencerWorld world;
    const std::string action = GetParam().action;
    world.track->SetBindingName("SOURCE");
    const auto event = world.AddEvent("A", 0, 10);
    const auto other = world.NewObject("Other");
    world.bridge->SetBinding("OTHER", other->transform());
    const auto [elsewhere, otherTimeline] = world.AddSequence("OTHER");
    const auto otherTrack = FTrack::Create(Engine::TypeOf<ProbeEvent>());
    otherTrack->SetBindingName("OTHER");
    otherTimeline->Add(otherTrack);
    elsewhere->Init();
    if (action == "destroyInactiveTimeline") world.timeline->gameObject()->SetActive(false);

    world.sequence->Play(0);
    std::string named, owner;
    ProbeEvent::onHook = [&](ProbeEvent& probe, const std::string& hook) {
        if (hook != "update" || !named.empty()) return;
        if (action == "moveEvent") {
            world.track->Remove(event);
            otherTrack->Add(event);
        }
        if (action == "destroyTrack" || action == "destroyInactiveTimeline")
            Engine::DestroyImmediate(action == "destroyTrack" ? Engine::Ref<Engine::Object>(world.track)
                                                              : Engine::Ref<Engine::Object>(world.timeline));
        if (action == "detachTimeline") world.sequence->Remove(world.timeline);
        if (action == "moveTrack" || action == "moveTrackAndStep") {
            world.timeline->Remove(world.track);
            otherTimeline->Add(world.track);
        }
        if (action == "detachTimelineAndStep") world.sequence->Remove(world.timeline);
        // A step inside the step builds the lanes afresh.
        if (action.ends_with("AndStep")) world.sequence->SetCurrentFrame(3);
        const auto sequence = probe.Sequence();
        named = !sequence ? "none" : sequence == world.sequence ? "ours" : sequence == elsewhere ? "other" : "?";
        const auto actor = probe.Owner();
        owner = !actor                              ? "none"
                : actor == world.actor->transform() ? "ours"
                : actor == other->transform()       ? "other"
                                                    : "?";
        // What the handles lead to, followed by hand.
        const auto track = probe.Track();
        EXPECT_EQ(sequence, track ? track->Sequence() : nullptr);
        EXPECT_EQ(actor, track ? track->Owner() : nullptr);
    };
    world.sequence->SetCurrentFrame(2);
    EXPECT_EQ(named, GetParam().sequence);
    EXPECT_EQ(owner, GetParam().owner);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangesInsideAStep,
                         ::testing::Values(ChangeInsideAStep{"nothing", "ours", "ours"},
                                           ChangeInsideAStep{"moveEvent", "other", "other"},
                                           ChangeInsideAStep{"destroyTrack", "none", "none"},
                                           ChangeInsideAStep{"destroyInactiveTimeline", "none", "none"},
                                           ChangeInsideAStep{"detachTimeline", "none", "none"},
                                           ChangeInsideAStep{"moveTrack", "other", "ours"},
                                           ChangeInsideAStep{"detachTimelineAndStep", "none", "none"},
                                           ChangeInsideAStep{"moveTrackAndStep", "other", "ours"}),
                         [](const auto& info) { return std::string(info.param.action); });

}  // namespace
}  // namespace Ravo::Testing

namespace Ravo::Testing {
namespace {

struct StateChange {
    const char* action;
    /// The labels that the next frames trigger.
    std::vector<std::string> triggered;
};

class StateBetweenFrames : public ::testing::TestWithParam<StateChange> {};

// A step remembers whether each timeline and track runs and whom the timeline is bound to: whatever changes that
// between two frames is what the next frames go by.
TEST_P(StateBetweenFrames, TheNextFramesGoByTheChange) {
    SequencerWorld world;
    const std::string action = GetParam().action;
    world.AddEvent("A", 0, 5);
    world.AddEvent("B", 5, 10);
    world.AddEvent("C", 10, 15);
    const auto other = world.NewObject("Other");
    world.bridge->SetBinding("OTHER", other->transform());
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(2);
    SequencerWorld::Heard();

    if (action == "disableTrack") world.track->SetEnabled(false);
    if (action == "disableTimeline") world.timeline->SetEnabled(false);
    if (action == "disableAndEnableTrack") {
        world.track->SetEnabled(false);
        world.sequence->SetCurrentFrame(3);
        world.track->SetEnabled(true);
    }
    // Enabled on an inactive object: the track still plays.
    if (action == "deactivateTrackObject") world.track->gameObject()->SetActive(false);
    if (action == "disableInactiveTrack") {
        world.track->gameObject()->SetActive(false);
        world.track->SetEnabled(false);
    }
    if (action == "destroyTrack") Engine::DestroyImmediate(world.track);
    if (action == "destroyActor") Engine::DestroyImmediate(world.actor);
    if (action == "unbind") world.timeline->SetBindingName("NOBODY");
    if (action == "rebind") world.timeline->SetBindingName("OTHER");
    if (action == "destroyActorAndRebind") {
        Engine::DestroyImmediate(world.actor);
        world.sequence->SetCurrentFrame(3);
        world.timeline->SetBindingName("OTHER");
    }

    world.sequence->SetCurrentFrame(7);
    world.sequence->SetCurrentFrame(12);
    std::vector<std::string> triggered;
    for (const std::string& line : SequencerWorld::Heard())
        if (line.find(" trigger") != std::string::npos) triggered.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(triggered, GetParam().triggered);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StateBetweenFrames,
    ::testing::Values(StateChange{"nothing", {"B", "C"}}, StateChange{"disableTrack", {}},
                      StateChange{"disableTimeline", {}}, StateChange{"disableAndEnableTrack", {"B", "C"}},
                      StateChange{"deactivateTrackObject", {"B", "C"}}, StateChange{"disableInactiveTrack", {}},
                      StateChange{"destroyTrack", {}}, StateChange{"destroyActor", {}}, StateChange{"unbind", {}},
                      StateChange{"rebind", {"B", "C"}}, StateChange{"destroyActorAndRebind", {"B", "C"}}),
    [](const auto& info) { return std::string(info.param.action); });

}  // namespace
}  // namespace Ravo::Testing
