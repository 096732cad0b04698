/*
 * Boots the game shell in a test world and checks the order of start-up, the singletons it makes
 * and the links between native code and scripts. A world built with false leaves the boot to the
 * test, which lets it set static configuration or drive the initializer first; otherwise the boot
 * is done when the constructor returns. Much of the checking goes through the log and through
 * script snippets whose results come back as text. The final test calls the framework adapter
 * directly, from loading and pooling to work handed over from another thread.
 */
#include <thread>

#include <gmock/gmock.h>

#include "app/booted_world.h"
#include "assets/asset_file_loader.h"
#include "assets/asset_manager.h"
#include "engine/core/content_guard.h"
#include "engine/scene/frame_loop.h"
#include "foundation/framework_proxy.h"
#include "foundation/game_clock.h"
#include "foundation/http_helper.h"
#include "maps/map2d_camera.h"
#include "network/network_manager.h"
#include "platform/sdk_system.h"
#include "shell/initializer.h"
#include "shell/switch_on_off_elements.h"
#include "update/update_manager.h"

using namespace Engine;
using namespace Zentho;
using testing::ElementsAre, testing::IsEmpty;

namespace {

TEST(Initializer, RunsTheFirstContinuationOnceTheSdkHasAnsweredAndLaterOnesAtOnce) {
    std::vector<std::string> calls;
    BootedWorld world(false);
    const Ref<Initializer> boot = Initializer::Instance();
    EXPECT_EQ(boot->name(), "Initializer");

    // The continuation records whether the game clock exists when it runs, so running it before
    // the framework is set up would show as "too early".
    boot->Initialize([&] { calls.push_back(Base::GameClock::instance() ? "first" : "too early"); }, true);
    const auto adapter = Base::FrameworkProxy::Adapter();
    boot->Initialize([&] { calls.push_back("second"); }, false);
    // Several frames pass without an answer from the SDK, and the first continuation must keep
    // waiting through them.
    world.Step(5);
    SDK::SDKSystem::callback()->initCallBack("{}");

    // The second call was made later but ran first: only the first continuation waits for the SDK.
    EXPECT_THAT(calls, ElementsAre("second", "first"));
    EXPECT_FALSE(Zentho::Asset::AssetManager::ForceBundle);
    // The second Initialize must not replace the adapter or the initializer made by the first.
    EXPECT_TRUE(adapter && adapter == Base::FrameworkProxy::Adapter() && boot == Initializer::Instance());
}

TEST(Initializer, TheGameSceneFinishesABootThatALauncherBegan) {
    BootedWorld world(false);
    const Ref<Initializer> boot = Initializer::Instance();
    // The capture is by value, so the continuation keeps its own handle to the initializer until
    // it is called.
    boot->Initialize([=] { boot->StartCoroutine(boot->StartGame()); }, true);
    // Waits until the launcher's part of the boot has made the script manager, so the scene is
    // loaded into a game already started.
    ASSERT_TRUE(world.RunUntil([] { return bool(LuaManager::Instance()); }));

    Zentho::Asset::AssetManager::LoadScene("scene/scenes/Game");
    ASSERT_TRUE(world.RunUntil([&] { return std::ranges::count(world.Infos(), "GameMain.Start") == 1; }, 10s));
    // The scene must pick up the running boot: one script manager and one GameMain.Start in the
    // log, not two.
    EXPECT_EQ(boot->GetComponents<LuaManager>().size(), 1u);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST(Initializer, ReleasesTheSplashAndPlaysItAgain) {
    BootedWorld world;
    const auto player = Initializer::Instance()->GetComponentInChildren<VideoPlayer>();
    world.RunScript("Zentho.Initializer.Instance:StartVideo()");
    const Ref<VideoClip> first = player->clip();
    ASSERT_TRUE(first);

    world.RunScript("Zentho.Initializer.ReleaseVideo()");
    // Releasing destroys the clip itself as well as clearing it from the player, so the old handle
    // is empty too.
    EXPECT_FALSE(first || player->clip());

    world.RunScript("Zentho.Initializer.Instance:StartVideo()");
    // Playing again needs a new clip, since the first was destroyed, but it reuses the one
    // existing player.
    EXPECT_TRUE(player->clip() && !player->clip()->IsDestroyed());
    EXPECT_EQ(Initializer::Instance()->GetComponentsInChildren<VideoPlayer>().size(), 1u);
}

TEST(Initializer, MakesTheSingletonsInTheirOrderUnderOneRoot) {
    BootedWorld world;
    const Ref<GameObject> root = GameObject::Find("SingletonRoot");
    ASSERT_TRUE(root);
    std::vector<std::string> names;
    for (const Ref<Transform>& child : root->transform()->GetChildren()) {
        names.push_back(child->gameObject()->name());
        // The name is added to the list first, so that a failure in these checks can say which
        // child it concerns.
        EXPECT_EQ(child->localPosition(), Vector3()) << names.back();
        EXPECT_EQ(child->localRotation(), Quaternion()) << names.back();
        EXPECT_EQ(child->localScale(), Vector3(1, 1, 1)) << names.back();
    }
    // ElementsAre also fixes the order, so creating the singletons in another order fails here
    // even if all of them exist.
    EXPECT_THAT(names, ElementsAre("VeskEngine", "AssetManager", "ObjectPoolManager", "DownloadManager",
                                   "UpdateManager", "DownloadLauncher", "SDKSystem"));
    EXPECT_FALSE(root->transform()->parent());
    // The log may hold other lines and these may come in any order. The counts add up to nine
    // while the root has seven children, so not every singleton has an object under it.
    EXPECT_THAT(world.Infos(), testing::IsSupersetOf({"Initialize 2 singletons in Zentho.Framework.Base",
                                                      "Initialize 4 singletons in Zentho.Framework.Asset",
                                                      "Initialize 3 singletons in Zentho.Game",
                                                      "Initialize 0 singletons in Zentho.Game"}));
}

TEST(Initializer, CarriesItsHttpHelperAndPlaysTheSplashAsItIsToBeShown) {
    BootedWorld world;
    const Ref<Initializer> boot = Initializer::Instance();
    EXPECT_EQ(boot->GetComponents<HttpHelper>().size(), 1u);
    const auto player = boot->GetComponentInChildren<VideoPlayer>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->gameObject()->name(), "cg_camera");
    EXPECT_FALSE(player->playOnAwake);
    EXPECT_EQ(player->renderMode, VideoRenderMode::CameraNearPlane);
    EXPECT_EQ(player->targetCameraAlpha, 1);
    EXPECT_EQ(player->source, VideoSource::VideoClip);
    EXPECT_EQ(player->aspectRatio, VideoAspectRatio::FitVertically);
    EXPECT_TRUE(player->isLooping);
    EXPECT_TRUE(player->clip());
}

TEST(GameMain, QuittingMarksTheConnectionClosed) {
    using Zentho::Network::NetworkManager;
    BootedWorld world;
    // Starts from a different status, so that CLOSE afterwards can only come from the shutdown.
    NetworkManager::Instance()->SetNetStatus(NetworkManager::Status::INITIAL);
    FrameLoop::Shutdown();
    EXPECT_EQ(NetworkManager::Instance()->netStatus(), NetworkManager::Status::CLOSE);
}

TEST(GameMain, PassesSwitchesAndCommandsToItsScript) {
    BootedWorld world;
    // Both script functions are replaced by print, which puts the arguments they receive into the
    // log. The log is then cleared of what the boot wrote.
    world.RunScript("GameMain.OnSwitchValueChange, GameMain.SendGM = print, print");
    world.ClearLog();

    SwitchOnOffElements::Instance().SetValue(SwitchOnoffKey::SPEED_UP, 4);
    SwitchOnOffElements::Instance().SendGM("gold 100");

    // Lua's print separates its arguments with a tab: 7 is the number of the SPEED_UP key and 4
    // the value set.
    EXPECT_THAT(world.Lines(), ElementsAre("7\t4", "gold 100"));
    EXPECT_THROW(SwitchOnOffElements::Instance().SetValue(SwitchOnoffKey::NONE, 1), std::exception);
}

/// What the scripts were told after a direct boot with `chosen` as the update's server configuration.
std::string AddressesAfterBoot(std::shared_ptr<Zentho::Asset::Update::CommonDefine::ServerConfigInfo> chosen) {
    using Zentho::Asset::Update::UpdateManager;
    // The boot is held back so that the server configuration is in place before anything reads it.
    BootedWorld world(false);
    UpdateManager::ServerInfo = std::move(chosen);
    world.Boot();
    // The configuration is static and would otherwise carry over into the next test.
    UpdateManager::ServerInfo = nullptr;
    return world.RunScript(
        "return AccountSystem.registerUrl, AccountSystem.httpServiceUrl, LoginSystem.registerUrl, "
        "LoginSystem.loginUrl");
}

TEST(GameMain, HandsTheChosenServersAddressesToTheScripts) {
    auto server = std::make_shared<Zentho::Asset::Update::CommonDefine::ServerConfigInfo>();
    server->regist_url = "http://127.0.0.1:1/";
    server->login_url = "http://127.0.0.1:2/";
    server->http_service_url = "http://127.0.0.1:3/api/";
    // The three addresses differ only in port and path, so a mix-up shows. The registration
    // address goes to two systems, which gives the port order 1, 3, 1, 2.
    EXPECT_EQ(AddressesAfterBoot(server),
              "http://127.0.0.1:1/ http://127.0.0.1:3/api/ http://127.0.0.1:1/ http://127.0.0.1:2/");
}

TEST(GameMain, HandsItsOwnAddressesWithoutAChosenServer) {
    EXPECT_EQ(AddressesAfterBoot(nullptr),
              "http://127.0.0.1:20135/ http://127.0.0.1:50150/api/ http://127.0.0.1:20135/ http://127.0.0.1:50109/");
}

TEST(GameMain, StepsTheMapCameraOnceAFrameAfterTheUpdates) {
    BootedWorld world;
    const Ref<Map2DCamera> camera = Map2DCamera::Instance();
    ASSERT_TRUE(camera);
    // Limits far from the camera's start, so clamping cannot hide or change the movement.
    camera->xMin = camera->yMin = -1000;
    camera->xMax = camera->yMax = 1000;
    const Vector3 start = camera->cacheTrans()->position();
    const auto goal = world.NewObject("Goal");
    // A target slightly off the camera in x and y gives it a reason to move in the single frame
    // that follows.
    goal->transform()->SetPosition(start + Vector3(0.5f, 0.5f, 0));
    camera->target = goal->transform();

    world.Step();

    // A second step in the same frame would have begun where the first ended.
    EXPECT_EQ(camera->lastCachePos, start);
    EXPECT_NE(camera->cacheTrans()->position(), start);
}

TEST(EmptyLevel, CollectsAsItsFlagsSayAndThenReports) {
    BootedWorld world;
    // Loads the empty level with the given flags and returns three numbers: the weak table's
    // length and the reports after two frames, then the reports five frames later.
    const auto pass = [&](std::string_view flags) {
        world.RunScript(Format("EmptyLevel.gcLua, EmptyLevel.gcAsset = {0}", flags));
        // Automatic collection is stopped, so the weak entry can vanish only through an explicit
        // collection. This text does not go through Format, so the double braces are a Lua table
        // holding an empty table.
        world.RunScript(R"(
            collectgarbage("stop")
            garbage, reports = setmetatable({{}}, {__mode = "v"}), 0
            function GameMain.OnLevelUnload() reports = reports + 1 end)");
        SceneManager::LoadScene("Empty");
        world.Step(2);
        const std::string atStart = world.RunScript("return #garbage, reports");
        world.Step(5);
        return atStart + " " + world.RunScript("return reports");
    };

    // With both flags off the entry survives and the report has already been made. With both on
    // the entry is gone after two frames, while the report comes only in the frames after that.
    EXPECT_EQ(pass("false, false"), "1 1 1");
    EXPECT_EQ(pass("true, true"), "0 0 1");
}

}  // namespace

TEST(FrameworkAdapter, ForwardsToTheAssetsThePoolsAndTheMainThread) {
    using namespace Zentho::Asset;
    constexpr const char* kItem = "UI/BagItem.template";
    BootedWorld world;
    const auto adapter = Base::FrameworkProxy::Adapter();
    ASSERT_TRUE(adapter);

    std::vector<std::string> loaded;
    adapter->LoadAsset(kItem, "",
                       [&](const std::string& path, const auto& object) { loaded.push_back(object ? path : "none"); });
    ASSERT_TRUE(world.RunUntil([&] { return !loaded.empty(); }));
    EXPECT_THAT(loaded, ElementsAre(kItem));
    const auto loader = AbstractResourceLoader::GetLoader<AssetFileLoader>(kItem);
    ASSERT_TRUE(loader);
    // Noted while the asset is loaded, to be compared after the unload below.
    const int held = loader->RefCount();
    const Held<Object> asset = loader->Asset();

    const auto clone = adapter->InstantiateObject(asset);
    ASSERT_TRUE(clone && clone != asset);
    // A clone is separate from the loaded content, unlike the asset it was made from.
    EXPECT_FALSE(BelongsToContent(*clone));

    Held<Object> told;
    const auto spawned = adapter->Spawn(
        kItem, [&](const auto& object) { told = object; }, 2);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(told, spawned);
    adapter->Recycle(spawned);
    EXPECT_EQ(adapter->Spawn(kItem, {}, 2), spawned) << "the pool hands it out again";
    adapter->Recycle(spawned);
    // Spawning from the asset object and not its path uses a pool of its own, which is why two
    // DestroyPool calls follow.
    const auto fromAsset = adapter->Spawn(asset, 1);
    ASSERT_TRUE(fromAsset);
    adapter->Recycle(fromAsset);
    adapter->DestroyPool(kItem);
    adapter->DestroyPool(asset);
    // The pooled objects are checked a frame later, when both handles must have gone empty.
    world.Step();
    EXPECT_FALSE(spawned || fromAsset);

    adapter->UnLoadAsset(kItem, true, false);
    EXPECT_LT(loader->RefCount(), held);

    std::thread::id ranOn;
    std::thread([&] { adapter->RunOnMainThread([&] { ranOn = std::this_thread::get_id(); }); }).join();
    // A default thread id stands for no thread. The worker has been joined and the value is
    // unchanged, so the action was queued and not run on the worker.
    EXPECT_EQ(ranOn, std::thread::id());
    // The queued action runs during the step, on the thread that steps the world. It writes to a
    // local variable, so it must run before the test ends.
    world.Step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
