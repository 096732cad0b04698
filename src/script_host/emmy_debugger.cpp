/*
 * Describes three stored settings and hands them to the script state on request.
 */
#include "script_host/emmy_debugger.h"

using namespace Engine;

void EmmyDebugger::Describe(TypeBuilder<EmmyDebugger>& type) {
    type.Field("path", &EmmyDebugger::path, Stored)
        .Field("listen", &EmmyDebugger::listen, Stored)
        .Field("connect", &EmmyDebugger::connect, Stored);
}

void EmmyDebugger::Open(Scripting::State& luaState) const {
    try {
        // From the working directory "/game", the default path becomes "/game/Lua/debugger/?.dll".
        // Making it absolute can throw too, so it stays inside the `try`.
        if (const auto start = luaState.GetFunction("EmmyDebuggerStart")) {
            (*start)(listen, connect, std::filesystem::absolute(path).lexically_normal().string());
        }
    } catch (const std::exception&) {
        // The game runs just as well without its debugger.
    }
}
