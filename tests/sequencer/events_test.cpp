/*
 * Checks how ranges of frames compare and how events act on a live scene. The usual path puts an
 * event on a track of the world's sequence with AddOnActor, calls Play, jumps with SetCurrentFrame
 * and then looks at the actor, a component or a global; several tests go on to stop or destroy the
 * sequence and check what is undone. Time scale, listener volume and Application::isPlaying are
 * static, so a change can outlive the test that makes it.
 */
#include <climits>

#include <gmock/gmock.h>

#include "engine/animation/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/content/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "sequencer/events/control_events.h"
#include "sequencer/events/game_events.h"
#include "sequencer/events/media_events.h"
#include "sequencer/events/placement_events.h"
#include "sequencer/events/variable_events.h"
#include "sequencer/utility.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using Engine::Vector3;
using ::testing::IsEmpty;

TEST(FrameRanges, ClassifyHowTheyMeet) {
    const FrameRange range{10, 20};
    // The result says where the argument lies relative to the range it is called on: 0 to 5 ends
    // before 10, so the argument is missed on the right. A shared end frame such as 10 counts for
    // Overlaps but not for Collides.
    EXPECT_EQ((FrameRange{0, 5}).GetOverlap(range), FrameRangeOverlap::MissOnRight);
    EXPECT_EQ((FrameRange{25, 30}).GetOverlap(range), FrameRangeOverlap::MissOnLeft);
    EXPECT_EQ((FrameRange{5, 25}).GetOverlap(range), FrameRangeOverlap::ContainsFull);
    EXPECT_EQ((FrameRange{12, 18}).GetOverlap(range), FrameRangeOverlap::IsContained);
    EXPECT_EQ((FrameRange{5, 15}).GetOverlap(range), FrameRangeOverlap::ContainsStart);
    EXPECT_EQ((FrameRange{15, 25}).GetOverlap(range), FrameRangeOverlap::ContainsEnd);
    EXPECT_TRUE(range.Contains(20));
    EXPECT_FALSE(range.Contains(21));
    EXPECT_FALSE(range.ContainsExclusive(10));
    EXPECT_TRUE((FrameRange{0, 10}).Overlaps({10, 20}));
    EXPECT_FALSE((FrameRange{0, 10}).Collides({10, 20}));
    EXPECT_EQ(range.ToString(), "[10; 20]");
    FrameRange changed = range;
    // A negative length and one that would push the end past an int, 10 + 2147483647, are both
    // refused and leave the range as it was.
    for (const int length : {-1, 2147483647}) changed.SetLength(length);
    EXPECT_EQ(changed, range);
}

TEST(Events, SetActiveRestoresTheStateFromBeforeItsFirstTrigger) {
    SequencerWorld world;
    auto event = world.AddOnActor<FSetActiveEvent>({5, 5});
    event->Active = false;
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(6);
    EXPECT_FALSE(world.actor->activeSelf());
    world.sequence->SetCurrentFrame(0);
    EXPECT_TRUE(world.actor->activeSelf());
    // The jump to 8 passes frame 5 and triggers the event again. The actor is then switched on
    // from outside, and Stop must not switch it off.
    world.sequence->SetCurrentFrame(8);
    world.actor->SetActive(true);
    world.sequence->Stop();
    EXPECT_TRUE(world.actor->activeSelf());
}

TEST(Events, ShakeWithoutSmoothingNeverMovesAndPutsItsActorBack) {
    SequencerWorld world;
    auto shake = world.AddOnActor<FShakeEvent>({0, 20});
    shake->ShakeSmooth = 0;
    world.sequence->Play(0);
    world.Run(0.3s);
    EXPECT_EQ(world.actor->transform()->localPosition(), Vector3(0));
    // At 30 frames a second, 0.3 s is frame 9. The next 0.2 s end at frame 15, still inside the
    // shake, and the last 0.5 s at frame 30, past its end at 20, where the actor must be back
    // exactly.
    shake->ShakeSmooth = 1;
    world.Run(0.2s);
    EXPECT_NE(world.actor->transform()->localPosition(), Vector3(0));
    world.Run(0.5s);
    EXPECT_EQ(world.actor->transform()->localPosition(), Vector3(0));
}

// A clip of half a second is 15 frames of a sequence at 30 frames a second.
TEST(Events, ASoundBoundsTheLengthAndStartOffsetOfItsEvent) {
    SequencerWorld world;
    auto sound = world.AddOnActor<FPlayAudioEvent>({0, 10});
    EXPECT_EQ(sound->GetMaxStartOffset(), 0);
    // The clip has 15 frames and the event takes 10, which leaves 15 - 10 = 5 for a later start. A
    // looping sound does not run out, so its length is unbounded and the offset may span the whole
    // clip.
    sound->AudioClip = std::make_shared<Engine::AudioClip>(std::vector<std::int16_t>(22050), 1, 44100);
    EXPECT_EQ(sound->GetMaxLength(), 15);
    EXPECT_EQ(sound->GetMaxStartOffset(), 5);
    sound->Loop = true;
    EXPECT_EQ(sound->GetMaxLength(), INT_MAX);
    EXPECT_EQ(sound->GetMaxStartOffset(), 15);
}

// Outside the game the particles stand where the event's time says: onwards from the last sample, afresh backwards.
TEST(Events, TheAuthoringPreviewSamplesParticlesAtTheEventTime) {
    SequencerWorld world;
    auto effect = world.AddOnActor<FPlayParticleEvent>({0, 30});
    effect->InstanceObject = world.NewObject("Sparks");
    const auto particles = effect->InstanceObject->AddComponent<Engine::ParticleSystem>();
    particles->duration = 2;
    Engine::Application::isPlaying = false;
    world.sequence->Play(0);
    // The steps to 0.5, 0.8 and 0.9 go forwards; the one to 0.2 goes back and needs a fresh
    // simulation from the start.
    for (const float time : {0.5f, 0.8f, 0.2f, 0.9f}) {
        world.sequence->SetCurrentTimeEditor(time);
        EXPECT_NEAR(particles->time(), time, 0.02f) << time;
    }
    Engine::Application::isPlaying = true;
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Events, TimeScaleIsClampedAndClearedWhenUndone) {
    SequencerWorld world;
    auto event = world.AddOnActor<FTimescaleEvent>({0, 30});
    for (const auto& [value, scale] : {std::pair{250.0f, 100.0f}, std::pair{-3.0f, 0.0f}, std::pair{0.5f, 0.5f}}) {
        event->Curve = Engine::AnimationCurve({Engine::Keyframe{0, value}});
        // Stop ends the previous round, so Play starts anew with the changed curve. 250 is cut to
        // 100 and -3 is raised to 0.
        world.sequence->Stop();
        world.sequence->Play(0);
        world.sequence->SetCurrentFrame(3);
        EXPECT_EQ(Engine::Time::timeScale(), scale) << value;
    }
    world.sequence->Stop();
    EXPECT_EQ(Engine::Time::timeScale(), 1);
}

TEST(Events, AfterimageIsBuiltOnceFromASkinnedMeshAndGoesWithItsEvent) {
    SequencerWorld world;
    auto skin = world.NewObject("Body", world.actor)->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->sharedMesh = Engine::Mesh::NewQuad();
    skin->sharedMaterials = {std::make_shared<Engine::Material>()};
    auto ghost = world.AddOnActor<FGhostShadowEvent>({0, 30});
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(15);
    ASSERT_TRUE(ghost->GhostObject);
    const auto image = ghost->GhostObject;
    EXPECT_EQ(image->name(), "SHADOW_Actor");
    const auto& materials = image->GetComponent<Engine::MeshRenderer>()->sharedMaterials;
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0]->shader()->name(), "QX/Role/Xray");
    EXPECT_NEAR(materials[0]->GetFloat("_RimIntensity"), 0.5f, 1e-5);
    // A weak pointer does not keep the material alive, so it can show at the end that the material
    // went with the image.
    const std::weak_ptr<Engine::Material> copy = materials[0];
    world.sequence->SetCurrentFrame(20);
    EXPECT_EQ(ghost->GhostObject, image);

    world.sequence->Stop();
    world.Step(2);
    EXPECT_FALSE(image);
    EXPECT_TRUE(copy.expired());
}

TEST(Events, APlaySequenceEventOnItsOwnSequenceCannotStopItselfForEver) {
    SequencerWorld world;
    auto track = FTrack::Create(Engine::TypeOf<FPlaySequenceEvent>());
    track->SetBindingName("OWN");
    // The event's target is the sequence that contains it, so stopping the sequence could undo the
    // event, which would stop its target again. The test returns only if that circle is broken.
    world.bridge->SetBinding("OWN", world.sequence->transform());
    world.timeline->Add(track);
    track->Add(FEvent::Create(Engine::TypeOf<FPlaySequenceEvent>(), {0, 10}));
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(5);
    world.sequence->Stop();
    EXPECT_TRUE(world.sequence->IsStopped());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Events, TwoSequencesThatPlayEachOtherAreRefusedOnceAndPlay) {
    SequencerWorld world;
    const auto [other, otherTimeline] = world.AddSequence("SOURCE");
    world.bridge->SetBinding("FIRST", world.sequence->transform());
    world.bridge->SetBinding("SECOND", other->transform());
    for (const auto& [timeline, target] : {std::pair{world.timeline, "SECOND"}, std::pair{otherTimeline, "FIRST"}}) {
        auto track = FTrack::Create(Engine::TypeOf<FPlaySequenceEvent>());
        track->SetBindingName(target);
        timeline->Add(track);
        track->Add(FEvent::Create(Engine::TypeOf<FPlaySequenceEvent>(), {0, 10}));
    }
    world.sequence->Play(0);
    EXPECT_TRUE(world.sequence->IsInit());
    EXPECT_TRUE(other->IsInit());
    // Playing the first sequence initialises both, and the mutual reference is reported once for
    // the pair, not once for each side.
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_THAT(world.Errors()[0], testing::HasSubstr("play each other"));
    world.sequence->SetCurrentFrame(5);
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_TRUE(world.sequence->IsPlaying());
}

TEST(Events, ASequenceThatGoesTakesItsTimeScaleAndGlobalVolumeWithIt) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        SequencerWorld world;
        auto scale = world.AddOnActor<FTimescaleEvent>({0, 30});
        scale->Curve = Engine::AnimationCurve({Engine::Keyframe{0, 0.5f}});
        scale->ClearOnFinish = false;
        auto volume = world.AddOnActor<FGlobalVolumeAudioEvent>({0, 30});
        volume->Tween.To = 0.25f;
        Engine::AudioListener::volume = 1;
        world.sequence->Play(0);
        // Frame 40 is past the event's end at 30 and counts as finished; frame 15 is in the
        // middle. ClearOnFinish is off, so a finished event leaves its scale of 0.5 behind, which
        // is why the loop ends by setting it to 1.
        world.sequence->SetCurrentFrame(finished ? 40 : 15);
        ASSERT_EQ(Engine::Time::timeScale(), 0.5f);
        Engine::DestroyImmediate(world.sequence->gameObject());
        // One that ran to its end keeps what its end says; one cut short does not leave the game slowed or quiet.
        EXPECT_EQ(Engine::Time::timeScale(), finished ? 0.5f : 1.0f);
        EXPECT_FLOAT_EQ(Engine::AudioListener::volume, 0.25f);
        Engine::Time::SetTimeScale(1);
    }
}

TEST(Events, HitsCarryEveryStoredUnsignedAmount) {
    PEvent message;
    message.set_start(3);
    message.mutable_hit_event()->set_dmg(3000000000u);
    message.mutable_hit_event()->set_weight(4294967295u);
    auto hit = FEvent::Create(Engine::TypeOf<FHitEvent>(), {0, 0}).As<FHitEvent>();
    hit->Decode(message);
    EXPECT_EQ(hit->Damage, 3000000000);
    EXPECT_EQ(hit->Weight, 4294967295);
    EXPECT_EQ(hit->Encode().hit_event().dmg(), 3000000000u);
    // A negative amount has no unsigned form and is stored as 0; a plain conversion would turn -5
    // into 4294967291.
    hit->Damage = -5;
    EXPECT_EQ(hit->Encode().hit_event().dmg(), 0u);
}

TEST(Events, AnEasedLookAtTurnsTheShortWayRound) {
    // q and -q are one turn: whichever of the two the actor holds, the turn is 40 degrees, not 320.
    for (const float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign);
        SequencerWorld world;
        world.actor->transform()->SetRotation(sign * Engine::Euler({0, 170, 0}));
        const auto target = world.NewObject("Target");
        target->transform()->SetPosition(Vector3(std::sin(glm::radians(210.0f)), 0, std::cos(glm::radians(210.0f))));
        world.bridge->SetBinding("TARGET", target->transform());
        auto look = world.AddOnActor<FLookAtEvent>({0, 30});
        look->PositionTarget.BindingName = "TARGET";
        look->PositionTarget.SpaceType = 1;
        look->PositionTarget.OffsetNormalizeType = 1;
        look->IsInstantLook = false;
        world.sequence->Play(0);
        // Frame 15 of 30 is halfway: from 170 towards 210 degrees that is 190. The long way round
        // would pass 170 - 160 = 10 degrees, facing the opposite way, so the dot product would be
        // near -1.
        world.sequence->SetCurrentFrame(15);
        const Vector3 forward = world.actor->transform()->forward();
        const Vector3 halfway(std::sin(glm::radians(190.0f)), 0, std::cos(glm::radians(190.0f)));
        EXPECT_GT(glm::dot(forward, halfway), 0.999f) << forward.x << " " << forward.z;
    }
}

TEST(Events, AVariableTweenFindsItsMemberByName) {
    SequencerWorld world;
    // The tween finds class and member by name, so the audio types are registered before it runs.
    // Halfway gives 0.2 + 0.5 * 0.4 = 0.4; past the end the value stays at 0.6.
    Engine::RegisterAudioTypes();
    auto source = world.actor->AddComponent<Engine::AudioSource>();
    auto tween = world.AddOnActor<FTweenFloatEvent>({0, 10});
    tween->Tween.From = 0.2f;
    tween->Tween.To = 0.6f;
    tween->SetClassName("Engine.AudioSource");
    tween->SetVariableName("volume");
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(5);
    EXPECT_NEAR(source->volume, 0.4f, 1e-5);
    world.sequence->SetCurrentFrame(20);
    EXPECT_NEAR(source->volume, 0.6f, 1e-5);

    // An unknown name makes the tween do nothing: the volume stays at 0.6 and no error is logged.
    tween->SetVariableName("noSuchMember");
    world.sequence->SetCurrentFrame(2);
    EXPECT_NEAR(source->volume, 0.6f, 1e-5);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Events, AnInstantiatedCopyGoesWhenTheEventIsUndone) {
    SequencerWorld world;
    auto event = world.AddOnActor<FInstantiateEvent>({0, 10});
    event->Prefab = world.ReadTemplate(R"({"name": "Spark"})");
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(5);
    const auto copy = event->Instance();
    ASSERT_TRUE(copy);
    world.sequence->Stop();
    world.Step();
    EXPECT_FALSE(copy);
}

TEST(Utility, ResizingACurveStretchesItsKeysAndTangents) {
    Engine::AnimationCurve curve({{0, 1, 2, 2}, {0.5f, 2, 2, 2}, {1, 3, 2, 2}});
    // Doubling the length doubles the key times and halves the tangents, 2 to 1, because the same
    // rise now takes twice as long. The flat curve below has one key at time 0, which no factor
    // can move, yet it must still end at 3 with its value of 1.
    FUtility::ResizeCurve(curve, 2);
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[1].time, 1);
    EXPECT_EQ(curve.keys()[2].time, 2);
    EXPECT_EQ(curve.keys()[2].inTangent, 1);
    Engine::AnimationCurve flat({{0, 1}});
    FUtility::ResizeCurve(flat, 3);
    EXPECT_EQ(flat.keys().back().time, 3);
    EXPECT_EQ(flat.keys().back().value, 1);
}

}  // namespace
}  // namespace Ravo::Testing
