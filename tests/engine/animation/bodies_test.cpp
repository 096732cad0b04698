/*
 * Moves bodies and a character controller through a test world in fixed steps of 0.02 s and
 * compares the results with values worked out by hand.
 */
#include "engine/animation/collider.h"
#include "engine/animation/rigidbody.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;

namespace {

TEST(Rigidbody, FallsTakesForcesAndLosesSpeedToDrag) {
    TestWorld world;
    const auto falling = world.Add<Rigidbody>();
    world.Step(50);
    EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3);
    // Speed is updated before position, so step n moves the body by n × 9.81 × 0.02², and 1 to 50
    // add up to 1275. That is about 5.0, a little more than the 4.9 of the exact formula.
    EXPECT_NEAR(falling->transform()->position().y, -9.81f * 0.02f * 0.02f * 1275, 1e-3);

    // For a push of 2 on a mass of 2: Force divides by the mass and multiplies by the step (0.02),
    // Acceleration only multiplies (0.04), Impulse only divides (1), and VelocityChange does
    // neither (2).
    const std::tuple<ForceMode, float> cases[] = {
        {ForceMode::Force, 0.02f},
        {ForceMode::Acceleration, 0.04f},
        {ForceMode::Impulse, 1},
        {ForceMode::VelocityChange, 2},
    };
    for (const auto& [mode, speed] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        const auto body = world.Add<Rigidbody>();
        body->useGravity = false;
        body->mass = 2;
        body->AddForce({2, 0, 0}, mode);
        world.Step();
        EXPECT_NEAR(body->velocity.x, speed, 1e-5);
        world.Step();
        EXPECT_NEAR(body->velocity.x, speed, 1e-5) << "a force works for one step only";
    }

    const auto slowed = world.Add<Rigidbody>();
    slowed->useGravity = false;
    slowed->velocity = {10, 0, 0};
    slowed->drag = 5;
    world.Step();
    // The drag takes 5 × 0.02, a tenth, of the speed in one step.
    EXPECT_NEAR(slowed->velocity.x, 9, 1e-5);

    const auto held = world.Add<Rigidbody>();
    held->isKinematic = true;
    held->MovePosition({1, 2, 3});
    world.Step(10);
    EXPECT_EQ(held->transform()->position(), Vector3(1, 2, 3));
}

TEST(CharacterController, StopsShortOfWhatIsInItsWay) {
    TestWorld world;
    const auto ground = world.Add<BoxCollider>();
    ground->size = {20, 1, 20};
    ground->center = {0, -0.5f, 0};
    const auto wall = world.Add<BoxCollider>();
    wall->size = {1, 10, 10};
    wall->center = {2, 0, 0};
    wall->gameObject()->SetLayer(4);
    const auto walker = world.Add<CharacterController>();
    walker->transform()->SetPosition({0, 5, 0});
    world.Step();

    using enum CollisionFlags;
    // Each move starts where the last one ended, so their order matters. The ground's top is at y
    // = 0 and the wall's near side at x = 1.5, so the walker stops 1 above the one and 0.5 short
    // of the other.
    const std::tuple<Vector3, CollisionFlags, Vector3> moves[] = {
        {{0, -10, 0}, Below, {0, 1, 0}},
        {{3, 0, 0}, Sides, {1, 1, 0}},
        {{0, 2, 1}, None, {1, 3, 1}},
        {{-1, -3, -1}, Below, {0, 1, 0}},
    };
    for (const auto& [motion, stopped, reached] : moves) {
        SCOPED_TRACE(Format("{0}", motion));
        EXPECT_EQ(walker->Move(motion), stopped);
        EXPECT_EQ(walker->isGrounded(), stopped == Below);
        EXPECT_THAT(walker->transform()->position(), IsNear(reached));
    }
    // The velocity comes from the distance covered, not the one asked for: the last move wanted -3
    // in y but got -2.
    EXPECT_THAT(walker->velocity(), IsNear(Vector3(-1, -2, -1) / 0.02f));

    // Takes the wall's layer out of the mask, so the same move now passes through it.
    walker->layerMask = ~(1 << 4);
    walker->Move({3, 0, 0});
    EXPECT_THAT(walker->transform()->position(), IsNear(Vector3(3, 1, 0)));
    EXPECT_EQ(Collider::Pick({{3, 1, -10}}), walker);
    EXPECT_NEAR(*walker->Raycast({{3, 1, -10}}), 9.5f, 1e-4);
}

}  // namespace
