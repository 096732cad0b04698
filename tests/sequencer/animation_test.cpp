#include <gmock/gmock.h>

#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/scene/instantiate.h"
#include "sequencer/events/animation_events.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

constexpr const char* kCaster = R"({"name": "Caster", "components": [{"$type": "Engine.Animator",
    "runtimeAnimatorController": {"layers": [{"name": "Base", "states": [
        {"name": "Idle", "clip": {"isLooping": true, "channels": []}},
        {"name": "Cast", "clip": {"channels": [{"path": "", "member": "localPosition", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}}]}]}}]})";

class AnimationEvents : public ::testing::Test {
protected:
    AnimationEvents() {
        Engine::RegisterAnimationTypes();
        caster = Engine::Instantiate(world.ReadTemplate(kCaster));
        world.bridge->SetBinding("CASTER", caster->transform());
        track = FTrack::Create(Engine::TypeOf<FPlayAnimationEvent>()).As<FAnimationTrack>();
        track->SetBindingName("CASTER");
        track->LayerName = "Base";
        world.timeline->Add(track);
    }

    Engine::Ref<FPlayAnimationEvent> Cast(FrameRange range) {
        auto event = FEvent::Create(Engine::TypeOf<FPlayAnimationEvent>(), range).As<FPlayAnimationEvent>();
        event->StateHash = Engine::Animator::StringToHash("Cast");
        event->ClipName = "Cast";
        track->Add(event);
        return event;
    }

    SequencerWorld world;
    Engine::Ref<Engine::GameObject> caster;
    Engine::Ref<FAnimationTrack> track;
};

TEST_F(AnimationEvents, ClipsAreFoundByNameAndAChainedEventCarriesOn) {
    auto first = Cast({0, 15});
    auto second = Cast({15, 30});
    for (const auto& event : {first, second}) event->EditorAnimationClipPath = "Clips/Cast";
    FSequenceAdapter::FillSequenceDependence(world.sequence);
    ASSERT_TRUE(first->AnimationClip);
    EXPECT_EQ(first->AnimationClip->name(), "Cast");
    EXPECT_TRUE(second->IsBlending());

    world.sequence->Play(0);
    world.Run(0.7s);
    const auto animator = caster->GetComponent<Engine::Animator>();
    const auto state = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(state.name, "Cast");
    // The second event did not send the state back to its start at frame 15.
    EXPECT_GT(state.time, 0.6f);
}

TEST_F(AnimationEvents, AnEventWithoutAClipPlaysNothing) {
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
    FSequenceAdapter::FillSequenceDependence(world.sequence);
    EXPECT_FALSE(event->AnimationClip);
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_THAT(world.Errors()[0],
                ::testing::HasSubstr("AnimationClip is EMPTY, sequenceName:timeline clipName:Dance"));
}

}  // namespace
}  // namespace Ravo::Testing
