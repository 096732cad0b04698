/*
 * Fills the registries that the engine and the script host work from, and arranges the script
 * bindings as a tree of modules. InstallRegistries has to run before a scene loads or the
 * reference is printed. ScriptModules groups the bindings by the dotted path before their last
 * name, and KindOf says in a word what a binding is.
 */
#include "app/registries.h"

#include <numeric>

#include "assets/asset_manager.h"
#include "assets/assets_types.h"
#include "assets/object_pool_manager.h"
#include "engine/animation/animation_types.h"
#include "engine/audio/audio_types.h"
#include "engine/content/content_types.h"
#include "engine/navigation/navigation_types.h"
#include "engine/pathfinding/pathfinding_types.h"
#include "engine/tween/tween_types.h"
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
    Engine::RegisterNavigationTypes();
    Engine::RegisterPathfindingTypes();
    Engine::RegisterWidgetsTypes();
    Engine::RegisterTweenTypes();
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

// A type without properties or methods passes too, since all_of holds for an empty list.
bool IsStaticLibrary(const Engine::TypeInfo& type) {
    const auto isStatic = [](const Engine::MemberInfo& member) { return member.isStatic; };
    return type.kind != Engine::Kind::Object && !type.base && std::ranges::all_of(type.properties, isStatic) &&
           std::ranges::all_of(type.methods, isStatic);
}

}  // namespace

std::vector<ScriptModule> ScriptModules() {
    // The first module has an empty path and holds the names without a dot.
    std::vector<ScriptModule> modules{{}};
    // The reference points into the vector, so it is good only until the next module is added; the
    // caller uses it at once.
    const auto moduleAt = [&](std::string_view path) -> ScriptModule& {
        const auto known = std::ranges::find(modules, path, &ScriptModule::path);
        if (known != modules.end()) return *known;
        // Adds missing parents from the outside in: "A.B.C" adds "A", then "A.B". So a parent has
        // a lower index than its children, and indexOf finds every prefix.
        for (size_t dot = path.find('.'); dot != path.npos; dot = path.find('.', dot + 1)) {
            if (std::ranges::find(modules, path.substr(0, dot), &ScriptModule::path) == modules.end()) {
                modules.push_back({std::string(path.substr(0, dot)), {}});
            }
        }
        return modules.emplace_back(std::string(path));
    };
    for (const auto registry : {ScriptTypes(), ScriptDelegates()}) {
        for (const Scripting::Binding& entry : registry) {
            const std::string_view name = entry.ScriptName();
            // Preloaded entries belong to no module; scripts get them by requiring their name.
            if (name.empty() || entry.isPreloaded) continue;
            // "A.B.T" goes to module "A.B". Modules keep pointers to the registries' entries,
            // which therefore have to outlive them.
            const size_t dot = name.rfind('.');
            (dot == name.npos ? modules.front() : moduleAt(name.substr(0, dot))).entries.push_back(&entry);
        }
    }
    // Each module is opened inside its parent and closed before its next sibling opens: the tree in pre-order, with
    // siblings in the order they were first named.
    const auto indexOf = [&](std::string_view path) {
        return size_t(std::ranges::find(modules, path, &ScriptModule::path) - modules.begin());
    };
    // For each module, the indices of its ancestors and then its own. The globals' list stays
    // empty and so sorts first.
    std::vector<std::vector<size_t>> places(modules.size());
    for (size_t i = 1; i < modules.size(); ++i) {
        const std::string_view path = modules[i].path;
        for (size_t dot = path.find('.'); dot != path.npos; dot = path.find('.', dot + 1))
            places[i].push_back(indexOf(path.substr(0, dot)));
        places[i].push_back(i);
    }
    std::vector<size_t> order(modules.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Lists compare item by item, and a prefix comes before what extends it. If "A.B", "C" and
    // "A.D" are named in that order, A is 1, A.B is 2, C is 3 and A.D is 4; their lists are [1],
    // [1,2], [3] and [1,4], which sort to A, A.B, A.D, C.
    std::ranges::sort(order, {}, [&](size_t i) -> const std::vector<size_t>& { return places[i]; });
    std::vector<ScriptModule> tree;
    // Each index occurs once in the order, so no module is moved from twice.
    for (const size_t i : order) tree.push_back(std::move(modules[i]));
    return tree;
}

// The order of the tests matters: a preloaded class answers "preload", and type() is asked for
// only when there is no signature.
std::string_view KindOf(const Scripting::Binding& entry) {
    if (entry.signature) return "constructor";
    if (entry.isPreloaded) return "preload";
    if (entry.isClass) return "class";
    const Engine::TypeInfo& type = entry.type();
    if (type.kind == Engine::Kind::Enum) return "enumeration";
    return IsStaticLibrary(type) ? "static library" : "class";
}

void InstallRegistries() {
    RegisterEachFoldersTypes();
    for (const Scripting::Binding& binding : ScriptTypes()) Engine::RegisterType(binding.type());
    DeclareSingletons();
    LuaBinder::types = ScriptTypes();
    LuaBinder::delegates = ScriptDelegates();
}

}  // namespace Zentho::App
