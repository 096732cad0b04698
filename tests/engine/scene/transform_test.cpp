/*
 * Checks the arithmetic and the limits of the object tree: world and local poses, reparenting,
 * paths, and rects that stretch with their parent. Positions are read back after changes higher
 * up, so a stale cached pose would fail here.
 */
#include "engine/scene/probe.h"
#include "engine/scene/rect_transform.h"

namespace Engine {
namespace {

using namespace testing;

TEST(Transform, FollowsItsParentAndCanStayWhereItIs) {
    TestWorld world;
    const auto parent = world.NewObject("Parent")->transform();
    const auto child = world.NewObject("Child", parent->gameObject())->transform();
    child->SetLocalPosition({0, 0, 1});
    EXPECT_THAT(child->position(), IsNear(kForward));

    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vector3(2));
    // The child's (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by 10. The
    // point at 14 lies 2 beyond it, which is 1 in its own doubled units.
    EXPECT_THAT(child->position(), IsNear(Vector3(12, 0, 0)));
    EXPECT_THAT(MultiplyPoint(child->worldToLocalMatrix(), {14, 0, 0}), IsNear(kForward));

    // Leaving the parent keeps the world pose, so the local values take over the parent's move,
    // turn and scale.
    child->SetParent(nullptr);
    EXPECT_THAT(child->localPosition(), IsNear(Vector3(12, 0, 0)));
    EXPECT_THAT(child->localScale(), IsNear(Vector3(2)));
    EXPECT_THAT(child->forward(), IsNear(kRight));
}

TEST(Transform, NeverHoldsWhatIsNotFinite) {
    TestWorld world;
    const auto flat = world.NewObject("Flat")->transform();
    const auto child = world.NewObject("Child")->transform();
    flat->SetLocalScale({1, 0, 1});
    child->SetPosition({1, 2, 3});
    // The parent is flat in y, so the child's height of 2 cannot be expressed below it and becomes
    // 0 rather than infinite.
    child->SetParent(flat);
    // The whole assignment is refused, x included, and logs the one error expected below.
    child->SetLocalPosition({NAN, 0, 0});
    EXPECT_EQ(child->localPosition(), Vector3(1, 0, 3));
    EXPECT_THAT(world.Errors(), SizeIs(1));
}

TEST(Transform, RefusesCirclesAndBottomlessTrees) {
    TestWorld world;
    const auto top = world.NewObject("Top");
    auto bottom = top;
    // Together with `top` this makes exactly kMaxDepth levels, so one more must be refused.
    for (int depth = 1; depth < Transform::kMaxDepth; ++depth) bottom = world.NewObject("Level", bottom);

    EXPECT_THROW(top->transform()->SetParent(top->transform()), Exception);
    EXPECT_THROW(top->transform()->SetParent(bottom->transform()), Exception);
    EXPECT_THROW(world.NewObject("TooDeep", bottom), Exception);
}

TEST(GameObject, FindsActiveObjectsByPath) {
    TestWorld world;
    const auto body = world.NewObject("Body");
    world.NewObject("Arm", body);
    // The first Arm has no Hand, so the search must go on to the second. A leading slash ties the
    // path to a top-level object.
    const auto hand = world.NewObject("Hand", world.NewObject("Arm", body));

    EXPECT_EQ(GameObject::Find("Arm/Hand"), hand);
    EXPECT_EQ(GameObject::Find("/Body/Arm/Hand"), hand);
    EXPECT_FALSE(GameObject::Find("/Arm/Hand"));
    hand->SetActive(false);
    EXPECT_FALSE(GameObject::Find("Hand"));
    // Unlike GameObject::Find, the search from a transform also sees inactive objects.
    EXPECT_EQ(body->transform()->Find("Arm/Hand"), hand->transform());
}

TEST(RectTransform, StretchesWithItsParentAndInheritsHandles) {
    TestWorld world;
    const auto panel = world.NewObject("Panel");
    // Taken before the panel gets its RectTransform; the old handle must lead to the new one.
    const Ref<Transform> plain = panel->transform();
    const auto bar = world.NewObject("Bar", panel)->AddComponent<RectTransform>();
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetOffsetMin({10, -30});
    bar->SetOffsetMax({-10, 0});

    panel->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
    world.Step();
    EXPECT_EQ(plain.get(), bar->parent().get());
    // The panel spans -100 to 100 and its top is at 50. The offsets put the bar at -90 to 90 and
    // 20 to 50, so it measures 180 by 30 around its centre.
    EXPECT_EQ(bar->rect(), (Rect{-90, -15, 180, 30}));
    EXPECT_THAT(bar->GetWorldCorners()[1], IsNear(Vector3(-90, 50, 0)));

    bar->SetLocalPosition({5, 0, 0});
    // The anchors' centre is at (0, 50), so a pivot at (5, 0) lies 50 below it.
    EXPECT_EQ(bar->anchoredPosition(), Vector2(5, -50));
}

}  // namespace
}  // namespace Engine
