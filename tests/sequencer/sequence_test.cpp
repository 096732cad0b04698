/*
 * Plays sequences in a simulated world and checks time, frames, callbacks and lifecycle state,
 * then checks how sequencer objects are filled from template files. `SequencerWorld` supplies a
 * sequence with one timeline bound to an actor and one track of probe events, whose hooks write to
 * a static log that `Heard` takes and empties. Tests change speed, length or bindings before
 * `Play`, since playback acts on them, and advance time explicitly with `Run` or `Step`. Reaching
 * an end, pausing and stopping are separate states here, so they are checked separately.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "sequencer/events/game_events.h"
#include "sequencer/events/variable_events.h"
#include "sequencer/sequence_asset.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Sequence, PlaysToItsEndPausesThereAndSaysSoOnce) {
    SequencerWorld world;
    world.AddEvent("A", 0, 300);
    int finished = 0;
    world.sequence->OnFinishedCallback.Add([&](Engine::Ref<FSequence>) { ++finished; });
    world.sequence->Play();
    // The event's 300 frames take 10 seconds at 30 frames a second. The further time shows that
    // the finished sequence stays at its end and doesn't report again.
    world.Run(12s);
    EXPECT_EQ(world.sequence->CurrentTime(), world.sequence->LengthTime());
    EXPECT_TRUE(world.sequence->IsFinished());
    EXPECT_TRUE(world.sequence->IsPaused());
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Sequence, LoopsRestartAtTheStartAndSayEveryLap) {
    SequencerWorld world;
    // 15 frames last 0.5 seconds. A run of 1.1 seconds therefore passes the end at 0.5 and at 1.0,
    // which makes two laps, and leaves the third under way.
    world.sequence->SetLength(15);
    world.AddEvent("A", 0, 3);
    world.sequence->loop = true;
    int laps = 0;
    world.sequence->OnFinishedCallback.Add([&](Engine::Ref<FSequence>) { ++laps; });
    world.sequence->Play();
    world.Run(1.1s);
    EXPECT_EQ(laps, 2);
    // Unlike a sequence that plays once, a looping one must not pause when it reports its end.
    EXPECT_TRUE(world.sequence->IsPlaying());
}

TEST(Sequence, FramesFollowTheDirection) {
    struct Case {
        float speed, time;
        int frame;
    };
    // At 30 frames a second, 0.99999 gives 29.9997 and must count as frame 30, not 29. Backwards,
    // 0.51 gives 15.3 and counts as 16, the frame playback is coming from. A negative time gives
    // -1 rather than -30.
    for (const Case test : {Case{1, 1.0f, 30}, Case{-1, 1.0f, 30}, Case{1, 0.99999f, 30}, Case{1, 0.5f, 15},
                            Case{-1, 0.51f, 16}, Case{1, -1, -1}}) {
        SequencerWorld world;
        world.sequence->SetSpeed(test.speed);
        world.sequence->SetCurrentTimeValue(test.time);
        EXPECT_EQ(world.sequence->CurrentFrame(), test.frame) << test.speed << " " << test.time;
    }
}

TEST(Sequence, BackwardsStartsAtTheEndAndEndsAtZero) {
    SequencerWorld world;
    world.sequence->SetLength(30);
    world.sequence->SetSpeed(-1);
    world.sequence->Play();
    // `Play` itself moves the time to the end when the speed is negative; no step has run yet.
    EXPECT_EQ(world.sequence->CurrentTime(), world.sequence->LengthTime());
    // Twice the sequence's one second, so the time has to stop at zero instead of running below
    // it.
    world.Run(2s);
    EXPECT_EQ(world.sequence->CurrentTime(), 0);
    EXPECT_TRUE(world.sequence->IsFinished());
}

TEST(Sequence, PlayOnAPausedSequenceResumesItsEvents) {
    SequencerWorld world;
    world.AddEvent("A", 0, 100);
    world.sequence->Play();
    // The event has to be triggered before the pause; an event that never started would have
    // nothing to pause or resume.
    world.Step();
    world.sequence->Pause();
    // Given a time, `Play` both resumes and moves: 1.0 second is frame 30, already before the next
    // step.
    world.sequence->Play(1.0f);
    // A superset, because the log also holds the trigger and whatever updates the step caused.
    EXPECT_THAT(SequencerWorld::Heard(), ::testing::IsSupersetOf({"A pause", "A resume"}));
    EXPECT_EQ(world.sequence->CurrentFrame(), 30);
}

TEST(Sequence, StopWithResetForgetsInitialisationEvenWhenStopped) {
    SequencerWorld world;
    world.sequence->Play();
    world.sequence->Stop();
    // A plain stop keeps the initialisation. The second call then finds the sequence already
    // stopped and must still clear it, not return early.
    ASSERT_TRUE(world.sequence->IsInit());
    world.sequence->Stop(true);
    EXPECT_FALSE(world.sequence->IsInit());
}

TEST(Sequence, AFrameRateOfZeroIsLoggedByPlayAndStaysStopped) {
    SequencerWorld world;
    // The frame rate is left unset, so it reads as 0 and no frame could be turned into a time.
    PSequence message;
    message.set_file_name("broken");
    message.set_length(30);
    auto sequence = FSequence::CreateSequence(world.NewObject("Broken"), false);
    sequence->SetSequeneceBridge(world.bridge);
    sequence->Decode(message);
    // `Play` reports the failure through the log instead of throwing.
    sequence->Play();
    world.Step(3);
    EXPECT_TRUE(sequence->IsStopped());
    EXPECT_FALSE(sequence->IsPlaying());
    // One entry after three steps: the failed sequence isn't tried again on each update.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_THAT(world.Errors()[0], ::testing::HasSubstr("ERROR ON:FSequence:Play(), name:broken"));
}

TEST(Sequence, ATimelineWithoutAnActorTakesNoPart) {
    SequencerWorld world;
    // The bridge binds only "SOURCE", so this name finds no actor. It is changed before `Play`,
    // and the event's silence comes without any failure of the sequence itself.
    world.timeline->SetBindingName("NOBODY");
    world.AddEvent("A", 0, 10);
    world.sequence->Play();
    world.Run(0.5s);
    EXPECT_THAT(SequencerWorld::Heard(), IsEmpty());
}

TEST(Sequence, ActionOnStartPlaysASecondAfterStart) {
    SequencerWorld world;
    auto sequence = FSequence::CreateSequence(world.NewObject("Later"), false);
    // Set before the world first runs, because the choice is acted on once the object has started.
    sequence->actionOnStart = ActionOnStart::Play;
    sequence->SetSequeneceBridge(world.bridge);
    // 0.9 seconds is short of the one-second delay, and the next 0.2 bring the total to 1.1, so
    // the two checks enclose the moment of starting.
    world.Run(0.9s);
    EXPECT_FALSE(sequence->IsPlaying());
    world.Run(0.2s);
    EXPECT_TRUE(sequence->IsPlaying());
}

TEST(Sequence, ShuttingDownForgetsTheProviderAndTheHooksButKeepsTheSettings) {
    // Kept outside the block so that it outlives the world and its owners can be counted
    // afterwards.
    std::shared_ptr<ISequenceAsset> provider = std::make_shared<DefaultSequenceAsset>();
    {
        // The end of this block destroys the world, and that is the shutdown under test.
        SequencerWorld world;
        FSequenceAdapter::Construct(provider);
        FSequenceAdapter::OnAssetPathHook = [](std::string path) { return path; };
        FSequenceAdapter::OnEventTrigger.Add([](Engine::Ref<FEvent>) {});
        EXPECT_EQ(&FSequenceAdapter::Provider(), provider.get());
    }
    EXPECT_FALSE(FSequenceAdapter::OnAssetPathHook);
    // Only the local pointer is left, so the adapter has released its share.
    EXPECT_EQ(provider.use_count(), 1);
    // `Provider` still has to return a usable reference after shutdown, just not to the old
    // object.
    EXPECT_NE(&FSequenceAdapter::Provider(), provider.get());
    // The fixture stored empty settings, so their encoded size matches that of a fresh message.
    EXPECT_EQ(FSequenceAdapter::Settings().ByteSizeLong(), PSettings().ByteSizeLong());
}

TEST(Sequence, TheGamesProviderReadsTimelineFilesWithTheDataLoadersDefaultExtension) {
    SequencerWorld world;
    // The loader adds ".bytes" to the requested name. "SETTINGS.dat" is found that way, while a
    // file called exactly "volley.dat" is not, and the result is an empty optional rather than an
    // error.
    world.folder.Write("files/Data/Config/Timeline/SETTINGS.dat.bytes", "settings");
    world.folder.Write("files/Data/Config/Timeline/volley.dat", "a file by another name");
    SequenceAsset provider;
    EXPECT_EQ(provider.GetBytes("SETTINGS.dat"), Engine::ToBytes("settings"));
    EXPECT_EQ(provider.GetBytes("volley.dat"), std::nullopt);
}

TEST(Sequence, ATemplateFileSetsEveryStoredFieldOfTheSequencersObjects) {
    SequencerWorld world;
    // The object tree mirrors ownership: the sequence is on the root, with its timeline, track and
    // event each one child deeper. The values are chosen to be recognisable after reading, so that
    // a field which was skipped shows up.
    const auto object = world.ReadTemplate(R"({"name": "Authored", "components": [
        {"$type": "Ravo.FSequence", "Id": 7, "FileName": "authored", "ActionOnStart": "Play", "IsTemplate": true,
         "Loop": true, "DefaultSpeed": 2, "Speed": -1, "UpdateMode": 2, "Length": 45, "FrameRate": 15,
         "RepeatCount": 3}],
      "children": [{"name": "Lane", "components": [
        {"$type": "Ravo.FTimeline", "RelativeBinding": 2, "BindingName": "SOURCE", "Color": [1, 0, 0, 1],
         "StartOffset": 4, "TemplateName": "lend", "OverrideByTemplate": true, "TotalDuration": 40, "RepeatType": 1,
         "RepeatInterval": 10, "RepeatRule": 1, "GenerateIndexByRepeat": 2}],
        "children": [{"name": "Hits", "components": [
          {"$type": "Ravo.FTrack", "RelativeBinding": 3, "BindingName": "_TARGET_0", "BindingChildName": "Hand",
           "SortingOrder": 9, "ReloadAllAnimationClip": true, "RestoreOwnerOnStop": false,
           "RestoreOwnerChildrenOnStop": false, "CacheMode": 4, "EventTypeName": "Ravo.FHitEvent"}],
          "children": [{"name": "Hit", "components": [
            {"$type": "Ravo.FHitEvent", "FrameRange": {"Start": 3, "End": 8}, "TriggerOnSkip": false}]}]}]}]})");
    const auto sequence = object->GetComponent<FSequence>();
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->Id, 7);
    EXPECT_EQ(sequence->FileName(), "authored");
    EXPECT_EQ(sequence->actionOnStart, ActionOnStart::Play);
    EXPECT_TRUE(sequence->isTemplate);
    EXPECT_TRUE(sequence->loop);
    EXPECT_EQ(sequence->defaultSpeed, 2);
    EXPECT_EQ(sequence->Speed(), -1);
    // Direction follows from the sign of the speed; the template has no separate key for it.
    EXPECT_FALSE(sequence->IsPlayingForward());
    EXPECT_EQ(sequence->updateMode, 2);
    EXPECT_EQ(sequence->Length(), 45);
    EXPECT_EQ(sequence->FrameRate(), 15);
    // 45 frames at 15 a second.
    EXPECT_FLOAT_EQ(sequence->LengthTime(), 3);
    EXPECT_EQ(sequence->repeatCount, 3);

    const auto timeline = object->transform()->Find("Lane")->GetComponent<FTimeline>();
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->RelativeBinding(), 2);
    EXPECT_EQ(timeline->BindingName(), "SOURCE");
    EXPECT_EQ(timeline->color, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(timeline->startOffset, 4);
    EXPECT_EQ(timeline->templateName, "lend");
    EXPECT_TRUE(timeline->overrideByTemplate);
    EXPECT_EQ(timeline->totalDuration, 40);
    EXPECT_EQ(timeline->repeatType, 1);
    EXPECT_EQ(timeline->repeatInterval, 10);
    EXPECT_EQ(timeline->repeatRule, 1);
    // The stored `GenerateIndexByRepeat` of 2 is what marks the timeline as a repeat copy.
    EXPECT_TRUE(timeline->IsGenerateByRepeat());

    const auto track = object->transform()->Find("Lane/Hits")->GetComponent<FTrack>();
    ASSERT_TRUE(track);
    EXPECT_EQ(track->RelativeBinding(), 3);
    EXPECT_EQ(track->BindingName(), "_TARGET_0");
    EXPECT_EQ(track->BindingChildName(), "Hand");
    EXPECT_EQ(track->sortingOrder, 9);
    EXPECT_TRUE(track->reloadAllAnimationClip);
    EXPECT_FALSE(track->restoreOwnerOnStop);
    EXPECT_FALSE(track->restoreOwnerChildrenOnStop);
    EXPECT_EQ(track->cacheMode, 4);
    // The type is stored by name and resolved on reading; comparing addresses shows that it is the
    // registered type object itself.
    EXPECT_EQ(track->GetEventType(), &Engine::TypeOf<FHitEvent>());
    // `FSequence` is a real type but not an event, so the reading has to fail instead of leaving a
    // track that could not create its events.
    EXPECT_THROW(world.ReadTemplate(R"({"components": [{"$type": "Ravo.FTrack", "EventTypeName": "Ravo.FSequence"}]})"),
                 std::exception);

    // Fetched through the base class, which finds the `FHitEvent`.
    const auto hit = object->transform()->Find("Lane/Hits/Hit")->GetComponent<FEvent>();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetFrameRange(), FrameRange(3, 8));
    EXPECT_FALSE(hit->triggerOnSkip);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Sequence, ATemplateFileSetsTheStoredSettingsOfEvents) {
    SequencerWorld world;
    // All four events sit on one object, so each is fetched by its own class; asking for `FEvent`
    // would not tell them apart. The damage of 4000000000 doesn't fit a signed 32-bit number and
    // checks that it is read as unsigned.
    const auto object = world.ReadTemplate(R"({"name": "Events", "components": [
        {"$type": "Ravo.FHitEvent", "Weight": 2, "Damage": 4000000000, "HitType": 1, "PlayHitEffect": true},
        {"$type": "Ravo.FSetActiveEvent", "Active": false, "SetOppositeOnFinish": true},
        {"$type": "Ravo.FTweenFloatEvent", "ClassName": "Engine.Transform", "VariableName": "x",
         "EasingType": 3, "From": 2, "To": 5},
        {"$type": "Ravo.FShakeEvent", "ShakeStrength": 3, "ShakeSmooth": 0.5}]})");
    const auto hit = object->GetComponent<FHitEvent>();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Weight, 2u);
    EXPECT_EQ(hit->Damage, 4000000000u);
    EXPECT_EQ(hit->HitType, 1);
    EXPECT_TRUE(hit->PlayHitEffect);
    const auto active = object->GetComponent<FSetActiveEvent>();
    EXPECT_FALSE(active->Active);
    EXPECT_TRUE(active->SetOppositeOnFinish);
    const auto tween = object->GetComponent<FTweenFloatEvent>();
    EXPECT_EQ(tween->ClassName(), "Engine.Transform");
    EXPECT_EQ(tween->VariableName(), "x");
    // `EasingType`, `From` and `To` stand beside the event's own keys in the template but end up
    // in its nested `Tween`.
    EXPECT_EQ(tween->Tween.EasingType, 3);
    EXPECT_EQ(tween->Tween.From, 2);
    EXPECT_EQ(tween->Tween.To, 5);
    const auto shake = object->GetComponent<FShakeEvent>();
    EXPECT_EQ(shake->ShakeStrength, 3);
    EXPECT_EQ(shake->ShakeSmooth, 0.5f);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Ravo::Testing
