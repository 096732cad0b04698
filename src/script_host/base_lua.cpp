/*
 * Runs the script file named after the object and keeps its `Start` and `OnDestroy` for later,
 * while `CallMethod` looks its function up on each call.
 */
#include "script_host/base_lua.h"

#include "engine/core/format.h"
#include "engine/core/text.h"

using namespace Engine;

namespace Zentho::Lua {

void BaseLua::Awake() {
    if (mLuaName.empty()) mLuaName = ReplaceAll(name(), "(Clone)", "");
    const auto state = luaState();
    if (!state) return;
    state->DoFile(mLuaName + ".lua");
    // `DoFile` has to come first, as it defines these functions. All three are found before the
    // call, so `OnDestroy` is kept even if the script's `Awake` throws.
    const auto awake = Find("Awake");
    mStart = Find("Start");
    mOnDestroy = Find("OnDestroy");
    if (awake) (*awake)();
}

void BaseLua::Start() {
    // The local copy keeps the function alive while it runs.
    if (const auto start = mStart) (*start)();
}

void BaseLua::OnDestroy() {
    try {
        if (const auto onDestroy = mOnDestroy) (*onDestroy)();
    } catch (const Scripting::ScriptError&) {
        // What the script would tidy up is often gone before it is.
    }
}

LuaManager::Results BaseLua::CallMethod(std::string_view func, std::span<const Value> args) {
    const auto function = Find(func);
    return function ? LuaManager::Results(function->Invoke(args)) : std::nullopt;
}

std::shared_ptr<Scripting::Function> BaseLua::Find(std::string_view func) const {
    const auto state = luaState();
    return state ? state->GetFunction(Format("{0}.{1}", mLuaName, func)) : nullptr;
}

}  // namespace Zentho::Lua
