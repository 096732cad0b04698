/*
 * Boots the whole application and checks the map scenes as a player meets them, by scripts, by
 * direct calls and by mouse input. One test questions the two-dimensional demo map and walks its
 * hero, one loads the island scene by name, and one reaches that scene through a portal. Loading
 * and walking take many frames, so each test runs the world until a condition holds or for a few
 * seconds before it looks at positions.
 */
#include <gmock/gmock.h>

#include "app/booted_world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "maps/map3d.h"

namespace {

TEST(MapsFromLua, TheDemoMapAnswersAndItsHeroWalks) {
    BootedWorld world;
    // Each row pairs a script with the text of its results, joined by spaces. The order matters:
    // the first row leaves the global map and a later one the global hero, which the rows after
    // them use. The 61 × 20 grid follows from 24 × 8 tiles of 2.56 units, which is 61.44 × 20.48
    // with the fractions dropped.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"map = Map2D.CurrentMap return map.xTile, map.yTile, map.xGrid, map.yGrid, map.graphSize", "24 8 61 20 1"},
        {"return map:IsWalkable(5.5, 4.5), map:IsWalkable(0.5, 0.5), map:IsWalkable(5, 4), map:IsTransparent(14, 14)",
         "True False True True"},
        {"local cx = 5 return map:IsWalkable(0LL + cx, 4LL), map:IsWalkable(0LL, 0LL)", "True False"},
        {"local data = GridMapEffectData.New() data.pos = Engine.Vector2.New(3, 4) "
         "return Map2DEffect.New(map.transform, data).effectData.pos.y",
         "4"},
        {"return map:GetPos2Transfer(3.5, 16.5), map:GetPos2Transfer(57.5, 3.5), #map:GetTransferList()", "1 2 2"},
        {"local near = map:GetNearWalkablePos(10.5, 5.5) return near.x, near.y", "11.5 5.5"},
        {"return Map2D.GetPathKey({1, 0, 0, 0}) - Map2D.GetPathKey({0, 0, 0, 0}), map:GetCachePath({1, 2, 3, 4})",
         "1 nil"},
        {"hero = Map2DCamera.Instance.target.gameObject:GetComponent(Map2DWalker) return hero.moveSpeed, "
         "hero.isPathing",
         "4 False"},
        {"hero:WalkTo(12.5, 4.5, 0.01, false) return hero.isPathing", "False"},
    };
    for (const auto& [code, results] : cases) EXPECT_EQ(world.RunScript(code), results) << code;
    // At the speed of 4 read above, four seconds cover up to 16 units, enough for the way to
    // (12.5, 4.5).
    world.Run(4s);
    // Rounds x to a tenth, so that a walk ending at 12.496 still reads 12.5.
    EXPECT_EQ(world.RunScript("local at = hero.transform.position return math.floor(at.x * 10 + 0.5) / 10, at.y"),
              "12.5 4.5");
    EXPECT_THAT(world.Errors(), testing::IsEmpty());
}

TEST(MapsFromLua, TheIslandSceneOpensOnTheLitMapWithItsWalker) {
    BootedWorld world(false);
    Engine::SceneManager::LoadScene("Island");
    // The walker appears some frames after the load is asked for, and the lines below dereference
    // it.
    ASSERT_TRUE(world.RunUntil([] { return static_cast<bool>(Engine::FindObjectOfType<Zentho::Map3DWalker>()); }));
    EXPECT_TRUE(Zentho::Map3D::CurrentMap);
    EXPECT_TRUE(Engine::RenderSettings::fog) << "the lighting template's render settings are in";

    // Up onto the terrace, which the height table raises by half a unit.
    const auto walker = Engine::FindObjectOfType<Zentho::Map3DWalker>();
    walker->WalkTo(3, -3, true);
    world.Run(6s);
    const Engine::Vector3 at = walker->moveTransform->position();
    EXPECT_FALSE(walker->isPathing());
    EXPECT_NEAR(at.x, 3, 0.02);
    EXPECT_NEAR(at.z, -3, 0.02);
    // The height comes from the table rather than from the walk, so it is compared more strictly
    // than x and z.
    EXPECT_FLOAT_EQ(at.y, 0.5f);
    EXPECT_THAT(world.Errors(), testing::IsEmpty());
}

TEST(MapsFromLua, TheFarPortalOpensTheIslandSceneWhereATapWalksTheFigure) {
    BootedWorld world;
    // Puts the hero at the point that belongs to transfer 2 in the first test, then calls the
    // arrival handler directly instead of walking him there.
    world.RunScript(
        "local hero = Map2DCamera.Instance.target.gameObject:GetComponent(Map2DWalker) "
        "hero:Warp(Engine.Vector3.New(57.5, 3.5, 0)) require('Maps.Demo2D').Arrived()");
    // Looks the scene up anew on each call, because it does not exist until the portal has opened
    // it; the wait below tests it before asking for its walker.
    const auto island = [] { return Engine::FindObjectOfType<Zentho::Map3DScene>(); };
    ASSERT_TRUE(world.RunUntil([&] { return island() && island()->walker(); }));
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("DemoIsland").IsValid());
    EXPECT_EQ(Zentho::Map3D::CurrentMap, island()->map());
    EXPECT_EQ(world.RunScript("return Map3D, Map3DWalker, Map3DScene"), "nil nil nil") << "no script names them";

    // A tap on the terrace, where the ground plane meets the ray through the tapped point.
    const auto lens = island()->GetComponentInChildren<Engine::Camera>();
    // The point lies at height 0, on the ground plane, although the walker will stand on the
    // terrace at 0.5.
    const Engine::Vector3 tapped = lens->WorldToScreenPoint({3, 0, -3});
    Engine::InputFeed::MouseMove({tapped.x, tapped.y});
    Engine::InputFeed::Key(Engine::KeyCode::Mouse0, true);
    // A frame between press and release lets the button be seen as down; both in one frame could
    // cancel out.
    world.Step();
    Engine::InputFeed::Key(Engine::KeyCode::Mouse0, false);
    world.Run(6s);
    const Engine::Vector3 at = island()->walker()->moveTransform->position();
    // The target has been through screen coordinates and back, and the tolerance is wider here
    // than in the direct walk above.
    EXPECT_NEAR(at.x, 3, 0.05);
    EXPECT_NEAR(at.z, -3, 0.05);
    EXPECT_FLOAT_EQ(at.y, 0.5f);
    EXPECT_THAT(world.Errors(), testing::IsEmpty());
}

}  // namespace
