/*
 * Brings the client up in two stages and keeps the framework running afterwards. `Initialize`
 * makes the singletons and starts the SDK, whose answer arrives in `OnSDKInit`; that sets locale
 * and clock and then runs the callback parked in `mOnInit`. `StartGame` is a routine that loads
 * the asset layer one step after another and adds the Lua host last. Each stage has its own flag
 * on the component, while the component and the splash player are reached through statics.
 */
#include "shell/initializer.h"

#include "assets/asset_manager.h"
#include "assets/image_set_manager.h"
#include "assets/path_config_manager.h"
#include "engine/content/resources.h"
#include "engine/core/application.h"
#include "engine/scene/instantiate.h"
#include "foundation/coroutine_manager.h"
#include "foundation/engine_extensions.h"
#include "foundation/game_clock.h"
#include "foundation/http_helper.h"
#include "foundation/localization.h"
#include "foundation/main_thread_manager.h"
#include "foundation/singleton_initializer.h"
#include "foundation/utf8_dictionary.h"
#include "platform/reyun_tracking.h"
#include "platform/sdk_system.h"
#include "script_host/lua_manager.h"
#include "shell/framework_adapter.h"

using namespace Engine;

namespace Zentho {
namespace {

using Asset::AssetManager, Asset::ImageSetManager, Asset::PathConfigManager;
using SDK::SDKSystem;
using Utilities::Module, Utilities::SingletonInitializer;

// The frame a newly added player is set to. `StartVideo` does not set it again when it reuses a
// player.
constexpr int kFirstSplashFrame = 100;

std::shared_ptr<VideoClip> LoadSplash() {
    return AsAsset<VideoClip>(Resources::Load<VideoClip>("UpdateRecourse\\cg"));
}

Ref<VideoPlayer> AddSplashPlayer(Transform& bootObject) {
    const Ref<Transform> camera = bootObject.Find("cg_camera");
    if (!camera) throw NullReference("The boot object has no child cg_camera");
    const Ref<VideoPlayer> player = camera->gameObject()->AddComponent<VideoPlayer>();
    // Playback is left to `StartVideo`, which calls `Play` once the clip is in place.
    player->playOnAwake = false;
    player->renderMode = VideoRenderMode::CameraNearPlane;
    player->targetCameraAlpha = 1;
    player->source = VideoSource::VideoClip;
    player->SetClip(LoadSplash());
    player->SetFrame(kFirstSplashFrame);
    player->aspectRatio = VideoAspectRatio::FitVertically;
    player->isLooping = true;
    return player;
}

}  // namespace

void SetForceBundleFlags(bool forceBundle) {
    AssetManager::ForceBundle = ImageSetManager::ForceBundle = forceBundle;
}

void Initializer::Describe(TypeBuilder<Initializer>& type) {
    type.StaticProperty("Instance", Instance)
        .StaticField("IsDebug", &IsDebug)
        .Field("guiFont", &Initializer::guiFont, Stored)
        .Method("Initialize", &Initializer::Initialize)
        .Method("StartGame", &Initializer::StartGame)
        .Method("StartVideo", &Initializer::StartVideo)
        .Static("ReleaseVideo", ReleaseVideo);
}

Ref<Initializer> Initializer::Instance() {
    // With a live instance nothing is loaded, so `resource` is null and the next line returns that
    // instance. The same line returns none when the load itself finds nothing.
    const Held<GameObject> resource = sInstance ? nullptr : Resources::Load<GameObject>("Initializer");
    if (!resource) return sInstance;

    const Ref<GameObject> boot = Instantiate(resource);
    boot->SetName(ReplaceAll(boot->name(), "(Clone)", ""));
    Utilities::EngineExtensions::Reset(*boot->transform());
    DontDestroyOnLoad(boot);
    sInstance = boot->GetComponent<Initializer>();
    if (const Ref<Transform> console = boot->transform()->Find("LogConsole")) console->gameObject()->SetActive(false);
    boot->AddComponent<HttpHelper>();
    return sInstance;
}

void Initializer::Initialize(std::function<void()> onInit, bool forceBundle) {
    SetForceBundleFlags(forceBundle);
    // The exchange raises the flag before any work is done, so a call made from inside the first
    // one already takes this short path.
    if (std::exchange(mInited, true)) {
        if (onInit) onInit();
        return;
    }
    // Parked before `InitSDK` is called, so that an answer arriving during that call still finds
    // it.
    Instance()->mOnInit = std::move(onInit);
    Screen::sleepTimeout = Screen::NeverSleep;

    SingletonInitializer::Initialize(Module::Foundation);
    Asset::AssetInitializer::Initialize();
    SingletonInitializer::Initialize(Module::Game);

    SDKSystem::Initialize();
    // The handlers are added after the SDK system is set up and before `InitSDK`, or an early
    // answer would go unheard.
    SDKSystem::callback()->initCallBack.Add(OnSDKInit);
    SDKSystem::callback()->startCallBack.Add(OnSDKStart);
    SDKSystem::Instance()->InitSDK();
    Base::FrameworkProxy::Construct(std::make_shared<FrameworkAdapter>());
}

// The dictionary takes its language from `localeName`, so the localization has to be initialised
// first. `mOnInit` is emptied before it is called; a second answer from the SDK would set the
// locale and clock again but not repeat the callback.
void Initializer::OnSDKInit(const std::string&) {
    Locale::Localization::Initialize(SDKSystem::GetChannelNum());
    Locale::UTF8Dictionary::SetLanguage(Locale::Localization::localeName());
    Base::GameClock::Init();
    if (const auto onInit = std::exchange(Instance()->mOnInit, nullptr)) onInit();
}

void Initializer::OnSDKStart(const std::string&) {
    SDK::ReyunTracking::SetEvent("event_1", {});
}

Routine Initializer::StartGame() {
    return RunGameStart(this);
}

/// It holds a handle, since whoever runs it may outlive this component.
Routine Initializer::RunGameStart(Ref<Initializer> self) {
    // Raised before the first yield, so a second routine started while this one is still waiting
    // ends at once.
    if (std::exchange(self->mGameStarted, true)) co_return;
    co_yield PathConfigManager::Initialize();
    co_yield AssetManager::Initialize();
    const auto config = PathConfigManager::PathConfigAsset;
    co_yield AssetManager::Preload(config->PreloadedAssetBundles, config->PreloadTextAssets);
    co_yield ImageSetManager::Initialize();
    // Set before the component is added, so that the host finds it from its first moment.
    LuaManager::isDebug = IsDebug;
    self->gameObject()->AddComponent<LuaManager>();
}

// The queue is drained after the routines have stepped, so work they queue for the main thread can
// still run in the same frame.
void Initializer::Update() {
    if (Base::CoroutineManager* routines = Base::CoroutineManager::Instance()) routines->Update();
    Base::MainThreadManager::Update();
}

// A player left over from `ReleaseVideo` has no clip but still sits on the camera. It gets the
// clip loaded anew, and no second player is added.
void Initializer::StartVideo() {
    if (sVideoPlayer) {
        sVideoPlayer->SetClip(LoadSplash());
    } else {
        sVideoPlayer = AddSplashPlayer(*transform());
    }
    sVideoPlayer->Play();
}

void Initializer::ReleaseVideo() {
    if (!sVideoPlayer) return;
    // Fetched before the player lets go of it, since `clip()` would no longer return it
    // afterwards. The local handle keeps it valid up to the destruction.
    const std::shared_ptr<VideoClip> clip = sVideoPlayer->clip();
    sVideoPlayer->SetClip(nullptr);
    DestroyImmediate(clip.get());
}

}  // namespace Zentho
