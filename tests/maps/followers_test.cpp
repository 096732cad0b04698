#include "maps/followers.h"

#include "engine/scene/transform.h"
#include "maps/maps_types.h"
#include "support/matchers.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Zentho;

namespace {

struct Rig {
    Rig() {
        RegisterMapsTypes();
        follower = world.Add<FollowTarget>();
        follower->moveTransform = follower->transform();
        target = world.NewObject("Target")->transform();
    }
    Vector3 At() const { return follower->transform()->position(); }

    TestWorld world;
    Ref<FollowTarget> follower;
    Ref<Transform> target;
};

TEST(FollowTarget, KeepsTheGoalInsideItsLimitArea) {
    struct Case {
        std::string_view what;
        Vector3 target;
        std::vector<LimitArea> areas;
        Vector3 margin;
        Vector2 expected;
    };
    const Case cases[] = {
        {"inside", {5, 5, 0}, {{0, 10, 0, 10}}, {1, 1, 0}, {5, 5}},
        {"kept a margin from the left", {0.5f, 5, 0}, {{0, 10, 0, 10}}, {1, 1, 0}, {1, 5}},
        {"and from the top", {5, 12, 0}, {{0, 10, 0, 10}}, {1, 2, 0}, {5, 8}},
        {"narrower than twice the margin: the middle", {9, 9, 0}, {{0, 1.5f, 0, 10}}, {1, 1, 0}, {0.75f, 9}},
        {"the only area applies even outside it", {20, 5, 0}, {{0, 10, 0, 10}}, {0, 0, 0}, {10, 5}},
        {"of two, the one that holds the target", {19.5f, 3, 0}, {{0, 10, 0, 10}, {10, 20, 0, 4}}, {1, 1, 0}, {19, 3}},
        {"of two, none holds it", {30, 30, 0}, {{0, 10, 0, 10}, {10, 20, 0, 10}}, {0, 0, 0}, {30, 30}},
    };
    Rig rig;
    for (const auto& [what, at, areas, margin, expected] : cases) {
        rig.follower->limitArea = areas;
        rig.follower->limitAreaOffset = margin;
        rig.target->SetPosition(at);
        rig.follower->Follow(rig.target, nullptr);
        EXPECT_THAT(Vector2(rig.At()), IsNear(expected)) << what;
    }
}

TEST(FollowTarget, StepsAtItsIntervalKeepsIgnoredAxesAndAsksFirst) {
    Rig rig;
    rig.follower->transform()->SetPosition({0, 7, 0});
    rig.follower->intervalTime = 0.5f;
    rig.follower->ignoreY = true;
    rig.follower->followOffset = {0, 0, 1};
    rig.target->SetPosition({4, 0, 4});
    rig.follower->Follow(rig.target, nullptr);
    EXPECT_EQ(rig.At(), Vector3(4, 7, 3)) << "at once, whatever the timer";

    rig.target->SetPosition({8, 0, 8});
    rig.world.Run(0.4s);
    EXPECT_EQ(rig.At(), Vector3(4, 7, 3));
    rig.world.Run(0.12s);
    EXPECT_EQ(rig.At(), Vector3(8, 7, 7));

    std::vector<float> asked;
    rig.follower->onFollow = [&](Vector3, float distance) {
        asked.push_back(distance);
        return false;
    };
    rig.target->SetPosition({8, 0, 11});
    rig.world.Run(0.52s);
    EXPECT_EQ(rig.At(), Vector3(8, 7, 7));
    EXPECT_THAT(asked, testing::ElementsAre(3));
}

}  // namespace
