/*
 * Checks the outlines and matrices used to draw collider shapes. Outlines come from a visualizer
 * component, from static functions that fill a caller's vector, or from collider components passed
 * to the same helper. The expected points are worked out by hand from offset and size, and their
 * order matters because neighbouring points are joined. The last test compares matrices built from
 * local transform parts with what the transform itself computes.
 */
#include "sequencer/visualizer.h"

#include <gmock/gmock.h>

#include "engine/animation/collider.h"
#include "sequencer/sequencer_types.h"
#include "support/test_world.h"

namespace RavoVisualizer {
namespace {

using Engine::Vector2;
using ::testing::ElementsAre;

// Compares x and y only, each within 0.0001, because the points come from floating-point
// arithmetic.
MATCHER_P2(Near, x, y, "") {
    return std::abs(arg.x - x) < 1e-4f && std::abs(arg.y - y) < 1e-4f;
}

TEST(Visualizer, ABoxOutlinesTwiceItsSizeAroundItsCentreInTheGroundPlane) {
    TestWorld world;
    Ravo::RegisterSequencerTypes();
    auto object = world.NewObject("Area");
    object->transform()->SetLocalPosition({10, 5, 20});
    auto box = object->AddComponent<Box2dVisualizer>();
    // The first pair is an offset and the second a half size. The object's x and z give (10, 20),
    // the offset moves the centre to (11, 22), and one unit each way gives 10 to 12 by 21 to 23.
    // The object's height of 5 plays no part.
    box->SetData({1, 2}, {1, 1});
    // Fills MultipliedPoints, so it has to run before they are read or turned into draw data.
    box->OnGizmos();
    EXPECT_THAT(box->MultipliedPoints, ElementsAre(Near(10, 21), Near(10, 23), Near(12, 23), Near(12, 21)));
    const auto data = box->CreateDrawData();
    ASSERT_TRUE(data);
    EXPECT_EQ(dynamic_cast<const Shape2DDrawData&>(*data).MultipliedPoints.size(), 4u);
    // The outline is marked as closed, so the four corners are enough and the first is not
    // repeated at the end.
    EXPECT_TRUE(dynamic_cast<const Shape2DDrawData&>(*data).IsClosed);
}

TEST(Visualizer, ACircleHasTwentyPointsUnlessAskedAndSharesItsTable) {
    std::vector<Vector2> points;
    // Points start at angle zero and run anticlockwise: point 0 is the centre plus the radius in
    // x, (3, 1), and point 5 of 20 is a quarter turn on, (1, 3).
    Collider2dPointsGetter::GetCirclePoints({1, 1}, 2, points);
    ASSERT_EQ(points.size(), 20u);
    EXPECT_THAT(points[0], Near(3, 1));
    EXPECT_THAT(points[5], Near(1, 3));
    const auto* table = &Collider2dPointsGetter::TrigonometryManager().Get(20);
    Collider2dPointsGetter::GetCirclePoints({0, 0}, 1, points, 20);
    // Compares addresses, not contents: the table for 20 points is built once and must stay where
    // it is between calls.
    EXPECT_EQ(table, &Collider2dPointsGetter::TrigonometryManager().Get(20));
    Collider2dPointsGetter::GetCirclePoints({0, 0}, 1, points, 8);
    // The vector still held 20 points, so a size of 8 shows that the output is replaced and not
    // appended to.
    EXPECT_EQ(points.size(), 8u);
}

TEST(Visualizer, CapsulesRoundTheirCountUpAndKeepTheirEnds) {
    const struct {
        Vector2 size;
        unsigned count;
        size_t points;
    } cases[] = {{{1, 4}, 5, 10}, {{1, 4}, 20, 24}, {{4, 1}, 0, 24}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.count);
        std::vector<Vector2> points;
        Collider2dPointsGetter::GetCapsulePoints(each.size, {0, 0}, points, each.count);
        EXPECT_EQ(points.size(), each.points);
    }
    std::vector<Vector2> points;
    Collider2dPointsGetter::GetCapsulePoints({1, 4}, {0, 1}, points, 20);
    // Upright: the right side runs from the lower centre to the upper one, 1.5 from the middle.
    EXPECT_THAT(points[0], Near(0.5f, -0.5f));
    EXPECT_THAT(points[1], Near(0.5f, 2.5f));
    // Five steps of 18 degrees into the upper arc make a quarter turn, which is the top: centre 1
    // plus half the height of 4.
    EXPECT_THAT(points[2 + 5], Near(0, 3));
    // As wide as it is tall: a circle of half its size round the offset, not a dot.
    Collider2dPointsGetter::GetCapsulePoints({2, 2}, {3, 0}, points, 4);
    ASSERT_EQ(points.size(), 8u);
    for (const auto& point : points) EXPECT_NEAR(glm::distance(point, Vector2(3, 0)), 1, 1e-4f);
}

TEST(Visualizer, CollidersGiveTheirOutlines) {
    TestWorld world;
    auto object = world.NewObject("Body");
    auto box = object->AddComponent<Engine::BoxCollider2D>();
    box->offset = {1, 0};
    // Here the size is the full extent, unlike the visualizer's half size: width 2 around x = 1
    // runs from 0 to 2.
    box->size = {2, 4};
    std::vector<Vector2> points;
    ASSERT_TRUE(Collider2dPointsGetter::GetPoints(*box, points));
    EXPECT_THAT(points, ElementsAre(Near(0, -2), Near(0, 2), Near(2, 2), Near(2, -2)));
    auto edge = object->AddComponent<Engine::EdgeCollider2D>();
    edge->points = {{0, 0}, {3, 0}};
    ASSERT_TRUE(Collider2dPointsGetter::GetPoints(*edge, points));
    EXPECT_THAT(points, ElementsAre(Near(0, 0), Near(3, 0)));
    auto circle = object->AddComponent<Engine::CircleCollider2D>();
    circle->offset = {0, 1};
    circle->radius = 2;
    ASSERT_TRUE(Collider2dPointsGetter::GetPoints(*circle, points));
    ASSERT_EQ(points.size(), Collider2dPointsGetter::CircleProximity);
    EXPECT_THAT(points[0], Near(2, 1));
    auto capsule = object->AddComponent<Engine::CapsuleCollider2D>();
    capsule->size = {1, 4};
    ASSERT_TRUE(Collider2dPointsGetter::GetPoints(*capsule, points));
    EXPECT_EQ(points.size(), 24u);
    // Without the offset of the earlier capsule the upper centre lies at 2 - 0.5 = 1.5.
    EXPECT_THAT(points[1], Near(0.5f, 1.5f));
    EXPECT_EQ(Collider2dPointsGetter::GetTypeMethodDictionary().size(), 5u);
}

TEST(Visualizer, MatricesBuiltFromTheLocalPartsAgreeWithTheTransforms) {
    TestWorld world;
    auto parent = world.NewObject("Parent");
    parent->transform()->SetLocalPosition({1, 2, 3});
    parent->transform()->SetLocalEulerAngles({10, 20, 30});
    auto child = world.NewObject("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 1, 0});
    child->transform()->SetLocalScale({2, 2, 2});
    // All three coordinates are non-zero, so a mistake in any axis of the rotation, scale or
    // offset would move the result.
    const Engine::Vector3 probe(1, 1, 1);
    const auto& transform = *child->transform();
    for (const auto& matrix :
         {TransformUtils::LocalToWorld(&transform), TransformUtils::GetGlobalTransformMatrix(transform)}) {
        const auto there = Engine::MultiplyPoint(matrix, probe);
        const auto expected = transform.TransformPoint(probe);
        EXPECT_NEAR(glm::distance(there, expected), 0, 1e-4f);
    }
    EXPECT_THAT(Utils::FindComponents<Engine::Transform>(), ::testing::Contains(child));
    auto box = child->AddComponent<Box2dVisualizer>();
    Utils::SafeDestroyComponent<Box2dVisualizer>(child);
    // The handle reads as empty with no step in between, so the component is destroyed at once.
    EXPECT_FALSE(box);
}

}  // namespace
}  // namespace RavoVisualizer
