/*
 * Plays, scrubs and bakes sequences whose animation events move one actor, and reads the outcome
 * from the actor's position and its animator. An event needs its clip looked up by
 * FillSequenceDependence before it can play. Forward playback drives the animator directly, while
 * a negative speed makes the sequence run through once beforehand and record the animator into a
 * cache, from which backward playback takes its poses. Tracks on the same actor share that cache,
 * so several tests check who builds it, who holds it and when it goes.
 */
#include <chrono>
#include <climits>

#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/core/application.h"
#include "engine/scene/instantiate.h"
#include "sequencer/events/animation_events.h"
#include "sequencer/track_cache.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

// Each key is a time followed by x, y and z, so Cast moves the actor from x = 0 to x = 1 within
// one second. At 0.5 s the actor stands at x = 0.5, and the tests can compare its position with
// the time. Idle comes first and moves nothing; it is the state found when no event plays.
constexpr const char* kCaster = R"({"name": "Caster", "components": [{"$type": "Engine.Animator",
    "runtimeAnimatorController": {"layers": [{"name": "Base", "states": [
        {"name": "Idle", "clip": {"isLooping": true, "channels": []}},
        {"name": "Cast", "clip": {"channels": [{"path": "", "member": "localPosition", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}}]}]}}]})";

class AnimationEvents : public ::testing::Test {
protected:
    // The types are registered before the template is read, since its JSON names Engine.Animator.
    // The track finds the actor only through the key, so the bridge and the track must use the
    // same text.
    AnimationEvents() {
        Engine::RegisterAnimationTypes();
        caster = Engine::Instantiate(world.ReadTemplate(kCaster));
        world.bridge->SetBinding("CASTER", caster->transform());
        track = FTrack::Create(Engine::TypeOf<FPlayAnimationEvent>()).As<FAnimationTrack>();
        track->SetBindingName("CASTER");
        track->LayerName = "Base";
        world.timeline->Add(track);
    }

    // Sets the state and the clip's name but no clip. Such an event plays nothing until its
    // dependences are filled.
    Engine::Ref<FPlayAnimationEvent> Cast(FrameRange range) {
        auto event = FEvent::Create(Engine::TypeOf<FPlayAnimationEvent>(), range).As<FPlayAnimationEvent>();
        event->StateHash = Engine::Animator::StringToHash("Cast");
        event->ClipName = "Cast";
        track->Add(event);
        return event;
    }

    /// A cast over `range` whose clip is found, as in a file.
    Engine::Ref<FPlayAnimationEvent> LoadedCast(FrameRange range) {
        auto event = Cast(range);
        // The path has to be set before the call below, which is what looks the clip up.
        event->EditorAnimationClipPath = "Clips/Cast";
        FSequenceAdapter::FillSequenceDependence(world.sequence);
        return event;
    }
    // Null both when the track has no cache and when its cache is of another type, so tests assert
    // it before use.
    std::shared_ptr<FAnimationTrackCache> Baked() const {
        return std::dynamic_pointer_cast<FAnimationTrackCache>(track->Cache());
    }
    float CasterX() const { return caster->transform()->localPosition().x; }

    SequencerWorld world;
    Engine::Ref<Engine::GameObject> caster;
    Engine::Ref<FAnimationTrack> track;
};

TEST_F(AnimationEvents, ClipsAreFoundByNameAndAChainedEventCarriesOn) {
    // The second event starts on the frame where the first ends and names the same state, which
    // makes it a continuation.
    auto first = Cast({0, 15});
    auto second = Cast({15, 30});
    for (const auto& event : {first, second}) event->EditorAnimationClipPath = "Clips/Cast";
    FSequenceAdapter::FillSequenceDependence(world.sequence);
    ASSERT_TRUE(first->AnimationClip);
    EXPECT_EQ(first->AnimationClip->name(), "Cast");
    EXPECT_TRUE(second->IsBlending());

    world.sequence->Play(0);
    // 0.7 s is frame 21, past the border at frame 15. Had the second event restarted the state,
    // its time would be near 0.2 and not above 0.6.
    world.Run(0.7s);
    const auto animator = caster->GetComponent<Engine::Animator>();
    const auto state = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(state.name, "Cast");
    // The second event did not send the state back to its start at frame 15.
    EXPECT_GT(state.time, 0.6f);
}

// The Cast clip lasts one second, 30 frames of its own; only a clip that cannot be edited bounds the length.
TEST_F(AnimationEvents, LengthAndStartOffsetAreBoundByTheClip) {
    const auto cast = LoadedCast({0, 12});
    ASSERT_TRUE(cast->AnimationClip);
    // With 6 of the 30 frames skipped, 24 remain as the longest event. The start offset depends on
    // the event's own length of 12 and can reach 30 - 12 = 18.
    cast->StartOffset = 6;
    EXPECT_EQ(cast->GetMaxLength(), INT_MAX);
    cast->AnimationClip->hideFlags = Engine::HideFlags::NotEditable;
    EXPECT_EQ(cast->GetMaxLength(), 24);
    EXPECT_EQ(cast->GetMaxStartOffset(), 18);
    // A looping clip never runs out, so the length is unbounded again even though the clip cannot
    // be edited.
    cast->AnimationClip->isLooping = true;
    EXPECT_EQ(cast->GetMaxLength(), INT_MAX);
    EXPECT_EQ(cast->GetMaxStartOffset(), 12);
    cast->AnimationClip = nullptr;
    EXPECT_EQ(cast->GetMaxStartOffset(), 0);
}

TEST_F(AnimationEvents, AnEventWithoutAClipPlaysNothing) {
    // Cast and not LoadedCast: without a clip the animator stays in Idle, and playing it reports
    // no error.
    Cast({0, 15});
    world.sequence->Play(0);
    world.Run(0.2s);
    EXPECT_EQ(caster->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_THAT(world.Errors(), ::testing::IsEmpty());
}

TEST_F(AnimationEvents, AnEventWhoseClipCannotBeFoundIsReported) {
    auto event = Cast({0, 15});
    event->ClipName = "Dance";
    event->EditorAnimationClipPath = "Clips/Dance";
    // The missing clip is reported while the dependences are filled, before anything is played.
    FSequenceAdapter::FillSequenceDependence(world.sequence);
    EXPECT_FALSE(event->AnimationClip);
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_THAT(world.Errors()[0],
                ::testing::HasSubstr("AnimationClip is EMPTY, sequenceName:timeline clipName:Dance"));
}

TEST_F(AnimationEvents, OnlyASequencePlayedBackwardsBakesItsAnimator) {
    for (const float speed : {1.0f, -1.0f}) {
        SCOPED_TRACE(speed);
        // Stopping and dropping the cache give both passes the same start, so a cache found
        // afterwards comes from this pass. The event is added in the first pass only and used
        // again in the second.
        world.sequence->Stop(true);
        track->SetCache(nullptr);
        if (track->Events().empty()) LoadedCast({0, 30});
        world.sequence->SetLength(30);
        world.sequence->SetSpeed(speed);
        world.sequence->Play();
        world.Step();
        EXPECT_EQ(track->HasCache(), speed < 0);
        if (speed < 0) {
            ASSERT_TRUE(Baked());
            EXPECT_TRUE(Baked()->IsBuilt());
            // After the bake the animator replays its recording and no longer runs its states.
            EXPECT_EQ(caster->GetComponent<Engine::Animator>()->recorderMode(), Engine::AnimatorRecorderMode::Playback);
        }
    }
}

TEST_F(AnimationEvents, ScrubbingBackwardsPlaysTheRecordingAndKeepsIt) {
    LoadedCast({0, 30});
    world.sequence->SetLength(30);
    world.sequence->SetSpeed(-1);
    // Init alone bakes when the speed is already negative, so the cache exists before Play.
    world.sequence->Init();
    ASSERT_TRUE(Baked());
    // The bake ran the whole sequence and put the actor back.
    EXPECT_FLOAT_EQ(CasterX(), 0);
    world.sequence->Play();
    // The last time lies after the one before it: moving forward again within a reversed sequence
    // must read the same recording and not discard it.
    for (const float time : {0.8f, 0.5f, 0.2f, 0.6f}) {
        SCOPED_TRACE(time);
        world.sequence->SetCurrentTime(time);
        EXPECT_NEAR(CasterX(), time, 0.01f);
        EXPECT_TRUE(track->HasCache());
    }
}

TEST_F(AnimationEvents, TheRecordingHoldsOnlyTheStretchesInWhichTheAnimatorRan) {
    // Outside the running game an event that nothing follows stops the animator when it finishes.
    Engine::Application::isPlaying = false;
    // Restores the static flag in its destructor, because a failed ASSERT returns early and would
    // otherwise leave play mode off for later tests.
    struct Playing {
        ~Playing() { Engine::Application::isPlaying = true; }
    } playing;
    LoadedCast({10, 22});
    LoadedCast({40, 47});
    world.sequence->SetLength(60);
    world.sequence->SetSpeed(-1);
    world.sequence->Init();
    const auto cache = Baked();
    ASSERT_TRUE(cache);
    EXPECT_THAT(cache->ValidFrameRanges(), ::testing::ElementsAre(FrameRange{10, 22}, FrameRange{40, 47}));
    const float inverse = world.sequence->InverseFrameRate();
    // Time in the recording counts only the recorded stretches. Frame 15 lies 5 frames into the
    // first one, which began at 10. Frame 30 falls in the gap and is held at the end of that
    // stretch, 12 frames in. The 0.0001 keeps the result just inside the stretch at either end,
    // and a time before the first stretch gives 0.
    EXPECT_FLOAT_EQ(cache->ConvertSequenceTime(15 * inverse), 5 * inverse + 0.0001f);
    EXPECT_FLOAT_EQ(cache->ConvertSequenceTime(30 * inverse), 12 * inverse - 0.0001f);
    EXPECT_FLOAT_EQ(cache->ConvertSequenceTime(0), 0);
}

TEST_F(AnimationEvents, TurningAroundWhilePlayingBakesAndCarriesOnFromTheSameFrame) {
    LoadedCast({0, 30});
    world.sequence->SetLength(30);
    world.sequence->Play(0);
    world.Run(0.5s);
    // The bake runs the sequence itself, so the frame is remembered here to check that playback is
    // put back on it. It must be above 0, or there would be nothing to run back through.
    const int frame = world.sequence->CurrentFrame();
    ASSERT_GT(frame, 0);
    world.sequence->SetSpeed(-1);
    EXPECT_TRUE(track->HasCache());
    EXPECT_TRUE(world.sequence->IsPlaying());
    EXPECT_EQ(world.sequence->CurrentFrame(), frame);
    EXPECT_EQ(world.sequence->Speed(), -1);
    world.Run(0.2s);
    EXPECT_LT(world.sequence->CurrentFrame(), frame);
    // The tolerance is wider than when scrubbing because the position may lag by a frame, about
    // 0.033 s.
    EXPECT_NEAR(CasterX(), world.sequence->CurrentTime(), 0.05f);
}

TEST_F(AnimationEvents, TracksOnOneActorShareACacheAndClearingOneRebuildsItForTheOther) {
    LoadedCast({0, 30});
    auto second = FTrack::Create(Engine::TypeOf<FPlayAnimationEvent>()).As<FAnimationTrack>();
    second->SetBindingName("CASTER");
    second->LayerName = "Base";
    world.timeline->Add(second);
    world.sequence->SetLength(30);
    world.sequence->SetSpeed(-1);
    world.sequence->Init();
    ASSERT_TRUE(Baked());
    EXPECT_EQ(second->Cache(), track->Cache());
    EXPECT_EQ(Baked()->NumberTracksCached(), 2);
    EXPECT_EQ(world.sequence->AnimationPreviews().size(), 1u);

    // Holding the cache here keeps the object alive after the first track lets go, so its state
    // can still be examined. It is still built at that point because the second track needs it.
    const auto shared = Baked();
    track->ClearCache();
    EXPECT_FALSE(track->HasCache());
    EXPECT_TRUE(shared->IsBuilt());
    second->ClearCache();
    EXPECT_FALSE(second->HasCache());
}

TEST_F(AnimationEvents, DestroyingABakedSequenceThrowsTheBakeAwayWithoutRunningItsEvents) {
    LoadedCast({0, 30});
    auto second = FTrack::Create(Engine::TypeOf<FPlayAnimationEvent>()).As<FAnimationTrack>();
    second->SetBindingName("CASTER");
    world.timeline->Add(second);
    world.AddEvent("probe", 0, 30);
    world.sequence->SetLength(30);
    world.sequence->SetSpeed(-1);
    world.sequence->Init();
    const auto shared = Baked();
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->NumberTracksCached(), 2);
    // Subscribed only after the bake, so the counter sees nothing but what the destruction causes.
    int heard = 0;
    FSequenceAdapter::OnEventTrigger.Add([&](Engine::Ref<FEvent>) { ++heard; });
    FSequenceAdapter::OnEventFinish.Add([&](Engine::Ref<FEvent>) { ++heard; });
    // The result is dropped on purpose: reading it clears what the probe reported during the bake,
    // so the later call shows only new entries.
    SequencerWorld::Heard();
    world.ClearLog();

    Engine::DestroyImmediate(world.sequence->gameObject());
    EXPECT_EQ(heard, 0);
    EXPECT_THAT(SequencerWorld::Heard(), ::testing::IsEmpty());
    EXPECT_FALSE(shared->IsBuilt());
    // Clearing one of two tracks normally rebuilds the cache for the other. During destruction
    // that must not happen, and a new build would show in the log.
    for (const auto& line : world.Infos()) EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("Build success")));
    // The delegates are static and their handlers refer to the local counter, so they must be
    // emptied before the function returns.
    FSequenceAdapter::OnEventTrigger = {};
    FSequenceAdapter::OnEventFinish = {};
}

TEST_F(AnimationEvents, ABakeRunsNoLongerThanItsLimitAndNeverWrapsItsFrames) {
    LoadedCast({0, 30});
    // INT_MAX would wrap if a frame were added to it, and the second value is the smallest length
    // over the limit. Both must be refused with a single error and leave no cache.
    for (const int length : {INT_MAX, FAnimationTrackCache::kMaxBakedFrames + 1}) {
        SCOPED_TRACE(length);
        world.ClearLog();
        world.sequence->Stop(true);
        world.sequence->SetLength(length);
        world.sequence->SetSpeed(-1);
        world.sequence->Init();
        EXPECT_FALSE(track->HasCache());
        ASSERT_EQ(world.Errors().size(), 1u);
        EXPECT_THAT(world.Errors()[0], ::testing::HasSubstr("more than the 36000 that a bake runs"));
    }
    world.sequence->Stop(true);
    // Exactly the limit is still baked. The speed is -1 from the loop above, so Init builds the
    // cache, and the time check bounds how long that may take.
    world.sequence->SetLength(FAnimationTrackCache::kMaxBakedFrames);
    const auto started = std::chrono::steady_clock::now();
    world.sequence->Init();
    EXPECT_TRUE(track->HasCache());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST_F(AnimationEvents, AFileBuiltTrackPlaysOnTheLayerThatItsEventsName) {
    PTrack message;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        R"(index: 0 event_type: "Ravo.FPlayAnimationEvent" enable: true
           events { index: 0 start: 0 duration: 10 animation_event { track_layer_name: "Upper" track_layer_id: 2 } })",
        &message));
    const auto stored = FTrack::Create(Engine::TypeOf<FPlayAnimationEvent>()).As<FAnimationTrack>();
    // In the message the layer is written on the event and not on the track. Decoding lifts it to
    // the track, and encoding writes it back to the event.
    stored->Decode(message);
    EXPECT_EQ(stored->LayerName, "Upper");
    EXPECT_EQ(stored->LayerId, 2);
    // Copied by `auto`, so it does not depend on how long the encoded track lives.
    const auto encoded = stored->Encode().events(0).animation_event();
    EXPECT_EQ(encoded.track_layer_name(), "Upper");
    EXPECT_EQ(encoded.track_layer_id(), 2);
}

}  // namespace
}  // namespace Ravo::Testing
