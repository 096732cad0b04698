#include <chrono>
#include <thread>
#include <utility>

#include <gmock/gmock.h>
#include <lua.hpp>

#include "app/booted_world.h"
#include "assets/abstract_resource_loader.h"
#include "assets/image_set_manager.h"
#include "engine/content/loading_thread.h"
#include "lua/state.h"

namespace {

/// What a lap of the sample game could leave behind.
struct Counts {
    size_t objects = 0;
    size_t loaders = 0;
    size_t references = 0;

    bool operator==(const Counts&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Counts& counts) {
        return out << counts.objects << " objects, " << counts.loaders << " loaders, " << counts.references
                   << " Lua references";
    }
};

/// The slots of the state's registry that hold a reference: those with a number for a key, but for the free list,
/// which starts at slot 0 and chains through the others.
size_t ReferenceCount(Scripting::State& state) {
    size_t count = 0;
    state.WithStack([&](Scripting::Vm&, lua_State* L) {
        size_t taken = 0, free = 0;
        lua_pushnil(L);
        while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
            if (lua_type(L, -2) == LUA_TNUMBER && lua_tointeger(L, -2) > 0) ++taken;
            lua_pop(L, 1);
        }
        lua_rawgeti(L, LUA_REGISTRYINDEX, 0);
        for (lua_Integer next = lua_tointeger(L, -1); next > 0; ++free) {
            lua_pop(L, 1);
            lua_rawgeti(L, LUA_REGISTRYINDEX, static_cast<int>(next));
            next = lua_tointeger(L, -1);
        }
        lua_pop(L, 1);
        count = taken - free;
    });
    return count;
}

class Laps : public testing::Test {
protected:
    static constexpr int kPatience = 5000;

    /// Map, skill, bag and the transition scene, as the tour plays them.
    void RunLap() {
        world.RunScript("GameMain.PlaySkill()");
        ASSERT_TRUE(StepUntilOnTheMap());
        world.RunScript("GameMain.OpenBag()");
        world.Step(10);
        world.RunScript("require('UI.Bag').Close()");
        world.RunScript("GameMain.Travel()");
        ASSERT_TRUE(StepUntilOnTheMap());
    }

    /// On the simulated clock, which is quicker than the game's pauses in real time.
    bool StepUntilOnTheMap() {
        for (int frame = 0; frame < kPatience; ++frame, world.Step()) {
            if (world.RunScript("return require('UI.Hud').root ~= nil") == "True") return true;
        }
        return false;
    }

    /// Once the loads under way have finished, which may start others, what nobody holds any more is collected, and
    /// the counts have held still for a few rounds of real time.
    Counts Count() {
        // The image sets let go of unused atlases on a clock of their own: the count must not depend on its phase.
        const float interval = std::exchange(Zentho::Asset::ImageSetManager::CHECK_GC_TIME, 0.0f);
        Counts counts, last;
        for (int round = 0, same = 0; round < 100 && same < 3; ++round) {
            last = counts;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Engine::LoadingThread::WaitUntilIdle();
            world.RunScript("Zentho.Lua.AssetProxy.GC(true, true, true)");
            world.Step(5);
            counts = {Engine::Object::LiveCount(), Zentho::Asset::AbstractResourceLoader::LoaderCount(),
                      ReferenceCount(*LuaManager::Instance()->GetMainState())};
            same = counts == last ? same + 1 : 0;
        }
        Zentho::Asset::ImageSetManager::CHECK_GC_TIME = interval;
        return counts;
    }

    BootedWorld world;
};

TEST_F(Laps, TwentyLapsLeaveWhatTheFirstLeft) {
    ASSERT_TRUE(StepUntilOnTheMap());
    RunLap();
    const Counts first = Count();
    for (int lap = 2; lap <= 20 && !HasFatalFailure(); ++lap) RunLap();

    EXPECT_EQ(Count(), first);
    EXPECT_THAT(world.Errors(), testing::IsEmpty());
}

}  // namespace
