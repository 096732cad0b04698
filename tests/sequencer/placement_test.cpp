/*
 * Checks where positions and placement events put an actor. The first two tests ask a position for
 * its value directly, handing it a bridge that turns names and slots into transforms. The others
 * bind names on that bridge where they need them, add an event to the world's actor and move the
 * clock onto or past it, then read the actor's transform.
 */
#include <gmock/gmock.h>

#include "sequencer/events/placement_events.h"
#include "sequencer/position.h"
#include "sequencer_fixture.h"

namespace Ravo::Testing {
namespace {

using Engine::Vector3;

// Compares by distance within 1e-4, since rotated offsets need not come out exact, and prints both
// vectors because a bare distance does not tell which axis is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4f)
        << actual.x << " " << actual.y << " " << actual.z << " against " << expected.x << " " << expected.y << " "
        << expected.z;
}

// The actor stands at (5, 0, 0), yawed by 90 degrees. Turning the offset (1, 0, 0) with it gives
// (0, 0, -1), hence (5, 0, -1). The target lies along +z from the actor, and looking that way is
// no rotation at all, so there the offset stays as it is and the answer is (6, 0, 0).
TEST(Positions, TurnTheirOffsetAsTheirNormalisationSays) {
    SequencerWorld world;
    world.actor->transform()->SetPosition({5, 0, 0});
    world.actor->transform()->SetEulerAngles({0, 90, 0});
    const auto target = world.NewObject("Target");
    target->transform()->SetPosition({5, 0, 3});
    const struct {
        int normalisation;
        bool targetBound;
        Vector3 expected;
    } cases[] = {
        {1, true, {6, 0, 0}},   // FIXED: as stored, whatever the rotation
        {0, true, {5, 0, -1}},  // FORWARD: turned with the actor, its length kept
        {4, true, {6, 0, 0}},   // USE_TARGET_RELATIVE: turned to look at the target, straight ahead
        {4, false, {5, 0, 0}},  // without the target: the base
        {9, true, {6, 0, 0}},   // a number of no normalisation: the world's forward axis
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.normalisation);
        // The reference is the target's slot, not a key.
        world.bridge->RelativeList[1] = each.targetBound ? target->transform() : nullptr;
        FPosition position;
        position.BindingName = "SOURCE";
        position.SpaceType = 1;
        position.Offset = {1, 0, 0};
        position.OffsetNormalizeType = each.normalisation;
        ExpectNear(position.GetPosition(world.bridge.get()), each.expected);
    }
}

TEST(Positions, FallBackToTheActorOrToTheOffset) {
    SequencerWorld world;
    world.actor->transform()->SetPosition({2, 0, 0});
    FPosition position;
    position.BindingName = "SOURCE";
    // No child matches this path, so the lookup falls back to the actor: (2, 0, 0) + (0, 1, 0) =
    // (2, 1, 0). GetPosition also empties the path, so it changes the object it is called on.
    position.TransformPath = "No/Such/Child";
    position.SpaceType = 1;
    position.OffsetNormalizeType = 1;
    position.Offset = {0, 1, 0};
    ExpectNear(position.GetPosition(world.bridge.get()), {2, 1, 0});
    EXPECT_EQ(position.TransformPath, "");

    FPosition point;
    // With this reference type the offset alone is the answer, although the actor stands at (2, 0,
    // 0).
    point.ReferenceType = 2;
    point.Offset = {7, 8, 9};
    ExpectNear(point.GetPosition(world.bridge.get()), {7, 8, 9});
    ExpectNear(position.GetPosition(nullptr), {0, 1, 0});
    // Space 0 is the local position, any other than 0 and 1 the origin.
    ExpectNear(position.GetPosition(world.bridge.get(), true, 5), {0, 1, 0});
}

TEST(Placement, SetParentPutsTheActorUnderThePathOrTheTopLevel) {
    SequencerWorld world;
    const auto rig = world.NewObject("Rig");
    const auto hand = world.NewObject("Hand", world.NewObject("Arm", rig));
    world.bridge->SetBinding("RIG", rig->transform());
    auto event = world.AddOnActor<FSetParentEvent>({2, 2});
    event->ParentBindingName = "RIG";
    event->BindingInParentPath = "Hand";
    event->BindingInParentPositionOffset = {0, 1, 0};
    event->BindingInParentRotationOffset = {0, 0, 45};
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(3);
    EXPECT_EQ(world.actor->transform()->parent(), hand->transform()) << "found under the root's first child";
    ExpectNear(world.actor->transform()->localPosition(), {0, 1, 0});
    EXPECT_NEAR(world.actor->transform()->localEulerAngles().z, 45, 1e-3f);

    world.sequence->Stop();
    // This name is bound to nothing, and the actor then ends without a parent.
    event->ParentBindingName = "NOBODY";
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(3);
    EXPECT_FALSE(world.actor->transform()->parent());
}

TEST(Placement, AnAnchorPlacesOrParentsTheActor) {
    SequencerWorld world;
    const auto anchor = world.NewObject("Anchor");
    anchor->transform()->SetPosition({3, 0, 0});
    world.bridge->SetBinding("ANCHOR", anchor->transform());
    for (const bool parent : {false, true}) {
        SCOPED_TRACE(parent);
        // The pass before may have left the actor moved, so its parent and position are cleared
        // first.
        world.actor->transform()->SetParent(nullptr, false);
        world.actor->transform()->SetPosition({0, 0, 0});
        auto event = world.AddOnActor<FAnchorEvent>({1, 1});
        event->AnchorBindingName = "ANCHOR";
        event->ParentToAnchor = parent;
        event->AnchorPositionOffset = {0, 2, 0};
        // On the second pass the sequence is still playing; it is stopped so that Play starts over
        // from frame 0 with the new event.
        world.sequence->Stop(true);
        world.sequence->Play(0);
        world.sequence->SetCurrentFrame(2);
        // Both ways lead to the same world position, (3, 0, 0) + (0, 2, 0); the parent is what
        // differs.
        ExpectNear(world.actor->transform()->position(), {3, 2, 0});
        EXPECT_EQ(world.actor->transform()->parent() == anchor->transform(), parent);
        // Keeps this pass's event from acting again beside the next one.
        event->Track()->SetEnabled(false);
    }
}

TEST(Placement, APointAnchorNeverMovesTheActor) {
    SequencerWorld world;
    // Away from the origin, so that a move to a point left at zero would be seen.
    world.actor->transform()->SetPosition({9, 9, 9});
    auto point = world.AddOnActor<FAnchorEvent>({1, 1});
    point->AnchorReferenceType = 2;
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(2);
    ExpectNear(world.actor->transform()->position(), {9, 9, 9});
}

TEST(Placement, SyncCopiesTheChosenLocalValuesOfItsSource) {
    SequencerWorld world;
    const auto source = world.NewObject("Source");
    source->transform()->SetLocalPosition({1, 2, 3});
    source->transform()->SetLocalScale({2, 2, 2});
    world.bridge->SetBinding("COPIED", source->transform());
    world.bridge->SetPoint(1, {4, 5, 6});
    auto sync = world.AddOnActor<FSyncTransformEvent>({0, 10});
    sync->BindingName = "COPIED";
    sync->SyncPosition = true;
    sync->Offset = {0, 0, 1};
    world.sequence->Play(0);
    world.sequence->SetCurrentFrame(1);
    ExpectNear(world.actor->transform()->localPosition(), {1, 2, 4});
    ExpectNear(world.actor->transform()->localScale(), {1, 1, 1});
    // The event goes by its fields as they are at each update, so a change between two frames
    // counts from the next frame on.
    sync->SyncScale = true;
    world.sequence->SetCurrentFrame(2);
    ExpectNear(world.actor->transform()->localScale(), {2, 2, 2});

    sync->ReferenceType = 2;
    sync->PointBinding = 1;
    world.sequence->SetCurrentFrame(3);
    // The point (4, 5, 6) plus the offset (0, 0, 1), which still applies.
    ExpectNear(world.actor->transform()->position(), {4, 5, 7});
    sync->SyncPosition = false;
    world.actor->transform()->SetPosition({0, 0, 0});
    world.sequence->SetCurrentFrame(4);
    ExpectNear(world.actor->transform()->position(), {0, 0, 0});
}

}  // namespace
}  // namespace Ravo::Testing
