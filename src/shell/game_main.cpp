/*
 * Boots the game in stages and then drives its work in each frame. Awake starts the initializer,
 * whose callback sets the service addresses and frame rate and gets the SDK running; the SDK's
 * report starts the StartGame coroutine, which brings up login, scripts and switches. The base
 * class's Awake and Start are held back until that coroutine. mGameStarted marks the end of the
 * boot, and Update and LateUpdate do nothing before it.
 */
#include "shell/game_main.h"

#include "assets/path_config_manager.h"
#include "assets/scene_loader.h"
#include "engine/core/application.h"
#include "maps/map2d_camera.h"
#include "network/network_manager.h"
#include "platform/g_voice.h"
#include "platform/login_system.h"
#include "platform/sdk_system.h"
#include "platform/zentho_sdk.h"
#include "script_host/input_touch.h"
#include "sequencer/adapter.h"
#include "shell/empty_level.h"
#include "shell/initializer.h"
#include "shell/switch_on_off_elements.h"
#include "update/update_manager.h"

using namespace Engine;
using namespace Zentho;
using SDK::SDKSystem;

namespace {

constexpr int kFrameRate = 30;

/// The scene stands, so the bundle that brought it is not needed any more.
void ReleaseSceneBundle() {
    using namespace Zentho::Asset;
    const std::string path = PathConfigManager::Join(PathConfigManager::SceneBundlePath(), "Game");
    if (const auto loader = AbstractResourceLoader::GetLoader<SceneLoader>(path, true)) {
        loader->Release();
        loader->DisposeImmediately();
    }
}

}  // namespace

void GameMain::Describe(TypeBuilder<GameMain>& type) {
    type.Field("forceBundle", &GameMain::mForceBundle, Stored | Hidden)
        .Field("registerUrl", &GameMain::registerUrl, Stored)
        .Field("loginUrl", &GameMain::loginUrl, Stored)
        .Field("httpServiceUrl", &GameMain::httpServiceUrl, Stored)
        .Property("ForceBundle", &GameMain::ForceBundle, &GameMain::SetForceBundle);
}

void GameMain::SetForceBundle(bool forceBundle) {
    SetForceBundleFlags(mForceBundle = forceBundle);
}

std::shared_ptr<Scripting::State> GameMain::luaState() const {
    const auto host = LuaManager::Instance();
    return host ? host->GetMainState() : nullptr;
}

void GameMain::Awake() {
    // Overrides whatever the field held before, so Initialize gets true from here.
    mForceBundle = true;
    DontDestroyOnLoad(this);
    ReleaseSceneBundle();
    Initializer::Instance()->Initialize([self = Ref(this)] { self->OnGameInit(); }, mForceBundle);
}

void GameMain::OnGameInit() {
    Ravo::FSequenceAdapter::Construct(std::make_shared<Ravo::SequenceAsset>());
    // Without server information the fields keep the addresses they already hold.
    if (const auto server = Zentho::Asset::Update::UpdateManager::ServerInfo) {
        registerUrl = server->regist_url;
        loginUrl = server->login_url;
        httpServiceUrl = server->http_service_url;
    }
    Screen::sleepTimeout = Screen::NeverSleep;
    Application::targetFrameRate = kFrameRate;

    if (SDKSystem::HasSdkStarted()) return OnSDKStart({});
    // Added before StartSDK, so that a report made during that call is not missed. An SDK already
    // running is handled above, as it may have reported before this object listened.
    SDKSystem::callback()->startCallBack.Add(this, &GameMain::OnSDKStart);
    SDKSystem::Instance()->StartSDK();
}

void GameMain::OnSDKStart(const std::string&) {
    // A second report must not overtake the boot that the first has begun.
    if (!mStarting || mStarting->isDone()) mStarting = StartCoroutine(StartGame());
}

Routine GameMain::StartGame() {
    // A report after a finished boot gets past the test in OnSDKStart, as mStarting is done by
    // then; this line keeps it from adding the handlers and starting the scripts a second time.
    if (mGameStarted) co_return;
    co_yield Initializer::Instance()->StartGame();

    Login::LoginSystem::Init(registerUrl, loginUrl);
    SDK::ZenthoSDK::Init(registerUrl, httpServiceUrl);
    EmptyLevel::OnLevelUnload.Add(this, &GameMain::OnLevelUnload);
    StartScript();
    AnnounceSwitches();
    if (const Ref<Zentho::Event::InputTouch> touch = Zentho::Event::InputTouch::Instance()) touch->Init();

    LuaManager::Instance()->LuaGC();
    CollectGarbage();
    // Opens Update and LateUpdate, so it waits until the managers and scripts above have been set
    // up.
    mGameStarted = true;
    BaseLua::Start();
}

void GameMain::StartScript() {
    BaseLua::Awake();
    LuaManager::Instance()->Call("AccountSystem.Init", registerUrl, httpServiceUrl);
    LuaManager::Instance()->Call("LoginSystem.Init", registerUrl, loginUrl);
}

void GameMain::AnnounceSwitches() {
    SwitchOnOffElements& switches = SwitchOnOffElements::Instance();
    switches.OnSwitchValueChange.Add(this, &GameMain::OnSwitchValueChange);
    switches.SendGM = [self = Ref(this)](const std::string& gm) {
        // The handler stays in the shared switches object, so it tests whether this component
        // still exists.
        if (self) self->SendGM(gm);
    };
    for (int number = 0; number < kSwitchCount; ++number) {
        const auto key = static_cast<SwitchOnoffKey>(number);
        // The name goes first and the present value follows by the same path as later changes, so
        // the script hears of a key before its value.
        CallMethod("OnSwitchKeyRegister", std::array{ToValue(NameOf(key)), ToValue(number)});
        OnSwitchValueChange(number, switches.GetValue(key));
    }
}

void GameMain::OnSwitchValueChange(int key, int value) {
    CallMethod("OnSwitchValueChange", std::array{ToValue(key), ToValue(value)});
}

void GameMain::SendGM(const std::string& gm) {
    CallMethod("SendGM", std::array{ToValue(gm)});
}

void GameMain::OnLevelUnload() {
    CallMethod("OnLevelUnload");
}

void GameMain::Update() {
    if (!mGameStarted) return;
    Network::NetworkManager::Instance()->Update();
    GVoice::StepVoiceRecording();
}

void GameMain::LateUpdate() {
    if (!mGameStarted) return;
    if (const Ref<Map2DCamera> camera = Map2DCamera::Instance()) camera->CallLateUpdate();
}

void GameMain::OnApplicationQuit() {
    // The application can quit at any point of the boot, so the manager is tested first.
    if (auto* network = Network::NetworkManager::Instance()) network->Close();
}
