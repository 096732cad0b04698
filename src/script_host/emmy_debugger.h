#pragma once

#include "engine/content/settings_object.h"
#include "lua/state.h"

/// Says how to reach a remote script debugger.
class EmmyDebugger final : public Engine::SettingsObject {
public:
    static void Describe(Engine::TypeBuilder<EmmyDebugger>& type);

    std::string path = "./Lua/debugger/?.dll";
    std::string listen;
    std::string connect = "localhost:9966";

    /// Passes the three to the scripts' "EmmyDebuggerStart", if they have one. Its failure is ignored.
    void Open(Scripting::State& luaState) const;
};
