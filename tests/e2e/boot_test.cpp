/*
 * Runs the installed program headless with Lua scripts written into its data folder, and judges it
 * by its exit code and the lines it prints. Most tests go through StartWith, which pairs a
 * Main.lua that traces entry points with the test's own GameMain.lua. Others run the package's
 * scripts, or options that must fail. Data written in one run is there for the next run of the
 * same test.
 */
#include <csignal>

#include <gmock/gmock.h>

#include "e2e/installed_client.h"
#include "engine/core/files.h"

using testing::ElementsAre, testing::ElementsAreArray, testing::HasSubstr, testing::Not;

namespace {

/// Every entry point says that it was called, and with what.
constexpr std::string_view kTracingMain = R"lua(
    function trace(name, action)
        return function(...)
            print("call " .. ioo.c(name, "(", table.concat({ioo.c((...)), select(2, ...)}, " "), ")"))
            if action then action() end
        end
    end
    local function traceOnce(event, name, action)
        local function listener() event:Remove(listener) trace(name, action)() end
        event:Add(listener)
    end
    function traceFrame(action)
        traceOnce(FixedUpdateBeat, "FixedUpdateBeat", function()
            traceOnce(UpdateBeat, "UpdateBeat")
            traceOnce(LateUpdateBeat, "LateUpdateBeat", action)
        end)
    end
    Main, OnApplicationQuit = trace "Main", trace "OnApplicationQuit"
    function OnLevelWasLoaded(level)
        trace "OnLevelWasLoaded"(level > 0 and level == Engine.SceneManagement.SceneManager.GetActiveScene().buildIndex)
    end
    AccountSystem, LoginSystem = {Init = trace "AccountSystem.Init"}, {Init = trace "LoginSystem.Init"}
    GameMain = {}
    for _, name in ipairs{"Awake", "Start", "OnSwitchKeyRegister", "OnSwitchValueChange", "OnLevelUnload", "OnDestroy"} do
        GameMain[name] = trace(name)
    end)lua";

class Boot : public InstalledClient {
protected:
    // The game script fills in or replaces entries of the GameMain table that the tracing Main.lua
    // creates. Both files must be in place before the program starts. The answered process belongs
    // to the fixture and is gone after the next start, so the reference must not be kept beyond
    // that.
    Process& StartWith(std::string_view gameMain) {
        WriteScript("Main.lua", kTracingMain);
        WriteScript("GameMain.lua", gameMain);
        return Start({"--scene", "Direct", "--strict"});
    }
};

TEST_F(Boot, ThePackageAloneReachesTheScriptsStart) {
    Process& client = Start({"--scene", "Direct", "--frames", "60", "--strict"});

    EXPECT_EQ(client.Wait(), 0);
    // An empty marker is found at the start of every line, so this yields whole lines. Others may
    // come between those named.
    EXPECT_THAT(client.LinesAfter(""), testing::IsSupersetOf({"Main", "GameMain.Start", "OnApplicationQuit"}));
    EXPECT_THAT(client.Output(), Not(HasSubstr("Warning")));
}

TEST_F(Boot, EveryEntryPointIsCalledInOrder) {
    // The listeners for Update and LateUpdate are added from within FixedUpdate. LateUpdate then
    // loads a scene, and the unload call quits with 7, which gives the run its end and its exit
    // code.
    Process& client = StartWith(R"(
        GameMain.Start = trace("Start", function()
            traceFrame(function() Engine.SceneManagement.SceneManager.LoadScene("Empty") end)
        end)
        GameMain.OnLevelUnload = trace("OnLevelUnload", function() Engine.Application.Quit(7) end))");
    EXPECT_EQ(client.Wait(), 7);

    std::vector<std::string> expected = {
        "Main(False)",
        "Awake()",
        "AccountSystem.Init(http://127.0.0.1:20135/ http://127.0.0.1:50150/api/)",
        "LoginSystem.Init(http://127.0.0.1:20135/ http://127.0.0.1:50109/)",
    };
    const std::pair<std::string, int> kSwitches[] = {
        {"DEBUG_LOG_LEVEL", 5}, {"LOG_TO_DISK", 0},  {"ENABLE_CLIENT_BATTLE", 0}, {"ENABLE_VOICE_TRANSLATE", 0},
        {"TEST_TO_PAY_ID", 0},  {"WEBVIEW_OPEN", 0}, {"FANG_CHEN_MI", 0},         {"SPEED_UP", 1}};
    // Both lines of a switch carry the same key, so it is raised only in the second. The first
    // switch gives "OnSwitchKeyRegister(DEBUG_LOG_LEVEL 0)" and "OnSwitchValueChange(0 5)", the
    // last one ends with "OnSwitchValueChange(7 1)".
    for (int key = 0; const auto& [name, value] : kSwitches) {
        expected.push_back(fmt::format("OnSwitchKeyRegister({} {})", name, key));
        expected.push_back(fmt::format("OnSwitchValueChange({} {})", key++, value));
    }
    expected.insert(expected.end(), {"Start()", "FixedUpdateBeat()", "UpdateBeat()", "LateUpdateBeat()",
                                     "OnLevelWasLoaded(True)", "OnLevelUnload()", "OnApplicationQuit()"});
    // The match is exact. OnDestroy is traced too but not listed, so a call to it would fail the
    // test.
    EXPECT_THAT(client.LinesAfter("call "), ElementsAreArray(expected));
}

TEST_F(Boot, ASignalRunsTheShutdownAndKeepsWhatItSaves) {
    // The order of the signals matters to the script's count: the run ended by SIGINT saves 1, and
    // the run for SIGTERM must read it back.
    for (const int signal : {SIGINT, SIGTERM}) {
        Process& client = StartWith(R"(
            local Prefs = Zentho.Lua.PlayerPrefsProxy
            function GameMain.Start() print("earlier runs: " .. Prefs.GetInt("runs", 0)) end
            function OnApplicationQuit() Prefs.SetInt("runs", Prefs.GetInt("runs", 0) + 1) end)");
        // Signals only after the script has started, so that its OnApplicationQuit is in place.
        ASSERT_TRUE(client.WaitFor(signal == SIGINT ? "earlier runs: 0" : "earlier runs: 1"));
        client.Signal(signal);
        EXPECT_EQ(client.Wait(), 0);
    }
}

TEST_F(Boot, AScriptErrorIsReportedWithItsTracebackAndTheNextFrameRuns) {
    Process& client = StartWith(R"(
        function GameMain.Start()
            UpdateBeat:Add(function() print("next frame") Engine.Application.Quit() end)
            ioo.manager.transform.position = "north"
        end)");

    // A wait goes on from where the last one matched, so the three texts must come in this order.
    EXPECT_TRUE(client.WaitFor("GameMain.lua:4: Engine.Transform.position: expected Vector3, got string"));
    EXPECT_TRUE(client.WaitFor("stack traceback"));
    EXPECT_TRUE(client.WaitFor("next frame"));
    // Quit is given no code, yet the run answers 1 after the error.
    EXPECT_EQ(client.Wait(), 1);
}

TEST_F(Boot, AScriptMayDestroyItsOwnHost) {
    Process& client = StartWith(R"(
        function GameMain.Start()
            Engine.Object.DestroyImmediate(Zentho.Initializer.Instance.gameObject)
            Engine.Application.Quit(3)
        end)");

    EXPECT_EQ(client.Wait(), 3);
    // The marker ends in the middle of the name, so a single element shows that the quit call came
    // exactly once, even with its host destroyed.
    EXPECT_THAT(client.LinesAfter("call OnApp"), ElementsAre("licationQuit()"));
}

TEST_F(Boot, FramesAndASimulatedClockBoundARun) {
    // 500 frames of 10 seconds are 5000 simulated seconds. If they passed in real time, Wait would
    // run out of patience after 120 seconds, kill the program and answer -9.
    EXPECT_EQ(Start({"--scene", "Direct", "--strict", "--fixed-dt", "10", "--frames", "500"}).Wait(), 0);
}

TEST_F(Boot, ARunWhoseFramesEndBeforeTheScriptsStartSaysSo) {
    // Reaching the frame limit is a success elsewhere, as with 60 frames above. Here it comes too
    // early and must give 1.
    for (const char* scene : {"Empty", "Direct"}) {
        Process& client = Start({"--scene", scene, "--strict", "--fixed-dt", "0.02", "--frames", "2"});
        EXPECT_EQ(client.Wait(), 1) << scene;
        EXPECT_THAT(client.Output(), HasSubstr("The run ended after its 2 frames, before the game's scripts started"));
    }
}

TEST_F(Boot, ASimulatedRunReachesTheGamesStartAtTheSameFrameEveryTime) {
    // The sample's own game script, which says when it starts.
    WriteScript("GameMain.lua",
                std::string(Engine::AsText(Engine::ReadWholeFile(SourceFolder() / "content/Data/Lua/GameMain.lua"))) +
                    R"(
        local start = GameMain.Start
        function GameMain.Start(...) print("started at " .. Engine.Time.frameCount) return start(...) end)");
    std::vector<std::vector<std::string>> seen;
    for (int run = 0; run < 5; ++run) {
        Process& client = Start({"--scene", "Direct", "--strict", "--fixed-dt", "0.02", "--frames", "200"});
        EXPECT_EQ(client.Wait(), 0);
        seen.push_back(client.LinesAfter("started at "));
    }
    // Without this check, five runs that never started the script would count as equal.
    ASSERT_EQ(seen.front().size(), 1u);
    EXPECT_THAT(seen, testing::Each(ElementsAreArray(seen.front())));
}

TEST_F(Boot, WhatCannotStartSaysWhy) {
    const auto expectFailure = [&](std::vector<std::string> options, int exitCode, const char* reason) {
        Process& client = Start(std::move(options));
        EXPECT_EQ(client.Wait(), exitCode) << reason;
        EXPECT_THAT(client.Output(), HasSubstr(reason));
    };
    // An option that cannot be read gives 2; what fails after the options are read gives 1.
    expectFailure({"--size", "wide"}, 2, "--size");
    expectFailure({"--scene", "Nowhere"}, 1, "no built-in scene Nowhere");
    package = data / "nothing";
    // Start reads `package` anew at each call, so the changed path takes effect here.
    expectFailure({}, 1, "no app package");
}

}  // namespace
