/*
 * Runs scripts over the frames of a test world and checks what happens when: frame events,
 * coroutines, file loading and the release of references, with one test for the value types.
 * Scripts append words to a global table `trail`, the test advances the world with Step or Run,
 * and then compares the trail and the logged errors. The amount of time advanced is therefore part
 * of what a test states. Errors raised inside frame events and coroutines arrive in
 * world.Errors(), while those of a direct call are thrown.
 */
#include <gmock/gmock.h>

#include "lua/file_loader.h"
#include "lua/lua_script.h"

using namespace Engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

namespace {

struct Script : testing::Test {
    // Needs a script to have set `trail` to a table first; table.concat raises an error on nil,
    // and Eval passes it on.
    std::string Trail() { return lua.Eval<std::string>("table.concat(trail, ' ')"); }

    TestWorld world;
    LuaScript lua;
};

TEST_F(Script, FrameEventsRunInOrderPastAFailingListener) {
    // In the first update `once.Run` removes itself and `skipped`, then fails. `skipped` stands
    // behind it in the same list and must already stay silent in this frame, while `update` still
    // runs. Having removed itself, the failing listener leaves one error over two frames. The late
    // event passes no time, so its word has no number.
    lua.Run(R"(
        trail = {}
        local function note(what) return function(time) table.insert(trail, what .. (time and ("%.2f"):format(time) or "")) end end
        local skipped, once = note("skipped"), {}
        function once:Run() UpdateBeat:Remove(once.Run, self) UpdateBeat:Remove(skipped) error("broken") end
        LateUpdateBeat:Add(note("late"))
        UpdateBeat:Add(once.Run, once)
        UpdateBeat:Add(skipped)
        UpdateBeat:Add(note("update"))
        FixedUpdateBeat:Add(note("fixed")))");
    world.Step(2);

    EXPECT_EQ(Trail(), "fixed0.02 update0.02 late fixed0.02 update0.02 late");
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("test:5: broken")));
}

// Two frames give a single error and the UpdateBeat listener does not run either, although its own
// table is intact: one missing table halts the whole set after one report.
TEST_F(Script, AMissingEventTableStopsAllFrameEvents) {
    lua.Run("trail = {} UpdateBeat:Add(function() trail[1] = 'raised' end) LateUpdateBeat = nil");
    world.Step(2);

    EXPECT_EQ(Trail(), "");
    EXPECT_THAT(world.Errors(), ElementsAre("Lua table LateUpdateBeat not exists"));
}

TEST_F(Script, CoroutinesWaitForFramesTimeRequestsAndEachOther) {
    const auto request = std::make_shared<AsyncOperation>();
    lua.Set("request", request);
    // A coroutine runs at once up to its first wait, so "start" is there before any frame. The
    // third one is stopped while it waits and must leave no trace.
    lua.Run(R"(
        trail = {}
        local worker = StartCoroutine(function(first)
            table.insert(trail, first) WaitForFrame()
            table.insert(trail, "frame") WaitForSeconds(1)
            table.insert(trail, "second") WaitFor(request)
        end, "start")
        StartCoroutine(function() WaitFor(worker) table.insert(trail, "done") error("late") end)
        StopCoroutine(StartCoroutine(function() WaitForFrame() table.insert(trail, "stopped") end)))");
    EXPECT_EQ(Trail(), "start");
    // 0.9 s covers the frame wait but not the full second that starts after it; the next run
    // passes that mark, and the worker then hangs on the request until C++ completes it.
    world.Run(0.9s);
    EXPECT_EQ(Trail(), "start frame");
    world.Run(1s);
    EXPECT_EQ(Trail(), "start frame second");
    request->Complete();
    // Completing the request lets the worker finish, which in turn frees the coroutine waiting for
    // it; both have happened after two frames.
    world.Step(2);

    EXPECT_EQ(Trail(), "start frame second done");
    EXPECT_THAT(world.Errors(), ElementsAre(HasSubstr("test:8: late")));
    EXPECT_THAT(lua.ErrorOf("WaitForFrame()"), HasSubstr("needs a coroutine"));

    // Wrong arguments fail inside the coroutines, so this Run does not throw and the messages are
    // found in the world's log. The string "1" is not taken as a number.
    lua.Run(R"(
        StartCoroutine(function() WaitFor(Engine.GameObject.New()) end)
        StartCoroutine(function() WaitForSeconds("1") end))");
    EXPECT_THAT(world.Errors(), testing::Contains(HasSubstr("test:2: WaitFor: expected a request, an operation, a "
                                                            "coroutine or a routine, got Engine.GameObject")));
    EXPECT_THAT(world.Errors(), testing::Contains(HasSubstr("test:3: WaitForSeconds: expected a number, got string")));
}

TEST_F(Script, ValueTypesAgreeWithTheEngine) {
    lua.Run("V, Q = Engine.Vector3, Engine.Quaternion a, b = Q.Euler(10, 20, 30), Q.AngleAxis(70, V.right)");
    // The expected vector comes from the engine's own functions, so this compares two
    // implementations; the tolerance allows for rounding.
    const Vector3 expected = Euler({10, 20, 30}) * AngleAxis(70, kRight) * Vector3(1, 2, 3);
    EXPECT_LT(glm::distance(lua.Eval<Vector3>("a * b * V(1, 2, 3)"), expected), 1e-5);

    // Edge cases of the value types: Lerp limits its factor 7 to 1, normalizing a zero vector
    // gives zero and not a division by zero, and reading `V.zero` twice gives two separate values.
    // A rectangle contains its own lower corner.
    for (const char* truth : {
             "-V.one + 2 * V.up - V.right / 2 == V.New(-1.5, 1, -1)",
             "V.New(0, 3, 4).normalized == V.New(0, 0.6, 0.8) and V.zero.normalized == V.zero",
             "V.Lerp(V.zero, V.one, 7) == V.one and V.MoveTowards(V.zero, V.up * 9, 2) == V.up * 2",
             "not rawequal(V.zero, V.zero) and tostring(V.New(1, 2.5)) == '(1, 2.5, 0)'",
             "Engine.Color.Parse('#ff0000') == Engine.Color.red and Engine.Color.clear.a == 0",
             "Engine.Rect.New(1, 1, 2, 2):Contains(Engine.Vector2.one) and Engine.Rect(1, 1, 2, 4).center.y == 3",
             "Engine.Bounds.New(V.one, V.one * 4).min == -V.one",
         }) {
        EXPECT_TRUE(lua.Eval<bool>(truth)) << truth;
    }
}

TEST_F(Script, FilesComeFromTheLoaderAndThenFromTheSearchPath) {
    // Nothing passes `loader` to the state: that it exists is enough for file requests to reach
    // it, as `asked` shows. Names it does not serve itself go to the base class, which finds
    // Disk.lua in the added search path.
    struct Loader : Scripting::FileLoader {
        std::vector<std::string> asked;
        std::optional<Bytes> ReadFile(const std::string& fileName) override {
            asked.push_back(fileName);
            return fileName == "ui/login.lua" ? ToBytes("print('login', ...)") : FileLoader::ReadFile(fileName);
        }
    } loader;
    world.folder.Write("scripts/Disk.lua", "return 1, 2");
    world.folder.Write("scripts/broken.lua", "return (");
    lua.state->AddSearchPath(world.folder / "scripts");

    // Both names lead to "ui/login.lua": dots become slashes, capitals become small, and an ending
    // already given is not doubled. The file still runs twice, once under each name as written,
    // and receives that name as its argument.
    lua.Run("require 'UI.Login' require 'ui.login.lua'");
    EXPECT_EQ(lua.state->DoFile("Disk.lua").size(), 2u);

    // Checked before the failing requests below, which would add their names to the list.
    EXPECT_THAT(loader.asked, ElementsAre("ui/login.lua", "ui/login.lua", "Disk.lua"));
    EXPECT_THAT(world.Infos(), ElementsAre("login\tUI.Login", "login\tui.login.lua"));
    EXPECT_THAT(lua.ErrorOf("dofile 'Nowhere.lua'"), HasSubstr("cannot open Nowhere.lua"));
    EXPECT_THAT(lua.ErrorOf("require 'Nowhere'"), HasSubstr("no file 'nowhere.lua'"));
    EXPECT_THAT(lua.ErrorOf("require 'broken'"), HasSubstr("broken.lua:1:"));
}

// `seen` refers to its entry weakly, so it shows whether the table is alive without keeping it so.
// The C++ handle holds the table after the script drops `kept`; resetting the handle does not free
// it at once, and it must last until a frame has passed.
TEST_F(Script, ADroppedReferenceIsReleasedAfterTheNextUpdate) {
    lua.Run("seen = setmetatable({}, {__mode = 'v'}) kept = {} seen[1] = kept");
    auto table = lua.state->GetTable("kept");
    lua.Run("kept = nil collectgarbage() assert(seen[1])");
    table.reset();
    lua.Run("collectgarbage() assert(seen[1])");
    world.Step();
    lua.Run("collectgarbage() assert(not seen[1])");
}

}  // namespace
