#include "app/registries.h"

#include "assets/asset_manager.h"
#include "assets/assets_types.h"
#include "assets/object_pool_manager.h"
#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/content/content_types.h"
#include "engine/widgets/widgets_types.h"
#include "foundation/foundation_types.h"
#include "foundation/singleton_initializer.h"
#include "launcher/launcher_types.h"
#include "maps/maps_types.h"
#include "network/network_manager.h"
#include "network/network_types.h"
#include "platform/platform_types.h"
#include "platform/sdk_system.h"
#include "script_host/lua_binder.h"
#include "script_host/script_host_types.h"
#include "sequencer/sequencer_types.h"
#include "shell/shell_types.h"
#include "ui/ui_types.h"
#include "update/update_manager.h"
#include "update/update_types.h"

namespace Zentho::App {
namespace {

void RegisterEachFoldersTypes() {
    Engine::RegisterContentTypes();
    Engine::RegisterAudioTypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterWidgetsTypes();
    RegisterFoundationTypes();
    Asset::RegisterAssetsTypes();
    RegisterPlatformTypes();
    RegisterNetworkTypes();
    RegisterUpdateTypes();
    Ravo::RegisterSequencerTypes();
    UI::RegisterUiTypes();
    RegisterScriptHostTypes();
    RegisterShellTypes();
    RegisterMapsTypes();
    RegisterLauncherTypes();
}

/// Each module's, in the order they are made.
void DeclareSingletons() {
    using Utilities::Module, Utilities::SingletonInitializer;
    SingletonInitializer::Declare<Asset::AssetManager, Asset::ObjectPoolManager, Asset::Update::DownloadManager,
                                  Asset::Update::UpdateManager>(Module::Asset);
    SingletonInitializer::Declare<Asset::Update::DownloadLauncher, Network::NetworkManager, SDK::SDKSystem>(
        Module::Game);
}

}  // namespace

void InstallRegistries() {
    RegisterEachFoldersTypes();
    for (const Scripting::Binding& binding : ScriptTypes()) Engine::RegisterType(binding.type());
    DeclareSingletons();
    LuaBinder::types = ScriptTypes();
    LuaBinder::delegates = ScriptDelegates();
}

}  // namespace Zentho::App
