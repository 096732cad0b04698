/*
 * Checks the events that change how an actor is drawn, and the area event of the physics system.
 * Colour and float events write to one property block of the actor's renderer, and a mask event
 * writes to a sprite's colour; all of them must be taken back on stop. The area event is first
 * carried through its protobuf message and then played twice, once as in the authoring tool and
 * once as in the running game, which a static flag of the application decides.
 */
#include <gmock/gmock.h>

#include "engine/core/application.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/lifetime.h"
#include "sequencer/events/physics_event.h"
#include "sequencer/events/renderer_events.h"
#include "sequencer/renderer_track.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

TEST(RendererTracks, ShareOneBlockAFrameAndTakeItAwayWhenStopped) {
    SequencerWorld world;
    auto renderer = world.actor->AddComponent<Engine::MeshRenderer>();
    world.AddOnActor<FRendererColorEvent>({0, 30});
    auto fade = FEvent::Create(Engine::TypeOf<FRendererFloatEvent>(), {0, 30}).As<FRendererFloatEvent>();
    auto floats = FTrack::Create(Engine::TypeOf<FRendererFloatEvent>());
    EXPECT_FALSE(floats.As<FRendererTrack>());  // only colour events ask for a renderer track
    // Made by hand as a component, because FTrack::Create gives float events a plain track, which
    // is not a renderer track. The event type and the binding then have to be set here as well.
    auto second = world.NewObject("Floats")->AddComponent<FRendererTrack>();
    second->SetEventType(Engine::TypeOf<FRendererFloatEvent>());
    second->SetBindingName("SOURCE");
    world.timeline->Add(second);
    second->Add(fade);

    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(15);
    // Frame 15 of 30 is half-way for both events. Finding both values in the one block shows that
    // neither track's write wiped out the other's.
    const auto& block = renderer->GetPropertyBlock();
    EXPECT_NEAR(block.colors.at("_Color").a, 0.5f, 1e-5);
    EXPECT_NEAR(block.floats.at("_Alpha"), 0.5f, 1e-5);

    world.sequence->Stop();
    EXPECT_TRUE(renderer->GetPropertyBlock().colors.empty());
    EXPECT_TRUE(renderer->GetPropertyBlock().floats.empty());
}

TEST(RendererTracks, ARecordGoesWithItsActor) {
    SequencerWorld world;
    // The records are static and may hold entries from earlier tests, so the test compares with a
    // count taken now and not with zero. The same call without an actor comes before the last
    // reading, which lets the record of the destroyed actor go.
    FRendererTrack::GetMaterialPropertyBlockInfo(nullptr);
    const size_t before = FRendererTrack::RecordCount();
    auto actor = world.NewObject("Short-lived");
    FRendererTrack::GetMaterialPropertyBlockInfo(actor);
    EXPECT_EQ(FRendererTrack::RecordCount(), before + 1);
    Engine::DestroyImmediate(actor);
    FRendererTrack::GetMaterialPropertyBlockInfo(nullptr);
    EXPECT_EQ(FRendererTrack::RecordCount(), before);
}

TEST(RendererTracks, AMaskStartsFromTheSpriteColourAndPutsItBack) {
    SequencerWorld world;
    auto sprite = world.actor->AddComponent<Engine::SpriteRenderer>();
    // The event's start colour is left unset, so the fade begins at this green: half-way to red
    // gives 0.5 for both red and green.
    sprite->color = {0, 1, 0, 1};
    auto mask = world.AddOnActor<FMaskEvent>({0, 10});
    mask->ColorTo = {1, 0, 0, 1};
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(5);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-5);
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-5);
    world.sequence->Stop();
    EXPECT_EQ(sprite->color, (Engine::Color{0, 1, 0, 1}));
}

TEST(PhysicsEvent, CarriesEveryFieldOfItsAreaThroughAFile) {
    SequencerWorld world;
    PEvent message;
    message.set_start(3);
    message.set_duration(4);
    auto& area = *message.mutable_physics2d_event();
    area.set_physics_range_type(ALL_ENEMY_ALIVE);
    // Negative, to show that the sign survives the way in and out.
    area.set_knockback_conduction_count(-3);
    area.add_event_ids(7);
    area.add_event_ids(8);
    area.add_graph_event_ids(11);
    area.mutable_start_position()->set_physics_distance_type(ABSOLUTE_SOURCE_TO_POINT);
    // The range given here differs from the message's, so the duration of 4 at the end can only
    // have come from Decode.
    auto event = FEvent::Create(Engine::TypeOf<FPhysics2DEvent>(), {0, 1}).As<FPhysics2DEvent>();
    event->Decode(message);
    EXPECT_EQ(event->KnockbackConductionCount, -3);
    EXPECT_THAT(event->EventIdList, ::testing::ElementsAre(7, 8));
    const PEvent encoded = event->Encode();
    EXPECT_EQ(encoded.physics2d_event().knockback_conduction_count(), -3);
    EXPECT_THAT(encoded.physics2d_event().graph_event_ids(), ::testing::ElementsAre(11));
    // The message never set an end position, yet Encode writes one, complete with its correction.
    EXPECT_TRUE(encoded.physics2d_event().end_position().has_vector_correction());
    EXPECT_EQ(encoded.event_type(), "Ravo.FPhysics2DEvent");
    EXPECT_EQ(encoded.duration(), 4u);
}

// The authoring preview runs the source along the area's line, lengthened at both ends, and puts it back on stop; the
// running game leaves the source where it is.
TEST(PhysicsEvent, ThePreviewMovesTheSourceAlongTheLineAndTheGameDoesNot) {
    const struct {
        bool playing;
        Engine::Vector3 halfway;
    } cases[] = {{false, {3.5f, 0, 0}}, {true, {0, 0, 5}}};
    for (const auto& [playing, halfway] : cases) {
        SequencerWorld world;
        // Off the line between the two anchors, so a source that stays put cannot be taken for one
        // that moves along it.
        world.actor->transform()->SetLocalPosition({0, 0, 5});
        world.bridge->SetRelative(SOURCE, world.actor->transform());
        world.bridge->SetAbsolute(SOURCE_ABSOLUTE, world.NewObject("From")->transform());
        const auto to = world.NewObject("To")->transform();
        to->SetLocalPosition({10, 0, 0});
        world.bridge->SetAbsolute(TARGET_ABSOLUTE, to);
        auto area = world.AddOnActor<FPhysics2DEvent>({0, 10});
        area->PhysicsMovementType = ATTACH_SOURCE;
        area->StartPosition = {ABSOLUTE_SOURCE_TO_TARGET, {0, 0}};
        area->EndPosition = {ABSOLUTE_SOURCE_TO_TARGET, {0, 4}};
        // The line runs from x = 0 to 10. The end's correction of 4 draws it back to 6, then these
        // values lengthen it by 1 before the start and by 2 past the end, from -1 to 8. Frame 5 of
        // 10 is the middle: 3.5.
        area->DistanceVectorCorrection = {1, 2};
        Engine::Application::isPlaying = playing;
        world.sequence->Play(0);
        world.sequence->SetCurrentFrame(5);
        // Position and facing are read before Stop, which puts the source back.
        const Engine::Vector3 at = world.actor->transform()->localPosition();
        const Engine::Vector3 facing = world.actor->transform()->forward();
        world.sequence->Stop();
        const Engine::Vector3 after = world.actor->transform()->localPosition();
        // The flag is static and outlives this world, so it is set to true again before anything
        // else runs.
        Engine::Application::isPlaying = true;
        EXPECT_NEAR(glm::distance(at, halfway), 0, 1e-4) << playing;
        // In the preview the source also turns to face along the line, here +x.
        if (!playing) EXPECT_NEAR(glm::distance(facing, Engine::Vector3(1, 0, 0)), 0, 1e-4);
        EXPECT_NEAR(glm::distance(after, Engine::Vector3(0, 0, 5)), 0, 1e-4) << playing;
    }
}

}  // namespace
}  // namespace Ravo::Testing
