// An effect as the game has it: a template file in a bundle, spawned from its pool, told of by the scripts' hooks.

#include "assets/packed_content.h"
#include "engine/scene/transform.h"
#include "maps/maps_types.h"
#include "maps/sprite_effects.h"
#include "script_host/lua_manager.h"
#include "support/matchers.h"

using namespace Engine;
using namespace Zentho;
using testing::ElementsAre, testing::IsEmpty;
using Zentho::Asset::ObjectPoolManager;

namespace {

// The name under which the pool is asked for the effect; the file itself is written below the
// "Res/" folder, which the name leaves out.
constexpr const char* kBolt = "Skill/Bolt.template";

class EffectTemplate : public testing::Test {
protected:
    EffectTemplate() {
        // The template names its components through "$type", so their types are registered before
        // anything can load it.
        RegisterMapsTypes();
        content.Write("Res/Skill/Bolt.template", R"({"name": "Bolt", "components": [
            {"$type": "SpriteRoot", "MoveShape": "Line", "TriggerEventType": "Interval", "DestroyType": "Time"},
            {"$type": "MP_Line", "Speed": 2, "Frequency": 2, "Amplitude": 3,
             "YCurve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}, {"time": 2, "value": 0}]}},
            {"$type": "STE_Interval", "FirstDealy": 0.25, "TriggerInterval": 0.45},
            {"$type": "SD_Time", "LifeTime": 1.15}]})");
        // The hooks write down the key they are given, which is the first argument of
        // InitForCommon, so the tests can tell one flight from the next.
        content.Write("Data/Lua/Main.lua", R"(
            heard = {}
            local function note(what) return function(key) heard[#heard + 1] = what .. " " .. key end end
            SpriteAgent = {SpriteTrigger = note("trigger"), SpriteDestroy = note("destroy")}
            function Main() end)");
        // Both files have to be written by now, and LuaManager is added afterwards.
        content.Start();
        // The counts passed to Step are read against this: five steps are half a second.
        world.frameTime = 100ms;
        world.NewObject("Lua")->AddComponent<LuaManager>();
        content.Step();
    }

    Ref<SpriteRoot> Spawn() {
        const auto bolt = ObjectPoolManager::Spawn(kBolt, -1, false).As<GameObject>();
        return bolt ? bolt->GetComponent<SpriteRoot>() : nullptr;
    }
    // Returns what was heard since the last call and starts a new list. The hooks look up `heard`
    // by its global name at the time of the call, so they write into the new table.
    std::string Heard() {
        return FromValue<std::string>(LuaManager::Instance()->GetMainState()->DoString(
            "local text = table.concat(heard, ', ') heard = {} return text", "test")[0]);
    }

    TestWorld world;
    PackedContent content{world};
};

TEST_F(EffectTemplate, FliesAtItsStoredSpeedOnItsCurveAndLivesItsStoredLife) {
    const Ref<SpriteRoot> bolt = Spawn();
    ASSERT_TRUE(bolt);
    // A frame between spawning and InitForCommon must not count: the positions below are measured
    // from the start of the flight.
    content.Step();
    bolt->InitForCommon(7, nullptr, {0, 0, 0}, nullptr, {10, 0, 0}, false);

    // The curve's times are halved and its heights tripled: its top is at 0.5 s, 3 high.
    content.Step(5);
    EXPECT_THAT(bolt->transform()->position(), IsNear(Vector3(1, 3, 0)));
    EXPECT_EQ(Heard(), "trigger 7") << "the first trigger after 0.25 s";
    content.Step(5);
    EXPECT_THAT(bolt->transform()->position(), IsNear(Vector3(2, 0, 0))) << "a second at 2 a second, the curve over";
    EXPECT_EQ(Heard(), "trigger 7") << "the next 0.45 s later";
    EXPECT_TRUE(bolt->gameObject()->activeSelf());

    // A third trigger would be due at 0.25 + 0.45 + 0.45 = 1.15 s, just when the life ends; the
    // destroy hook alone must be heard.
    content.Step(2);
    EXPECT_EQ(Heard(), "destroy 7") << "its life of 1.15 s is over";
    EXPECT_FALSE(bolt->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_EQ(bolt->transform()->parent(), ObjectPoolManager::Instance()->transform());

    EXPECT_EQ(Spawn(), bolt) << "the pool hands the same one out again";
    // The second flight uses the same object, so its timers and path must begin afresh: after one
    // second it is 2 along z, the curve is back at 0, and two triggers have come as in the first
    // flight.
    bolt->InitForCommon(8, nullptr, {0, 0, 0}, nullptr, {0, 0, 10}, false);
    content.Step(10);
    EXPECT_THAT(bolt->transform()->position(), IsNear(Vector3(0, 0, 2)));
    EXPECT_EQ(Heard(), "trigger 8, trigger 8");
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(EffectTemplate, TellsTheScriptsNothingMoreOfAnEffectThatHasEnded) {
    const Ref<SpriteRoot> bolt = Spawn();
    bolt->InitForCommon(7, nullptr, {0, 0, 0}, nullptr, {10, 0, 0}, false);
    // Twelve steps are 1.2 s, which covers the whole life of 1.15 s and leaves the object in its
    // pool.
    content.Step(12);
    EXPECT_EQ(Heard(), "trigger 7, trigger 7, destroy 7");

    // Out of the pool again, its trigger is 0.05 s short of its next turn.
    ASSERT_EQ(Spawn(), bolt);
    // These 0.3 s are longer than the 0.05 s the old trigger lacks, so a timer left running would
    // be heard here.
    content.Step(3);
    EXPECT_EQ(Heard(), "") << "7 is over, and 8 has not begun";
    bolt->InitForCommon(8, nullptr, {0, 0, 0}, nullptr, {10, 0, 0}, false);
    // Three steps reach 0.3 s, just past the first delay. The trigger comes with the new key, and
    // the time spent waiting before InitForCommon has not shortened or used up the delay.
    content.Step(3);
    EXPECT_EQ(Heard(), "trigger 8") << "0.25 s after it begins";
}

}  // namespace
