/*
 * Loads both binding tables into a Lua state, types before delegates, and logs the seconds this
 * took.
 */
#include "script_host/lua_binder.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace Engine;

void LuaBinder::Bind(Scripting::State& state) {
    const float start = Time::realtimeSinceStartup();
    state.Bind(types);
    state.Bind(delegates);
    Log::Info("Register lua type cost time: {0}", Time::realtimeSinceStartup() - start);
}
