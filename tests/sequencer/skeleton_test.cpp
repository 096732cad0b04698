/*
 * Plays skeleton animation events and bone events through a running sequence and checks what they
 * do to the skeleton they drive. The fixture registers the skeletal types, installs an asset
 * source that counts its loans, and puts one track bound to SOURCE on the timeline. A test adds
 * events to that track, plays or steps the world, and reads the result from the animation state or
 * the bones. The skeleton is either a doll parented under the actor by hand or one loaded through
 * the asset source, depending on whether the track has a prefab path. The last tests cover an
 * animator's baked cache, stored events and events that cannot be played.
 */
#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/scene/instantiate.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/skeleton/skeleton_types.h"
#include "sequencer/events/animation_events.h"
#include "sequencer/events/skeleton_events.h"
#include "sequencer/sequence_asset.h"
#include "sequencer/track_cache.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using namespace Engine::Skeletal;

// The hand hangs 30 units along x from the arm, and "raise" turns only the arm, from 0 at time 0
// to 90 at time 1. The hand's local x therefore stays 30 while "raise" plays, which the bone test
// relies on.
constexpr const char* kDoll = R"({"name": "Doll", "components": [
    {"$type": "Engine.Skeletal.SkeletonRenderer", "skeletonData": {
        "bones": [{"name": "arm"}, {"name": "hand", "parent": "arm", "position": [30, 0]}],
        "animations": [{"name": "raise", "bones": [{"bone": "arm", "rotation": [[0, 0], [1, 90]]}]}]}},
    {"$type": "Engine.Skeletal.SkeletonAnimation"}]})";

/// Hands out dolls and counts those that are not back yet.
class Dolls final : public ISequenceAsset {
public:
    explicit Dolls(TestWorld& world) : world(world) {}

    std::optional<Engine::Bytes> GetBytes(const std::string&) override { return std::nullopt; }
    // The path is ignored, so any prefab path yields a new doll from the same template.
    Engine::Ref<Engine::GameObject> LoadAnimation(const std::string&) override {
        ++out;
        return Engine::Instantiate(world.ReadTemplate(kDoll));
    }
    Engine::Ref<Engine::GameObject> LoadEffect(const std::string&) override { return nullptr; }
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string&) override { return nullptr; }
    // Balances LoadAnimation: the count returns to zero only when each loaded doll has been handed
    // back once.
    void RecycleObject(Engine::Ref<Engine::Object> instance) override {
        --out;
        Engine::Destroy(instance);
    }
    void RecycleAll() override {}

    TestWorld& world;
    int out = 0;
};

class SkeletonEvents : public ::testing::Test {
protected:
    // The types are registered before the track is created from one of them, and the asset source
    // is in place before any test can play the sequence.
    SkeletonEvents() {
        Engine::RegisterSkeletonTypes();
        FSequenceAdapter::Construct(dolls);
        track = FTrack::Create(Engine::TypeOf<FSkeletonAnimationEvent>()).As<FSkeletonTrack>();
        track->SetBindingName("SOURCE");
        // An arbitrary non-zero order, so that the sorting check can tell it from the track's base
        // order.
        track->sortingOrder = 7;
        world.timeline->Add(track);
    }
    // Runs before the members are destroyed, so the adapter lets go of the asset source while the
    // world it refers to still exists.
    ~SkeletonEvents() override { FSequenceAdapter::Construct(nullptr); }

    // Adds an event that plays "raise" over the given frames and returns it, so a test can still
    // change its name or track index before playing. Clips are final unless the caller says
    // otherwise.
    Engine::Ref<FSkeletonAnimationEvent> Raise(FrameRange range, bool final = true) {
        auto event = FEvent::Create(Engine::TypeOf<FSkeletonAnimationEvent>(), range).As<FSkeletonAnimationEvent>();
        event->SetAnimationName("raise");
        event->IsFinalClip = final;
        track->Add(event);
        return event;
    }
    // Reads the state through the track, so it needs a sequence that has already bound the track
    // to a skeleton.
    std::shared_ptr<AnimationState> State() { return track->SkeletonAnimation()->state(); }

    SequencerWorld world;
    // Holds a reference to the world, so it must be declared after it: members are built in this
    // order and destroyed in reverse.
    std::shared_ptr<Dolls> dolls = std::make_shared<Dolls>(world);
    Engine::Ref<FSkeletonTrack> track;
};

// With no prefab path the track takes the skeleton found under the actor. The loan count stays at
// zero, which shows that nothing was loaded.
TEST_F(SkeletonEvents, WithoutATemplateTheActorsOwnSkeletonPlaysAndIsSorted) {
    auto doll = Engine::Instantiate(world.ReadTemplate(kDoll));
    doll->transform()->SetParent(world.actor->transform(), false);
    Raise({0, 15});
    world.sequence->Play();
    world.Step();
    // The renderer gets the sum of the track's base order and its own, so the 7 set in the fixture
    // is an offset and not the final value.
    EXPECT_EQ(doll->GetComponent<SkeletonRenderer>()->sortingOrder, track->sortingOrderBase + 7);
    ASSERT_TRUE(track->Valid());
    ASSERT_TRUE(State()->GetCurrent(0));
    EXPECT_EQ(State()->GetCurrent(0)->animation->name, "raise");
    EXPECT_EQ(dolls->out, 0);
}

TEST_F(SkeletonEvents, ALoadedSkeletonShowsOnlyWhileItsAnimationsRunAndGoesBackWhenStopped) {
    track->PrefabPath = "Skeletons/Doll";
    Raise({5, 10}, false);
    Raise({20, 25});
    world.sequence->SetLength(40);
    // The instance already exists after Init, so the test can take hold of it before anything
    // plays.
    world.sequence->Init();
    const auto instance = track->InstanceObject();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->transform()->parent(), world.actor->transform());
    // The clips cover frames 5 to 10 and 20 to 25. Frame 2 comes before the first, so the doll is
    // hidden. Frame 15 lies in the gap but the first clip is not final, so the doll stays visible.
    // Frame 30 follows the final clip, so it is hidden again.
    const std::vector<std::pair<int, bool>> shown = {{2, false}, {6, true}, {15, true}, {22, true}, {30, false}};
    world.sequence->Play();
    for (const auto& [frame, visible] : shown) {
        SCOPED_TRACE(frame);
        world.sequence->SetCurrentFrame(frame);
        EXPECT_EQ(instance->activeSelf(), visible);
    }
    world.sequence->Stop();
    EXPECT_FALSE(track->InstanceObject());
    EXPECT_EQ(dolls->out, 0);
}

TEST_F(SkeletonEvents, TheAnimationFollowsTheSequencesSpeedAndPause) {
    auto doll = Engine::Instantiate(world.ReadTemplate(kDoll));
    doll->transform()->SetParent(world.actor->transform(), false);
    Raise({0, 60});
    world.sequence->Play();
    world.Step();
    world.sequence->SetSpeed(-0.5f);
    // The new speed is read after a step, whereas Pause and Resume below are checked with no step
    // in between.
    world.Step();
    EXPECT_FLOAT_EQ(State()->timeScale, -0.5f);
    world.sequence->Pause();
    EXPECT_FLOAT_EQ(State()->timeScale, 0);
    world.sequence->Resume();
    // Resuming has to bring back the negative half speed, not a default of 1.
    EXPECT_FLOAT_EQ(State()->timeScale, -0.5f);
}

TEST_F(SkeletonEvents, ABonePinnedToAnAnchorGoesBackWhenStopped) {
    auto doll = Engine::Instantiate(world.ReadTemplate(kDoll));
    doll->transform()->SetParent(world.actor->transform(), false);
    auto anchor = world.NewObject("Anchor");
    anchor->transform()->SetLocalPosition({4, 9, 0});
    world.bridge->SetBinding("TARGET", anchor->transform());
    auto bones = FTrack::Create(Engine::TypeOf<FSkeletonBoneEvent>()).As<FSkeletonTrack>();
    bones->SetBindingName("SOURCE");
    world.timeline->Add(bones);
    // The first pass pins the hand to a bound anchor. The second names a binding that was never
    // set, and the hand must then keep its own position.
    for (const auto& [name, binding] : {std::pair{"hand", "TARGET"}, std::pair{"hand", "NOBODY"}}) {
        SCOPED_TRACE(binding);
        // Stops whatever the previous pass left before its event is taken off the track. On the
        // first pass nothing has played and the track is empty.
        world.sequence->Stop(true);
        if (!bones->Events().empty()) bones->Remove(bones->Events().front());
        auto event = FEvent::Create(Engine::TypeOf<FSkeletonBoneEvent>(), {0, 30}).As<FSkeletonBoneEvent>();
        event->SetBoneName(name);
        event->AnchorRelative = TARGET;
        event->AnchorBindingName = binding;
        bones->Add(event);
        world.sequence->Play();
        world.Step();
        const auto hand = doll->GetComponent<SkeletonRenderer>()->skeleton()->FindBone("hand");
        // Recomputes the skeleton-space positions from the local ones, so the check below reads
        // the pose as it is now.
        doll->GetComponent<SkeletonRenderer>()->skeleton()->UpdateWorldTransform();
        // The binding is a plain character pointer, so it is turned into a string to compare text
        // and not addresses.
        if (std::string(binding) == "TARGET")
            EXPECT_NEAR(hand->GetSkeletonSpacePosition().x, 4, 0.01f);
        else
            EXPECT_NEAR(hand->position.x, 30, 0.01f);
        // Stopping undoes the pin: the hand's local x is 30 again after having been moved to reach
        // the anchor's x of 4.
        world.sequence->Stop();
        EXPECT_NEAR(hand->position.x, 30, 0.01f);
    }
}

TEST_F(SkeletonEvents, ABakedAnimatorStepsTheSkeletonOnItsActorAndRestartsItForAnEarlierTime) {
    Engine::RegisterAnimationTypes();
    auto doll = Engine::Instantiate(world.ReadTemplate(R"({"name": "Doll", "components": [
        {"$type": "Engine.Animator", "runtimeAnimatorController": {"layers": [{"name": "Base", "states": [
            {"name": "Cast", "clip": {"channels": []}}]}]}},
        {"$type": "Engine.Skeletal.SkeletonRenderer", "skeletonData": {"bones": [{"name": "arm"}],
            "animations": [{"name": "raise", "bones": [{"bone": "arm", "rotation": [[0, 0], [1, 90]]}]}]}},
        {"$type": "Engine.Skeletal.SkeletonAnimation"}]})"));
    world.bridge->SetBinding("DOLL", doll->transform());
    auto animation = FTrack::Create(Engine::TypeOf<FPlayAnimationEvent>()).As<FAnimationTrack>();
    animation->SetBindingName("DOLL");
    world.timeline->Add(animation);
    auto cast = FEvent::Create(Engine::TypeOf<FPlayAnimationEvent>(), {0, 30}).As<FPlayAnimationEvent>();
    cast->StateHash = Engine::Animator::StringToHash("Cast");
    cast->AnimationClip = std::make_shared<Engine::AnimationClip>();
    animation->Add(cast);
    world.sequence->SetLength(30);
    world.sequence->SetSpeed(-1);
    world.sequence->Init();
    // The actor carries both an Animator and a skeleton, and the cache must be the kind that steps
    // both.
    ASSERT_TRUE(std::dynamic_pointer_cast<FSkeletonAnimationTrackCache>(animation->Cache()));

    const auto state = doll->GetComponent<SkeletonAnimation>()->state();
    state->SetAnimation(0, "raise", true);
    const struct {
        float time;
        // The track time grows by the step forward: 0.5 gives 0.5. Going back to 0.2 counts as a
        // restart from zero, so the whole 0.2 is added and gives 0.7. Moving on to 0.3 adds 0.1
        // and gives 0.8. The values stay below the last key at 1, so looping plays no part.
        float trackTime;
    } samples[] = {{0.5f, 0.5f}, {0.2f, 0.7f}, {0.3f, 0.8f}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.time);
        animation->Cache()->GetPlaybackAt(sample.time);
        EXPECT_NEAR(state->GetCurrent(0)->trackTime, sample.trackTime, 0.001f);
    }
}

TEST_F(SkeletonEvents, AStoredEventIsFinalOnlyWhenItsFileSaysSo) {
    // The first payload leaves is_final out, and the decoded event must then not be final.
    for (const auto& [payload, final] :
         {std::pair{"animation_name: \"raise\"", false}, std::pair{"animation_name: \"raise\" is_final: true", true}}) {
        SCOPED_TRACE(payload);
        PEvent message;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            std::string("index: 0 start: 0 duration: 5 skeleton_animation_event { ") + payload + " }", &message));
        auto event = FEvent::Create(Engine::TypeOf<FSkeletonAnimationEvent>(), {0, 5}).As<FSkeletonAnimationEvent>();
        event->Decode(message);
        EXPECT_EQ(event->IsFinalClip, final);
    }
}

TEST_F(SkeletonEvents, WhatTheSkeletonCannotPlayLeavesItAsItWasAndTheStepRunsOn) {
    auto doll = Engine::Instantiate(world.ReadTemplate(kDoll));
    doll->transform()->SetParent(world.actor->transform(), false);
    Raise({0, 40});
    // Both faulty events lie inside the 0 to 40 span of the good one, so "raise" is already
    // playing when each of them starts.
    auto unknown = Raise({10, 20});
    unknown->SetAnimationName("wave");
    auto outOfRange = Raise({25, 30});
    outOfRange->TrackIndex = 99;
    const auto later = world.AddEvent("later", 0, 40);
    world.sequence->Play();
    // Long enough to pass frame 25, where the second faulty event starts, yet short enough that
    // the sequence is still playing.
    world.Run(1.1s);
    ASSERT_TRUE(State()->GetCurrent(0));
    EXPECT_EQ(State()->GetCurrent(0)->animation->name, "raise");
    EXPECT_TRUE(later->HasTriggered());
    EXPECT_TRUE(world.sequence->IsPlaying());
    // One error for each faulty event, not one for each frame that it covers.
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_THAT(world.Errors()[0], ::testing::HasSubstr("cannot play \"wave\""));
}

}  // namespace
}  // namespace Ravo::Testing
