/*
 * Builds small scenes in a simulated world, runs them for set times and checks where the
 * components leave their objects. Rig holds a follower and a target, Doll a two-bone skeleton and
 * an anchor; both register the component types first and then build the scene the tests change.
 * Follower tests either place the follower directly through Follow or let time pass so that its
 * interval timer does it. Bone tests move the anchor in world space and read the bone in skeleton
 * space. The last test adds its delayed behaviours straight to a world and checks them between
 * short runs.
 */
#include "maps/followers.h"

#include "engine/animation/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/skeleton/skeleton_types.h"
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
        // The follower moves its own transform, which is why At() can read the result from the
        // same object.
        follower->moveTransform = follower->transform();
        target = world.NewObject("Target")->transform();
    }
    Vector3 At() const { return follower->transform()->position(); }

    // Declared before the handles into it, so the world is built first and destroyed last.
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
    // The margin shrinks an area on both sides before the target is clamped to it. From the top: y
    // = 12 in 0 to 10 with margin 2 gives 10 - 2 = 8. In the narrow area, 0 + 1 lies above 1.5 -
    // 1, so x falls back to the middle, 0.75. With two areas, the one from 10 to 20 holds x = 19.5
    // and limits it to 20 - 1 = 19; if neither holds the target, it is followed without a limit.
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
        // Follow places the follower at once, so no frame has to run between cases. One rig serves
        // them all because each case overwrites the areas, the margin and the target.
        rig.follower->Follow(rig.target, nullptr);
        EXPECT_THAT(Vector2(rig.At()), IsNear(expected)) << what;
    }
}

TEST(FollowTarget, ATemplateSetsItsLimitAreasAndMargin) {
    Rig rig;
    const auto rig2 = Instantiate(rig.world.ReadTemplate(R"({"name": "Pet", "components": [
        {"$type": "Zentho.FollowTarget", "moveTransform": "#Pet", "limitAreaOffset": [1, 1, 0],
         "limitArea": [{"minx": 0, "maxx": 10, "miny": 0, "maxy": 10}]}]})"));
    const auto follower = rig2->GetComponent<FollowTarget>();
    // An assertion that stops the test, because front() on an empty vector is undefined.
    ASSERT_EQ(follower->limitArea.size(), 1u);
    EXPECT_EQ(follower->limitArea.front().maxy, 10);
    // x = 20 is clamped to 10 - 1 = 9, which proves that both the area and the margin came from
    // the template.
    rig.target->SetPosition({20, 5, 0});
    follower->Follow(rig.target, nullptr);
    EXPECT_THAT(Vector2(rig2->transform()->position()), IsNear(Vector2(9, 5)));
    EXPECT_THAT(rig.world.Errors(), testing::IsEmpty());
}

TEST(FollowTarget, StepsAtItsIntervalKeepsIgnoredAxesAndAsksFirst) {
    Rig rig;
    rig.follower->transform()->SetPosition({0, 7, 0});
    rig.follower->intervalTime = 0.5f;
    rig.follower->ignoreY = true;
    // The offset is subtracted from the target: z = 4 - 1 = 3. With ignoreY the follower keeps its
    // own height of 7 whatever the target's y.
    rig.follower->followOffset = {0, 0, 1};
    rig.target->SetPosition({4, 0, 4});
    rig.follower->Follow(rig.target, nullptr);
    EXPECT_EQ(rig.At(), Vector3(4, 7, 3)) << "at once, whatever the timer";

    rig.target->SetPosition({8, 0, 8});
    // 0.4 seconds stay below the interval of 0.5; the next 0.12 carry the total past it and
    // trigger one step.
    rig.world.Run(0.4s);
    EXPECT_EQ(rig.At(), Vector3(4, 7, 3));
    rig.world.Run(0.12s);
    EXPECT_EQ(rig.At(), Vector3(8, 7, 7));

    std::vector<float> asked;
    // Returning false vetoes the step. The distance is measured to the goal with the offset
    // applied: from z = 7 to 11 - 1 = 10, so 3.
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

namespace {

// The hand sits three units from its parent, so a change to the arm can be seen in the hand as
// well.
constexpr const char* kDoll = R"({"name": "Doll", "components": [
    {"$type": "Engine.Skeletal.SkeletonRenderer", "skeletonData": {
        "bones": [{"name": "arm"}, {"name": "hand", "parent": "arm", "position": [3, 0]}]}},
    {"$type": "Engine.Skeletal.SkeletonAnimation"}]})";

struct Doll {
    Doll() {
        RegisterMapsTypes();
        Engine::RegisterSkeletonTypes();
        object = Instantiate(world.ReadTemplate(kDoll));
        // Moving the doll off the origin makes world and skeleton space differ by one in x, so a
        // missing conversion would fail the checks.
        object->transform()->SetPosition({1, 0, 0});
        anchor = world.NewObject("Anchor")->transform();
        anchor->SetPosition({3, 2, 0});
    }
    Vector2 BoneAt(std::string_view name) const {
        const auto skeleton = SkeletonHelper::GetSkeleton(object);
        // Positions are worked out from the bones' local values before reading, so a bone changed
        // just now is reported where it is.
        skeleton->UpdateWorldTransform();
        return skeleton->FindBone(name)->GetSkeletonSpacePosition();
    }

    TestWorld world;
    Ref<GameObject> object;
    Ref<Transform> anchor;
};

TEST(SkeletonBoneComponent, PinsItsBoneToTheAnchorAndSwitchesBonesOnTheNextFrame) {
    Doll doll;
    const auto pin = doll.object->AddComponent<SkeletonBoneComponent>();
    pin->SetBoneName("hand");
    pin->AnchorTransform = doll.anchor;
    doll.world.Step();
    EXPECT_EQ(doll.BoneAt("hand"), Vector2(2, 2)) << "in the doll's space, one unit to the right of the world's";

    pin->SetBoneName("arm");
    // The earlier pin left the hand at (2, 2) relative to an arm at the origin, in place of its
    // initial (3, 0). With the arm now at (0 - 1, 1), the hand lands on (-1 + 2, 1 + 2) = (1, 3).
    doll.anchor->SetPosition({0, 1, 0});
    doll.world.Step();
    EXPECT_EQ(doll.BoneAt("arm"), Vector2(-1, 1));
    EXPECT_EQ(doll.BoneAt("hand"), Vector2(1, 3)) << "the hand goes with its arm and is pinned no more";

    SkeletonHelper::GetSkeleton(doll.object)->scaleX = 2;
    doll.world.Step();
    EXPECT_EQ(doll.BoneAt("arm"), Vector2(-2, 1)) << "times the skeleton's scale";
    EXPECT_THAT(doll.world.Errors(), testing::IsEmpty());
}

TEST(SkeletonHelper, FindsSkeletonsAndPinsBonesByName) {
    Doll doll;
    const auto plain = doll.world.NewObject("Plain");
    EXPECT_TRUE(SkeletonHelper::GetSkeleton(doll.object));
    EXPECT_TRUE(SkeletonHelper::GetAnimationState(doll.object));
    EXPECT_FALSE(SkeletonHelper::GetSkeleton(plain));
    EXPECT_FALSE(SkeletonHelper::GetAnimationState(plain));
    EXPECT_FALSE(SkeletonHelper::GetSkeleton(nullptr));

    // The point is given in world space: x = 5 less the doll's 1 gives 4 in the skeleton.
    SkeletonHelper::BoneAnchor(doll.object, "hand", {5, -1, 0});
    EXPECT_EQ(doll.BoneAt("hand"), Vector2(4, -1));
    SkeletonHelper::BoneAnchor(doll.object, "tail", {9, 9, 0});
    SkeletonHelper::BoneAnchor(plain, "hand", {9, 9, 0});
    EXPECT_EQ(doll.BoneAt("hand"), Vector2(4, -1)) << "an unknown bone or object changes nothing";
}

TEST(SceneBehaviours, DestroyPlayAndCullAfterTheirTime) {
    TestWorld world;
    RegisterMapsTypes();
    const auto doomed = world.Add<DelayDestroy>();
    doomed->destroyTime = 0.5f;

    const auto player = world.Add<DelayPlay>();
    player->playTime = 0.3f;
    const auto sparkling = world.NewObject("Sparks", player->gameObject());
    // The object is inactive while the component is added, so playOnAwake is already off when it
    // wakes and only DelayPlay can start it.
    sparkling->SetActive(false);
    const auto sparks = sparkling->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparkling->SetActive(true);

    const auto lens = world.NewObject("Lens");
    const auto camera = lens->AddComponent<Camera>();
    const auto culling = lens->AddComponent<CameraLayerCulling>();
    culling->layerCullDistances[9] = 40;
    culling->layerCullSpherical = true;

    world.Step();
    EXPECT_EQ(camera->layerCullDistances[9], 40);
    EXPECT_EQ(camera->layerCullDistances[8], 0);
    EXPECT_TRUE(camera->layerCullSpherical);
    // The runs add up to a little over 0.2, 0.4 and 0.6 seconds, which puts one check before 0.3,
    // one between the two delays and one after 0.5.
    world.Run(0.2s);
    EXPECT_FALSE(sparks->isPlaying());
    world.Run(0.2s);
    EXPECT_TRUE(sparks->isPlaying()) << "a child's effect, once its time is up";
    EXPECT_TRUE(doomed);
    world.Run(0.2s);
    // The handle tests false once its component is destroyed, even though the test still holds it.
    EXPECT_FALSE(doomed);
}

}  // namespace
