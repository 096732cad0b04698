/*
 * Runs Lua against the demo map and the scene behaviours, then checks the outcome from both sides:
 * through expressions evaluated in the script and through objects looked up in the C++ world. The
 * fixture loads the map first and hands it to the script as a global. Globals that one Run sets
 * stay for later Run and Eval calls of the same test, and the tests pass their effects and results
 * along that way.
 */
#include "lua/lua_script.h"
#include "map_fixture.h"
#include "maps/sprite_effects.h"

namespace {

class MapsLua : public MapFixture {
protected:
    MapsLua() { lua.Set("map", map); }

    // The base constructor has already written the packed files when this initializer loads them,
    // and the constructor body above runs once both members exist.
    Ref<Map2D> map = LoadDemo();
    LuaScript lua;
};

TEST_F(MapsLua, AScriptAsksForACellWithIntegersAndForAPointWithNumbers) {
    // With half-unit cells, the point (1, 1) lies in cell (2, 2), which is ground, while cell (1, 1) is a wall.
    lua.Run("map.graphSize = 0.5 cx, cy = 1, 1");
    // LuaJIT's plain numbers are doubles, so 1 and 1.0 both ask for a point; an LL literal, or a
    // sum with one, is a 64-bit integer and asks for a cell. Cell (20, 2) lies beyond the 10
    // columns and counts as not walkable.
    const std::pair<std::string_view, bool> cases[] = {
        {"map:IsWalkable(1, 1)", true},      {"map:IsWalkable(1.0, 1.0)", true},
        {"map:IsWalkable(1LL, 1LL)", false}, {"map:IsWalkable(0LL + cx, 0LL + cy)", false},
        {"map:IsWalkable(2LL, 2LL)", true},  {"map:IsWalkable(20LL, 2LL)", false},
    };
    for (const auto& [expression, walkable] : cases) EXPECT_EQ(lua.Eval<bool>(expression), walkable) << expression;
}

TEST_F(MapsLua, AScriptPlacesAnEffectOfItsOwn) {
    lua.Run(R"(
        local data = GridMapEffectData.New()
        data.name, data.pos, data.scale = "Effects/Glow.template", Engine.Vector2.New(3, 4), Engine.Vector3.one * 2
        effect = Map2DEffect.New(map.transform, data)
        effect:SetShow(true))");
    // The lookup waits until the content has settled; the object is then found under the name that
    // the template gives it.
    content.Settle();
    const auto glow = map->transform()->Find("Glow");
    ASSERT_TRUE(glow);
    // The effect's two-dimensional position gets a z of 0.
    EXPECT_EQ(glow->localPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(glow->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(lua.Eval<bool>("effect.effectData.name == 'Effects/Glow.template' and effect.effectData.pos.y == 4"));
    lua.Run("effect:Release()");
    // The removal is checked once a frame has passed since Release.
    world.Step();
    EXPECT_FALSE(map->transform()->Find("Glow"));
}

TEST_F(MapsLua, AScriptReadsEveryFieldOfABody) {
    const auto hero = world.NewObject("Hero");
    const auto hand = world.NewObject("Hand");
    // Stays inactive until Lefthand is set, so that the body wakes with its mount in place and can
    // list it in mounts.
    hero->SetActive(false);
    auto body = hero->AddComponent<Body>();
    body->Lefthand = hand->transform();
    hero->SetActive(true);
    lua.Set("body", body);
    EXPECT_TRUE(lua.Eval<bool>(
        "body.Lefthand == body.mounts[Pos_Type.Body_Lefthand] and body.mounts[Pos_Type.Body_Lefthand].name == 'Hand'"));
    EXPECT_TRUE(lua.Eval<bool>("body.mountType == MountType.Null and body.Weapon == nil and body.Top == nil"));
    // Writes in the other direction: the script's assignment must reach the C++ field.
    lua.Run("body.Weapon = body.Lefthand");
    EXPECT_EQ(body->Weapon, hand->transform());
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(MapsLua, AScriptDrivesTheSceneBehaviours) {
    // The rig ends at (2, 2) rather than at the hero's (2, 3), as the offset and the limit area
    // both have a say. It carries no skeleton, so both lookups give nil.
    lua.Run(R"(
        local rig = Engine.GameObject.New("Rig")
        local follow = rig:AddComponent(Zentho.FollowTarget)
        follow.moveTransform, follow.followOffset = rig.transform, Engine.Vector3.New(0, 1, 0)
        follow:AddLimitArea(0, 4, 0, 4)
        local hero = Engine.GameObject.New("Hero")
        hero.transform.position = Engine.Vector3.New(2, 3, 0)
        follow:Follow(hero.transform, nil)
        at = rig.transform.position
        local pin = rig:AddComponent(SkeletonBoneComponent)
        pin.BoneName, pin.AnchorTransform = "hand", hero.transform
        bone = pin.BoneName
        local culling = rig:AddComponent(CameraLayerCulling)
        culling.layerCullSpherical = false
        culled = #culling.layerCullDistances
        plain = SkeletonHelper.GetSkeleton(rig) == nil and SkeletonHelper.GetAnimationState(rig) == nil
        SkeletonHelper.BoneAnchor(rig, "hand", Engine.Vector3.one))");
    EXPECT_TRUE(lua.Eval<bool>("at.x == 2 and at.y == 2 and bone == 'hand' and culled == 32 and plain"));
    // One frame lets the new components update on a rig without a skeleton, which must log no
    // error.
    world.Step();
    EXPECT_THAT(world.Errors(), IsEmpty());
}

}  // namespace
