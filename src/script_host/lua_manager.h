#pragma once

#include <optional>
#include <span>
#include <vector>

#include "script_host/lua_client.h"
#include "script_host/lua_loader.h"

/// The client's Lua host. It takes script files from the raw data files of the group "Lua", and on waking runs
/// "Main.lua" and calls "Main".
class LuaManager final : public LuaClient<LuaManager> {
public:
    using Results = std::optional<std::vector<Engine::Value>>;

    /// What "Main" is given. Set it before the host is added.
    static inline bool isDebug = false;

    /// Calls the global function at a dotted path such as "AccountSystem.Init". None without a state, and, after a
    /// warning, without such a function. The script's error is thrown.
    Results CallLuaFunction(std::string_view name, std::span<const Engine::Value> args = {});
    /// The same for C++ values: `Call("SpriteAgent.SpriteTrigger", id, gameObject)`.
    template <class... Args>
    Results Call(std::string_view name, const Args&... args) {
        return CallLuaFunction(name, std::array<Engine::Value, sizeof...(Args)>{Engine::ToValue(args)...});
    }

    /// A full collection of the scripts' garbage.
    void LuaGC();

    static std::optional<Engine::Bytes> Loader(const std::string& name);

private:
    void InitLibs() override;
    void OnInitFinish() override;
    void Init() override;
    void Destroy() override;

    std::unique_ptr<LuaLoader> mLoader;
};
