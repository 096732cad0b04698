/*
 * Makes the Lua host read its scripts from the client's own data files and run the game's entry
 * script. The read hook is in place before the base class builds the state, because that start-up
 * already ends in "Main.lua". After that, C++ calls scripts by global name, and network messages
 * reach them through the proxy.
 */
#include "script_host/lua_manager.h"

#include "assets/asset_manager.h"
#include "assets/path_config_manager.h"
#include "engine/core/format.h"
#include "lua/modules/native_modules.h"
#include "network/network_manager.h"
#include "script_host/net_proxy.h"

using namespace Engine;
using namespace Zentho::Asset;

namespace {

constexpr std::string_view kGroup = "Lua", kExtension = ".bytes";

// Tells whether the data folder holds a file for this script: "Main.lua" is looked for as
// "Lua/Main.lua.bytes" below it.
bool IsOnDevice(const std::string& name) {
    std::string fullPath;
    const std::string path = Format("{0}/{1}/{2}{3}", PathConfigManager::DataFolder, kGroup, name, kExtension);
    PathConfigManager::GetFullPath(path, false, fullPath);
    std::error_code unreadable;
    return std::filesystem::exists(fullPath, unreadable);
}

}  // namespace

void LuaManager::Init() {
    Zentho::Network::NetworkManager::onDispatch.Add(Zentho::Lua::NetProxy::Dispatch);
    mLoader = std::make_unique<LuaLoader>();
    LuaLoader::Loader = Loader;
    LuaClient::Init();
}

void LuaManager::InitLibs() {
    // Keeps the base class from preloading the socket modules; "mime.core" is opened in the list
    // below instead.
    LuaConst::openLuaSocket = false;
    LuaClient::InitLibs();
    for (const char* module : {"protobuf_c", "fixmath", "fix_rander", "crypt", "mime.core"}) {
        OpenModule(*RequireState(), module);
    }
    OpenCJson();
}

void LuaManager::OnInitFinish() {
    const auto state = RequireState();
    state->DoFile("Main.lua");
    // Looked up only after "Main.lua" has run, since the script may define it there.
    levelLoaded = state->GetFunction("OnLevelWasLoaded", false);
    if (const auto main = state->GetFunction("Main")) (*main)(isDebug);
}

void LuaManager::Destroy() {
    LuaClient::Destroy();
    // A nested call made by the quit script finds the state still set and leaves the loader; the
    // outer call drops it.
    if (!luaState) mLoader.reset();
}

LuaManager::Results LuaManager::CallLuaFunction(std::string_view name, std::span<const Value> args) {
    // This share keeps the state alive even if the called script ends the host.
    const auto state = luaState;
    const auto function = state ? state->GetFunction(name) : nullptr;
    return function ? Results(function->Invoke(args)) : std::nullopt;
}

void LuaManager::LuaGC() {
    if (const auto state = luaState) state->Collect();
}

std::optional<Bytes> LuaManager::Loader(const std::string& name) {
    // Content seldom replaces the binding layer's own scripts, and the facade would warn of each that it lacks.
    if (Scripting::BuiltInScript(name) && !IsOnDevice(name)) return std::nullopt;
    return AssetManager::LoadData(kGroup, name, kExtension);
}
