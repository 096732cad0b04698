/*
 * Checks how the map camera follows a target: the bounds it derives from the map and the view, its
 * smoothing, its offset and its release of the target. The fixture loads the demo map and builds a
 * camera with a half height of 1; tests hand over the map with SetCurMap, set the target with
 * Follow, and then call CallLateUpdate by hand to advance the camera. Follow and Reset put the
 * camera in place at once, while CallLateUpdate smooths small distances and jumps over large ones.
 */
#include "maps/map2d_camera.h"

#include "maps/map_fixture.h"

namespace {

class Map2DCameraTest : public MapFixture {
protected:
    Map2DCameraTest() {
        map = LoadDemo(false, {0, 0});
        auto object = world.NewObject("MapCamera");
        camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        // Half the view height in world units. On a map 7 high it leaves the camera y from 1 to 7
        // - 1 = 6; the half width is 1 × aspect.
        camera->orthographicSize = 1;
        follow = object->AddComponent<Map2DCamera>();
        target = world.NewObject("Hero")->transform();
    }

    Vector2 At() const { return Vector2(follow->transform()->position()); }

    Ref<Map2D> map;
    Ref<Camera> camera;
    Ref<Map2DCamera> follow;
    Ref<Transform> target;
};

TEST_F(Map2DCameraTest, KeepsInsideTheMapAndJumpsWhenFarBehind) {
    EXPECT_EQ(Map2DCamera::Instance(), follow);
    EXPECT_EQ(follow->xMax, 999) << "no bounds before a map";
    // Derives the bounds and also sets the static half view size in Map2D, which the map uses for
    // streaming, so it has to come before any check on bounds.
    follow->SetCurMap(map);
    const float aspect = camera->aspect();
    EXPECT_EQ(follow->yMin, 1);
    EXPECT_EQ(follow->yMax, 6);
    EXPECT_FLOAT_EQ(follow->xMin, aspect);
    EXPECT_FLOAT_EQ(Map2D::cameraHalfWidth, aspect);

    target->SetPosition({-5, -5, 0});
    follow->Follow(target);
    EXPECT_EQ(At(), Vector2(follow->xMin, 1)) << "clamped, lower bound first";
    const int before = map->liveTiles();

    // A target a whole view away is reached in the same frame, and the new view is loaded at once.
    target->SetPosition({9, 6, 0});
    follow->CallLateUpdate();
    EXPECT_EQ(At(), Vector2(10 - aspect, 6));
    EXPECT_GT(map->liveTiles(), before);
    EXPECT_TRUE(map->TileAt(3, 2) && map->TileAt(3, 2)->gameObject->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(Map2DCameraTest, SmoothsSmallMovesAndRests) {
    follow->SetCurMap(map);
    target->SetPosition({4, 3, 0});
    follow->Follow(target);
    target->SetPosition({4.5f, 3, 0});
    follow->CallLateUpdate();
    // The camera starts with the fast time and takes the slow one only once it has come to rest.
    EXPECT_EQ(follow->smoothTime, follow->fastSmoothTime) << "before the first rest";
    EXPECT_GT(At().x, 4);
    EXPECT_LT(At().x, 4.5f);
    for (int frame = 0; frame < 200; ++frame) {
        world.Step();
        follow->CallLateUpdate();
    }
    EXPECT_NEAR(At().x, 4.5f, 0.1f);
    EXPECT_EQ(follow->smoothTime, follow->slowSmoothTime) << "at rest";
    EXPECT_FALSE(follow->isMoving());

    const Vector2 resting = At();
    follow->SetCameraOffsetY(1, false, 0);
    EXPECT_EQ(At(), resting) << "the offset shows with the next step";
    // Without a target a step does nothing, so even the offset set above is not applied.
    follow->Follow(nullptr);
    follow->CallLateUpdate();
    EXPECT_EQ(At(), resting);
}

TEST_F(Map2DCameraTest, AMapNarrowerThanTheViewPinsTheCamera) {
    camera->orthographicSize = 5;
    follow->SetCurMap(map);
    // With a half height of 5 on a map 7 high, yMin is 5 and yMax is 7 - 5 = 2. The lower bound is
    // tested first, so y = -3 gives 5, while y = 30 passes that test and is cut to 2.
    EXPECT_GT(follow->yMin, follow->yMax);
    target->SetPosition({5, -3, 0});
    follow->Follow(target);
    EXPECT_EQ(At().y, follow->yMin);
    target->SetPosition({5, 30, 0});
    follow->Follow(target);
    EXPECT_EQ(At().y, follow->yMax) << "not below the minimum, so held to the maximum";
}

}  // namespace

namespace {

TEST_F(Map2DCameraTest, SpeedsUpWhileTheTargetKeepsAwayAndSlowsAgainAtRest) {
    follow->SetCurMap(map);
    target->SetPosition({2, 3, 0});
    follow->Follow(target);
    // The camera already stands on the target, so a single step counts as rest and selects the
    // slow time.
    follow->CallLateUpdate();
    ASSERT_EQ(follow->smoothTime, follow->slowSmoothTime) << "at rest";

    // A third of the half view away starts the ramp; it then goes on until the camera rests.
    const auto walk = [&](TestWorld::Seconds time) {
        for (int frame = 0; frame < ToInt(time / world.frameTime); ++frame) {
            // The target moves on in each frame, which keeps the camera from catching up and
            // resting, since rest would end the ramp.
            target->Translate({0.02f, 0, 0});
            world.Step();
            follow->CallLateUpdate();
        }
    };
    target->Translate({Map2D::cameraHalfWidth / 2, 0, 0});
    walk(1s);
    // The slow time is 0.8 and the fast one 0.1. After one second it is 0.8 - 0.7 × 0.3 = 0.59; at
    // that rate the ramp ends after about 3.3 seconds, inside the 3.5 walked by the next check.
    EXPECT_NEAR(follow->smoothTime, 0.8f - 0.7f * 0.3f, 0.01f) << "0.3 of the way to fast after a second";
    walk(2.5s);
    EXPECT_FLOAT_EQ(follow->smoothTime, follow->fastSmoothTime);
    EXPECT_TRUE(follow->isMoving());
    walk(1s);
    EXPECT_FLOAT_EQ(follow->smoothTime, follow->fastSmoothTime) << "and stays fast";

    for (int frame = 0; frame < 100; ++frame) {
        world.Step();
        follow->CallLateUpdate();
    }
    EXPECT_FALSE(follow->isMoving());
    EXPECT_EQ(follow->smoothTime, follow->slowSmoothTime);
}

TEST_F(Map2DCameraTest, EasesItsOffsetInAndResetsOntoTheTarget) {
    follow->SetCurMap(map);
    target->SetPosition({4, 3, 0});
    follow->Follow(target);
    follow->SetCameraOffsetY(2, true, 1);
    world.Run(0.5s);
    // Halfway through the one-second tween the sine ease-in gives 1 - cos(π/4), about 0.29, so the
    // offset is near 0.59 of its final 2.
    const float eased = 2 * (1 - std::cos(std::numbers::pi_v<float> / 4));
    EXPECT_NEAR(follow->offset.y, eased, 0.05f) << "sine ease-in: slow at first";
    EXPECT_NEAR(At().y, 3 + follow->offset.y, 1e-4f) << "each step of the tween puts the camera on the target";
    // 1.1 seconds in all, past the end of the tween, so the offset must be exactly 2 and the
    // camera at 3 + 2 = 5.
    world.Run(0.6s);
    EXPECT_EQ(follow->offset, Vector3(0, 2, 0));
    EXPECT_EQ(At(), Vector2(4, 5));

    follow->SetCameraOffsetY(0, false, 0);
    target->SetPosition({5, 3.5f, 0});
    // Reset uses the target once more before dropping it, so later moves of the target have no
    // effect. The offset was set back to 0 first, otherwise the camera would not land on the
    // target itself.
    follow->Reset();
    EXPECT_EQ(At(), Vector2(5, 3.5f)) << "warped, not smoothed";
    EXPECT_FALSE(follow->target);
    EXPECT_FALSE(follow->followTarget);
    target->SetPosition({7, 3.5f, 0});
    follow->CallLateUpdate();
    EXPECT_EQ(At(), Vector2(5, 3.5f));
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
