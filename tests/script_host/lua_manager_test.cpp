/*
 * Drives the Lua host through a whole booted world: a test hands over the text of Main.lua, the
 * world boots with it, and the test then calls into the scripts, loads a scene, attaches tools or
 * tears the host down. What happened is read from two sides, the values that scripts return and
 * the lines they leave in the log, so several tests clear the log after booting to see only their
 * own lines.
 */
#include <gmock/gmock.h>

#include "app/booted_world.h"
#include "script_host/base_lua.h"
#include "script_host/emmy_debugger.h"

using namespace Engine;
using testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::Not;

namespace {

struct LuaHost : testing::Test {
    void BootWith(std::string_view main) {
        world.WriteScript("Main.lua", main);
        world.Boot();
    }
    void LoadAScene() {
        SceneManager::LoadScene("Empty");
        world.Step();
    }

    // Passing false leaves the start to BootWith, since Main.lua has to be written before Boot
    // runs.
    BootedWorld world{false};
};

TEST_F(LuaHost, CallsFunctionsByDottedName) {
    BootWith("Shop = {Split = function(name, count) return name .. '!', count / 2 end, price = 3}");
    const Ref<LuaManager> host = LuaManager::Instance();
    world.ClearLog();

    // 9 / 2 comes back as 4.5, so a number keeps its fraction on the way out of Lua.
    const auto results = host->Call("Shop.Split", "gem", 9);
    ASSERT_TRUE(results && results->size() == 2);
    EXPECT_EQ(FromValue<std::string>(results->front()), "gem!");
    EXPECT_EQ(FromValue<double>(results->back()), 4.5);

    // The right side of || runs only because the first call yields nothing. Two warnings in this
    // order therefore show that both calls were made and both came back empty.
    EXPECT_FALSE(host->Call("Shop.price") || host->Call("No.Such.Function"));
    EXPECT_THAT(world.Warnings(), ElementsAre(HasSubstr("Shop.price"), HasSubstr("No.Such.Function")));
    // Without arguments `name` is nil, and joining nil to a string raises a Lua error. A function
    // that fails throws, while a name that is no function only warns.
    EXPECT_THROW(host->Call("Shop.Split"), Scripting::ScriptError);
}

TEST_F(LuaHost, OpensItsModulesAndLoadsOthersFromTheContent) {
    world.WriteScript("ui/login.lua", "return 'login'");
    world.WriteScript("scripting/profiler.lua", "return 'replaced'");
    BootWith("");

    // 'UI.Login' finds ui/login.lua, so dots become folders and case does not matter. The second
    // result shows that a script in the content is used for the name scripting.profiler.
    EXPECT_EQ(world.RunScript("return require 'UI.Login', require 'scripting.profiler'"), "login replaced");
    // The parentheses around pcall cut its results to the first, the success flag. Here
    // socket.core cannot be required; the debugger test below gets it after OpenZbsDebugger.
    EXPECT_EQ(world.RunScript(R"(
        for name in ("pb struct lpeg bit protobuf_c fixmath fix_rander crypt mime.core cjson cjson.safe"):gmatch "%S+" do
            assert(package.loaded[name], name)
        end
        return (pcall(require, "socket.core")))"),
              "False");
}

TEST_F(LuaHost, AFailingMainLeavesAHostThatHearsOfNoScene) {
    // The scene handler is defined before Main fails, so its silence comes from the failed start
    // and not from a missing function.
    BootWith("function OnLevelWasLoaded() print('heard') end function Main() error('no start') end");
    LoadAScene();

    EXPECT_TRUE(LuaManager::Instance());
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("no start")));
    EXPECT_THAT(world.Infos(), Not(Contains("heard")));
}

TEST_F(LuaHost, EndsOnceEvenIfTheScriptFailsOrEndsItAgain) {
    // The handler destroys its own host while that host is already ending, then fails. Exactly one
    // "quit" below proves that the nested destruction does not run the handler again.
    BootWith(R"(
        function OnApplicationQuit()
            print("quit")
            Engine.Object.DestroyImmediate(Zentho.Initializer.Instance.gameObject)
            error("while quitting")
        end)");
    // Held weakly, because a shared pointer here would keep the state alive and expired() could
    // not become true.
    const std::weak_ptr<Scripting::State> state = LuaManager::Instance()->GetMainState();
    world.ClearLog();
    DestroyImmediate(LuaManager::Instance());
    LoadAScene();

    EXPECT_TRUE(state.expired() && !LuaManager::Instance());
    EXPECT_THAT(world.Lines(), ElementsAre("quit", HasSubstr("while quitting")));
}

TEST_F(LuaHost, SupportsAProfilerAndDebuggers) {
    // The stub records its arguments before it raises, so `started` can be checked although the
    // error is ignored.
    BootWith("function EmmyDebuggerStart(...) started = table.concat({...}, ' ') error('ignored') end");
    const Ref<LuaManager> host = LuaManager::Instance();
    host->AttachProfiler();
    world.Step();
    EXPECT_EQ(world.RunScript("return LuaProfiler.GetRecords().UpdateBeat > 0"), "True");
    host->DetachProfiler();
    world.Step();
    EXPECT_EQ(world.RunScript("return next(LuaProfiler.GetRecords())"), "nil");

    std::make_shared<EmmyDebugger>()->Open(*host->GetMainState());
    EXPECT_THAT(world.RunScript("return started"), HasSubstr("localhost:9966 /"));

    host->OpenZbsDebugger();
    EXPECT_THAT(world.Warnings(), Contains(HasSubstr("LuaConst.zbsDir not right")));
    LuaConst::zbsDir = world.folder / "cache";
    // The apostrophe would end a single-quoted Lua string, so this checks that the address arrives
    // unchanged.
    host->OpenZbsDebugger("it's me");
    EXPECT_EQ(world.RunScript("return DebugServerIp, type(debug.sethook), type(require 'socket.core')"),
              "it's me function table");
}

class Scripted final : public Zentho::Lua::BaseLua {
    std::shared_ptr<Scripting::State> luaState() const override { return LuaManager::Instance()->GetMainState(); }
};

TEST_F(LuaHost, AnObjectRunsTheScriptOfItsName) {
    world.WriteScript("Login.lua", R"(
        Login = {Awake = function() print("awake") end, Start = function() print("start") end}
        function Login.OnDestroy() print("destroy") error("ignored") end)");
    BootWith("");
    world.ClearLog();

    // The "(Clone)" suffix is dropped to find Login.lua. Start still runs although Destroy comes
    // before the first step, and the error raised in OnDestroy adds no line to the log.
    Destroy(world.NewObject("Login(Clone)")->AddComponent<Scripted>());
    world.Step();
    EXPECT_THAT(world.Lines(), ElementsAre("awake", "start", "destroy"));

    world.NewObject("Missing")->AddComponent<Scripted>();
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("cannot open Missing.lua")));
}

}  // namespace
