/*
 * Checks easing values against worked numbers, then the shapes of 2D and 3D colliders by points
 * and rays. The tables pair an input with its expected result, and one loop runs each table under
 * a trace that names the failing row. Point tests go through the collider's transform, so offset,
 * scale, rotation and position are tested together. Ray tests first ask one collider for its
 * distance, then let a pick choose among the colliders of a world.
 */
#include "engine/animation/collider.h"
#include "engine/animation/easing.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;

namespace {

TEST(Easing, MatchesWorkedValues) {
    using enum Easing;
    // From 2 to 6, at a fifth and at seven tenths of the way.
    const std::tuple<Easing, float, float> cases[] = {
        {Spring, 4.22920, 6.08832},          {EaseOutQuad, 3.44000, 5.64000},      {EaseInCubic, 2.03200, 3.37200},
        {EaseInOutQuart, 2.05120, 5.74080},  {EaseOutQuint, 4.68928, 5.99028},     {EaseInOutSine, 2.38197, 5.17557},
        {EaseOutExpo, 5.00000, 5.96875},     {EaseInCirc, 2.08082, 3.14343},       {EaseOutBounce, 3.21000, 5.72250},
        {EaseInOutBounce, 2.45500, 5.82000}, {EaseInBack, 1.81420, 2.37147},       {EaseInOutBack, 1.62978, 6.31533},
        {EaseOutElastic, 6.50000, 6.01562},  {EaseInOutElastic, 2.03125, 6.06250},
    };
    for (const auto& [easing, early, late] : cases) {
        SCOPED_TRACE(EasingCurves()[static_cast<size_t>(easing)].name);
        EXPECT_NEAR(Ease(easing, 2, 6, 0.2f), early, 1e-4);
        EXPECT_NEAR(Ease(easing, 2, 6, 0.7f), late, 1e-4);
    }
    // Clerp takes the short way round a circle and does not wrap its result: from 350 to 10 is
    // +20, so halfway is 360, and from 10 to 350 is -20, so halfway is 0.
    EXPECT_EQ(Ease(Clerp, 350, 10, 0.5f), 360);
    EXPECT_EQ(Ease(Clerp, 10, 350, 0.5f), 0);
    // The ends must be exact, hence no tolerance here, and a time of 2 is held at the end value.
    EXPECT_EQ(Ease(EaseInElastic, 3, 5, 0), 3);
    EXPECT_EQ(Ease(EaseInOutElastic, 3, 5, 1), 5);
    EXPECT_EQ(Ease(Spring, 0, 1, 2), 1);
    EXPECT_THROW(Ease(static_cast<Easing>(33), 0, 1, 0), Exception);
}

TEST(Colliders, HoldThePointsOfTheirShapes) {
    TestWorld world;
    const auto polygon = world.Add<PolygonCollider2D>();
    // The corner at (1, 0.5) cuts a notch into the top, so (1, 1) lies within the outline's bounds
    // but outside the polygon. A test by bounds or convex hull would fail here.
    polygon->points = {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}};
    const auto edge = world.Add<EdgeCollider2D>();
    edge->points = {{0, 0}, {1, 0}, {1, 1}};
    edge->edgeRadius = 0.1f;
    // Each row holds a point inside and one outside, both relative to the offset. For the circle,
    // (0.45, 0.45) is about 0.64 from the centre and so beyond its radius, though a box would hold
    // it.
    const std::tuple<Ref<Collider2D>, Vector2, Vector2> cases[] = {
        {world.Add<BoxCollider2D>(), {0.45f, -0.45f}, {0.55f, 0}},
        {world.Add<CircleCollider2D>(), {0, 0.45f}, {0.45f, 0.45f}},
        {world.Add<CapsuleCollider2D>(), {0.45f, 0.45f}, {0.45f, 0.95f}},
        {polygon, {1.8f, 1}, {1, 1}},
        {edge, {1.05f, 0.5f}, {0.5f, 0.5f}},
    };
    for (const auto& [collider, inside, outside] : cases) {
        SCOPED_TRACE(collider->name());
        const Ref<Transform> place = collider->transform();
        collider->offset = {3, 0};
        place->SetPosition({10, 20, 5});
        place->SetLocalScale({2, 3, 1});
        place->Rotate({0, 0, 30});
        EXPECT_THAT(Collider2D::AllAt(place->TransformPoint({inside + collider->offset, 0})),
                    testing::Contains(collider));
        EXPECT_FALSE(collider->OverlapPoint(place->TransformPoint({outside + collider->offset, 0})));
        // A scale of zero leaves the transform without an inverse. The answer must still be no,
        // not a hit everywhere.
        place->SetLocalScale({});
        EXPECT_FALSE(collider->OverlapPoint({500, 500}));
    }
}

TEST(Colliders, ARayMeetsTheNearSideOfASolidShape) {
    TestWorld world;
    const auto ball = world.Add<SphereCollider>();
    ball->transform()->SetLocalScale({2, 2, 2});
    const auto upright = world.Add<CapsuleCollider>();
    upright->height = 4;
    upright->radius = 1;
    const auto lying = world.Add<CapsuleCollider>();
    lying->direction = 0;
    const auto plate = world.Add<MeshCollider>();
    plate->sharedMesh = Mesh::NewQuad();
    plate->transform()->SetLocalScale({4, 4, 4});
    const auto empty = world.Add<MeshCollider>();
    const Vector3 down{0, -1, 0}, back{0, 0, -1};
    // A ray given only an origin runs along +z, and the loop puts the collider at z = 10. The ball
    // has radius 0.5 * 2 = 1 and is met at 9; a start inside it gives 0. At y = 1.5 the upright
    // capsule is met on its upper cap, centred at y = 1, so the distance is 10 - sqrt(1 - 0.25).
    // The plate is met from both faces.
    const std::tuple<Ref<Collider>, Ray, std::optional<float>> cases[] = {
        {ball, {{0, 0, 0}}, 9},
        {ball, {{0, 0, 10}}, 0},
        {ball, {{0, 0, 14}}, std::nullopt},
        {ball, {{2.1f, 0, 0}}, std::nullopt},
        {upright, {{0, 0.5f, 0}}, 9},
        {upright, {{0, 1.5f, 0}}, 10 - std::sqrt(0.75f)},
        {upright, {{0, 10, 10}, down}, 8},
        {upright, {{0, 2.5f, 0}}, std::nullopt},
        {lying, {{0.4f, 10, 10}, down}, 9.5f},
        {lying, {{0, 0, 0}}, 9.5f},
        {plate, {{1, 1, 0}}, 10},
        {plate, {{1, -1, 20}, back}, 10},
        {plate, {{2.5f, 0, 0}}, std::nullopt},
        {empty, {{0, 0, 0}}, std::nullopt},
    };
    for (const auto& [collider, ray, distance] : cases) {
        SCOPED_TRACE(Format("{0} from {1}", collider->name(), ray.origin));
        collider->transform()->SetPosition({0, 0, 10});
        const std::optional<float> met = collider->Raycast(ray);
        // This must stop the test on a mismatch, since the next line reads both optionals.
        ASSERT_EQ(met.has_value(), distance.has_value());
        if (met) EXPECT_NEAR(*met, *distance, 1e-4);
    }
}

TEST(Colliders, ARayPicksTheNearestEnabledOneOfItsLayers) {
    TestWorld world;
    const auto ground = world.Add<BoxCollider>();
    ground->size = {100, 100, 0};
    ground->center = {0, 0, 5};
    const auto ball = world.Add<CircleCollider2D>();
    ball->gameObject()->SetLayer(4);

    EXPECT_EQ(Collider::Pick({{0, 0, -10}}), ball);
    // The second argument is a mask of layers: 1 is the bit of layer 0, which leaves out the ball
    // on layer 4.
    EXPECT_EQ(Collider::Pick({{0, 0, -10}}, 1), ground);
    // From z = 2 the ball at z = 0 lies behind the ray, so the ground at z = 5 is the nearest.
    EXPECT_EQ(Collider::Pick({{0, 0, 2}}), ground);
    EXPECT_FALSE(Collider::Pick({{60, 0, -10}}));
    Destroy(ground);
    ball->SetEnabled(false);
    world.Step();
    EXPECT_FALSE(Collider::Pick({{0, 0, -10}}));
}

}  // namespace
