/*
 * Checks the helpers that add, find and remove children and components, and the behaviour that
 * turns an object towards a target. Each test builds a small hierarchy in its own TestWorld and
 * compares the result with values worked out from it. Removals need a world step before the
 * objects or components are really gone, so the tests step between removing and looking again.
 */
#include "engine/animation/animation_types.h"
#include "foundation/extensions.h"
#include "foundation/game_object_extensions.h"
#include "foundation/look_at_target.h"
#include "foundation/transform_ext.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Zentho::Base::Extensions;
using namespace GameObjectExtensions;
using Zentho::LookAtTarget;

namespace {

TEST(SceneExtensions, NewChildrenSitOnTheirParentAndFollowTheLayerRule) {
    TestWorld world;
    const auto parent = world.NewObject();
    parent->SetLayer(5);
    TransformExt::SetPositionY(*parent->transform(), 3);
    // -1 takes over the parent's layer 5, 7 is used as given, and 40 is not accepted and becomes
    // 0.
    for (const auto& [given, expected] : {std::pair{-1, 5}, {7, 7}, {40, 0}}) {
        EXPECT_EQ(AddChild(parent, given)->layer(), expected);
    }
    EXPECT_FALSE(AddChild(nullptr)->transform()->parent());

    const auto prefab =
        world.ReadTemplate(R"({"transform": {"localScale": [2, 2, 2]}, "children": [{"name": "Hand"}]})");
    EXPECT_EQ(FindCom(AddChild(parent, *prefab), "Hand")->layer(), 0);
    // This overload also passes the parent's layer down to "Hand", resets the template's scale of
    // 2 to 1, and places the child at 3 + 1 = 4.
    const auto placed = AddChild(*parent, *prefab, 1, 1, 0);
    EXPECT_EQ(FindCom(placed, "Hand")->layer(), 5);
    EXPECT_EQ(TransformExt::GetPositionY(*placed->transform()), 4);
    EXPECT_EQ(placed->transform()->localScale(), Vector3(1));

    RemoveChildren(parent);
    // The child is detached at once but stays alive until the step.
    EXPECT_TRUE(placed && parent->transform()->childCount() == 0);
    world.Step();
    EXPECT_FALSE(placed);
}

TEST(SceneExtensions, SearchesPreferWhatIsNearAndGiveUpOnWhatIsFar) {
    TestWorld world;
    const auto root = world.NewObject("Root");
    // Created before the direct child of the same name, so a depth-first search would return this
    // one.
    const auto deep = world.NewObject("Wanted", world.NewObject("First", root));
    const auto direct = world.NewObject("Wanted", root);
    EXPECT_EQ(GetChildTransform(*root->transform(), "Wanted"), direct->transform());

    auto leaf = deep;
    // "Wanted" is at depth 2, so the loop adds "3" to "31" and the leaf ends 31 levels below the
    // root. That is the furthest GetTransformRoot climbs; one level more yields null.
    for (int depth = 2; depth < 31; ++depth) leaf = world.NewObject(std::to_string(depth + 1), leaf);
    EXPECT_EQ(GetChildTransform(*root->transform(), "30/31"), leaf->transform());
    EXPECT_EQ(GetTransformRoot(*leaf->transform()), root->transform());
    EXPECT_FALSE(GetTransformRoot(*AddChild(leaf)->transform()));

    GetMissingComponent<LookAtTarget>(*direct);
    EXPECT_TRUE(FindScript<LookAtTarget>(root, "Wanted"));
    RemoveAllComponent<LookAtTarget>(*direct->transform());
    world.Step();
    EXPECT_FALSE(FindScript<LookAtTarget>(root, "Wanted"));
}

TEST(SceneExtensions, KnowTheClipPlayerByItsName) {
    TestWorld world;
    RegisterAnimationTypes();
    EXPECT_TRUE(HasAnimation(*world.Add<Animation>()->gameObject()));
    EXPECT_FALSE(HasAnimation(*world.NewObject()));
}

TEST(LookAtTarget, CoversAShareOfTheRemainingTurnEachFrame) {
    TestWorld world;
    const auto watcher = world.Add<LookAtTarget>();
    watcher->target = world.NewObject()->transform();
    // A target this close gives no usable direction, so the rotation stays as it was.
    watcher->target->SetPosition({0.0005f, 0, 0});
    world.frameTime = 62.5ms;
    world.Step();
    EXPECT_THAT(watcher->transform()->eulerAngles(), IsNear(Vector3()));

    watcher->target->SetPosition({5, 0, 0});
    world.Step(2);
    // The target is 90 degrees away and a 62.5 ms frame covers half of what remains: 45, then 22.5
    // more.
    EXPECT_THAT(watcher->transform()->eulerAngles(), IsNear(Vector3(0, 67.5f, 0)));
}

}  // namespace
