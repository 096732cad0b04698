/*
 * Runs short Lua chunks in a booted world and compares their results, which RunScript returns as
 * one text joined by spaces, with nil as "nil" and booleans as "True" or "False". Globals set by
 * one chunk remain for the next ones in the same world, and many checks build on that. Other tests
 * feed the C++ side first, by dispatching a message or filling the static fields of the update,
 * and then look at it from a script. The path helpers are tested directly, without a world.
 */
#include <gmock/gmock.h>

#include "app/booted_world.h"
#include "script_host/net_proxy.h"
#include "script_host/script_path_util.h"
#include "update/update_manager.h"

namespace {

TEST(Proxies, AnswerScripts) {
    BootedWorld world;
    world.folder.Write("files/Data/Config/table.bytes", "abc");
    // These names are globals on purpose, because every case below is a chunk of its own and could
    // not see locals. Left and Right are both children of Top, which the Child, Peer and
    // ClearChild cases need.
    world.RunScript(R"(
        Assets, Prefs, Util = Zentho.Lua.AssetProxy, Zentho.Lua.PlayerPrefsProxy, Scripting.Util
        top, left, right = Engine.GameObject.New("Top"), Engine.GameObject.New("Left"), Engine.GameObject.New("Right")
        left.transform.parent, right.transform.parent = top.transform, top.transform
        file = Engine.Application.persistentDataPath .. "/Data/Config/table.bytes")");

    // The order matters: prefab 'a' is added in one case and removed in the next, and the children
    // of top are cleared last. Int takes halves to the even neighbour, 2.5 to 2 and 3.5 to 4, and
    // refuses 2^31, one more than a 32-bit int holds. The Long case is 2^53 + 1, which a double
    // cannot represent, so it is passed as text. Float keeps two decimals, which makes 0.125 equal
    // to 0.12. Random(3, 4) can only be 3 because the upper bound of whole numbers is excluded.
    const std::pair<std::string, std::string> kCases[] = {
        {"return Assets.LoadData('Config', 'table'), #Assets.LoadData('Config', 'missing', '.csv')", "abc 0"},
        {"return Assets.LoadDataString('Config', 'missing', nil)", "nil"},
        {"local picture = Engine.Texture.New(1, 1) Assets.UnLoadObject(picture, false) local kept = "
         "picture.isDestroyed "
         "Assets.UnLoadObject(picture, true) Assets.UnLoadObject(picture, true) "
         "return kept, Assets.IsObjectDestroyed(picture), Assets.IsObjectDestroyed(nil)",
         "False True True"},
        {"Prefs.SetInt('n', 4) return Prefs.GetInt('n', 0), Prefs.GetString('none', 'fallback')", "4 fallback"},
        {"return Util.Int(2.5), Util.Int(3.5), Util.Int('-12'), Util.Long('9007199254740993')",
         "2 4 -12 9007199254740993"},
        {"return Util.Float(0.125) == Util.Float('0.12'), (pcall(Util.Int, '1.5')), (pcall(Util.Int, 2^31))",
         "True False False"},
        {"return Util.Random(3, 4), Util.Random(0.5, 0.5), Util.Uid('a_b_7'), Util.Uid('plain')", "3 0.5 7 plain"},
        {"return Util.Child(top, 'Left') == left, Util.Peer(left.transform, 'Right') == right, Util.Peer(top, 'x')",
         "True True nil"},
        {"return Util.md5('abc'), Util.md5file(file) == Util.md5(Util.GetFileText(file))",
         "900150983cd24fb0d6963f7d28e17f72 True"},
        {"return select(2, pcall(Util.md5file, file .. '?')):find('md5file() fail, error:', 1, true) ~= nil", "True"},
        {"return ioo.f('{1}: {0:D3}', 7, top.name), ioo.c(1.5, nil, 'x', Engine.Vector2.up)", "Top: 007 1.5x(0, 1)"},
        {"return ioo.gameMain.gameObject == ioo.manager, ioo.LoadPrefab('None'), ioo.LoadPrefab('None')",
         "True nil nil"},
        {"ioo.AddPrefab('a', top) return ioo.LoadPrefab('a') == top, (pcall(ioo.AddPrefab, 'a', left))", "True False"},
        {"ioo.RemovePrefab('a') Util.ClearChild(top.transform) return ioo.GetPrefab('a')", "nil"},
    };
    for (const auto& [code, results] : kCases) EXPECT_EQ(world.RunScript(code), results) << code;

    // The children cleared by the last case are counted after a step, so the check does not depend
    // on whether they go at once or at the end of the frame.
    world.Step();
    EXPECT_EQ(world.RunScript("return top.transform.childCount"), "0");
}

TEST(Proxies, GameMessagesReachTheScriptsHandler) {
    BootedWorld world;
    // No script has set a handler yet, and the message must pass without failing. The handler
    // present by default can be read and called from Lua too.
    Zentho::Lua::NetProxy::Dispatch(1, {});
    EXPECT_EQ(world.RunScript("local first = Zentho.Lua.NetProxy.onDispatch first(2, 'x') return first ~= nil"),
              "True");
    world.RunScript("Zentho.Lua.NetProxy.onDispatch = function(...) got = {...} end");
    // 65535 is the largest unsigned 16-bit number and must not turn up as -1. The zero byte in the
    // middle checks that the payload is passed with its length and is not cut after the "a".
    Zentho::Lua::NetProxy::Dispatch(65535, {'a', 0, 'b'});

    EXPECT_EQ(world.RunScript(R"(return got[1], got[2] == "a\0b")"), "65535 True");
}

TEST(Proxies, ShowWhatTheUpdateHasRead) {
    using namespace Zentho::Asset::Update;
    BootedWorld world;
    // The brackets make an empty version name visible in the joined text. The `and` chains give
    // nil while an object is absent, where indexing it directly would raise an error.
    const auto read = [&] {
        return world.RunScript(R"(
            local config = Zentho.Lua.ConfigProxy
            return "[" .. config.ResVersionName .. "]", config.IsTiShen, config.serverInfo and config.serverInfo.login_url,
                config.buildConfig and config.buildConfig.build_no)");
    };
    // The texts are collected first and compared at the end, after the static fields have been put
    // back. Those fields outlive the world, so values left in them would reach later tests.
    const auto nothingRead = read();

    UpdateManager::RemoteVersion = std::make_shared<CommonDefine::VersionInfo>("1.20.3");
    UpdateManager::IsTishen = true;
    UpdateManager::ServerInfo = std::make_shared<CommonDefine::ServerConfigInfo>();
    UpdateManager::ServerInfo->login_url = "http://127.0.0.1:1/";
    CommonDefine::BuildConfigInfo = std::make_shared<CommonDefine::BuildConfig>();
    CommonDefine::BuildConfigInfo->build_no = "42";
    const auto allRead = read();
    // A null version reads as an empty name and leaves the other values as they were.
    UpdateManager::RemoteVersion = nullptr;
    const auto whileFetching = read();
    UpdateManager::RemoteVersion = std::make_shared<CommonDefine::VersionInfo>();
    UpdateManager::IsTishen = false;
    UpdateManager::ServerInfo = nullptr;
    CommonDefine::BuildConfigInfo = nullptr;

    EXPECT_EQ(nothingRead, "[] False nil nil");
    EXPECT_EQ(allRead, "[1.20.3] True http://127.0.0.1:1/ 42");
    EXPECT_EQ(whileFetching, "[] True http://127.0.0.1:1/ 42");
    // The proxy is read-only for scripts: the assignment raises an error, which pcall turns into
    // False.
    EXPECT_EQ(world.RunScript("return (pcall(function() Zentho.Lua.ConfigProxy.IsTiShen = true end))"), "False");
}

TEST(ScriptPathUtil, TakesPathsApart) {
    EXPECT_EQ(ScriptPathUtil::GetResourceID("a/b", "c"), "a/b::c");
    // Only the last extension is removed here, so "a/b.c.d" keeps its ".c". GetPathName below cuts
    // at the first dot instead, and "c.d.e" becomes "c".
    EXPECT_EQ(ScriptPathUtil::GenResourcePath("a/b.c.d"), "a/b.c");
    EXPECT_EQ(ScriptPathUtil::GenResourcePath("a/b"), "a/b");
    EXPECT_EQ(ScriptPathUtil::GetPathName("a/b/c.d.e"), "c");
}

}  // namespace

TEST(Proxies, TableTextsFollowTheNamedCulture) {
    BootedWorld world;
    // Each placeholder shows a different effect of the culture. The slash in the date pattern
    // stands for the culture's own separator, N2 groups thousands and keeps two decimals, f1 does
    // not group, and the vector uses the decimal sign inside its brackets. The nil argument prints
    // as nothing between the square brackets.
    world.RunScript(R"(
        Locale = Zentho.Locale
        Locale.UTF8Dictionary.SetFromBytes("lang_en", "when = {0:yyyy/MM/dd} {1} {2:N2} {3:f1} [{4}]")
        function Shown()
            return Locale.UTF8Dictionary.Format("when", Runtime.DateTime.New(2026, 12, 29), Engine.Vector3.New(1.5, 2, 3),
                1234.5, 1234.5, nil)
        end)");

    EXPECT_EQ(world.RunScript("return Shown()"), "2026/12/29 (1.5, 2, 3) 1,234.50 1234.5 []");
    world.RunScript("Locale.Localization.SetDefaultCulture('de-DE')");
    EXPECT_EQ(world.RunScript("return Shown()"), "2026.12.29 (1,5, 2, 3) 1.234,50 1234,5 []");
    // An unknown culture raises an error in the script and leaves the previous one in force, so
    // the German text appears again.
    EXPECT_EQ(world.RunScript("return (pcall(Locale.Localization.SetDefaultCulture, 'xx-YY')), Shown()"),
              "False 2026.12.29 (1,5, 2, 3) 1.234,50 1234,5 []");
    EXPECT_THAT(world.Errors(), testing::ElementsAre(testing::StartsWith(
                                    "CreateSpecificCulture===修改语言文化错误====Culture is not supported")));
}

TEST(Proxies, ScriptsCannotDestroyWhatBelongsToATemplate) {
    BootedWorld world;
    // Load returns the loaded template itself, not a copy. Each of the three attempts to remove it
    // or a part of it must be refused with one error, which accounts for the three errors counted
    // below. The copy is made last, from a template that has to be whole still.
    world.RunScript(R"(
        local Object, Assets = Engine.Object, Zentho.Lua.AssetProxy
        boot = Engine.Resources.Load("Initializer")
        Object.DestroyImmediate(boot.transform)
        Assets.UnLoadObject(boot, true)
        Assets.UnLoadObject(boot, false)
        copy = Engine.Object.Instantiate(boot))");
    // A destruction put off to the end of the frame would have happened after this step.
    world.Step();

    EXPECT_EQ(world.RunScript("return boot.isDestroyed, Engine.Resources.Load('Initializer').transform ~= nil"),
              "False True");
    EXPECT_THAT(world.Errors(),
                testing::AllOf(testing::SizeIs(3), testing::Each(testing::HasSubstr("belongs to loaded content"))));
    // An instance belongs to the scene and not to the content, so it can be destroyed and the
    // number of errors stays at three.
    world.RunScript("Engine.Object.DestroyImmediate(copy)");
    EXPECT_EQ(world.RunScript("return copy.isDestroyed"), "True");
    EXPECT_THAT(world.Errors(), testing::SizeIs(3));
}
