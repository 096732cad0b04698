/*
 * Runs a Lua state for the engine: sets it up, binds types, runs scripts and reads or writes
 * globals by dotted path. Nearly all work goes through `WithStack`, which gives it an empty stack
 * and turns Lua errors into exceptions, so results are copied into locals before it returns.
 * Cleanup has two queues in the shared `Vm`: slots of dropped references, which `ReleaseDropped`
 * frees, and values let go by the script collector, which `StepCollect` destroys.
 */
#include "lua/state.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/coroutine.h"
#include "lua/box.h"
#include "lua/classes.h"
#include "lua/delegates.h"
#include "lua/floats.h"
#include "lua/marshal.h"
#include "lua/prelude.h"
#include "lua/runtime_type.h"
#include "lua/script_support.h"

using namespace Engine;

namespace Scripting {
namespace {

/// The others are tables of the base script, as lists, maps, texts and enumerations cross as plain Lua values.
constexpr Binding kBaseTypes[] = {Type<Runtime::Type>(), Type<Object>(), Type<Coroutine>()};

// Keeps exactly one value on the stack, replacing it at each name. Once a step meets something
// that is not a table, the rest yields nil: for "a.b.c" with no `a`, the steps give nil, nil, nil,
// and no error is raised.
void PushPath(lua_State* L, std::string_view path) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const std::string_view name : Split(path, '.')) {
        if (lua_istable(L, -1)) {
            PushText(L, name);
            lua_gettable(L, -2);
        } else {
            lua_pushnil(L);
        }
        lua_remove(L, -2);
    }
}

}  // namespace

State::State() : mVm(std::make_shared<Vm>()) {
    WithStack([](Vm& vm, lua_State* L) {
        RunPrelude(vm, L);
        OpenBoxes(vm, L);
        OpenClasses(vm, L);
        OpenDelegates(vm, L);
        OpenScriptSupport(vm, L);
    });
    Bind(kBaseTypes);
}

State::~State() {
    // Only marks the `Vm`. A script that is still running holds a share of it, so the Lua state
    // closes when the last share goes; until then the flag makes `Reference::Lock` answer none.
    mVm->closed = true;
}

void State::WithStack(const std::function<void(Vm&, lua_State*)>& work) {
    // Taken before the call, as the script may destroy this `State` meanwhile. The `Vm` itself
    // stays, because `Run` holds a share.
    Vm& vm = *mVm;
    vm.Protect([&](lua_State* L) { work(vm, L); });
}

void State::Bind(std::span<const Binding> bindings) {
    WithStack([&](Vm& vm, lua_State* L) {
        for (const Binding& binding : bindings) Scripting::Bind(vm, L, binding);
    });
}

void State::Bind(const TypeInfo& type) {
    WithStack([&](Vm& vm, lua_State* L) {
        PushModule(L, type.name);
        MakeClass(vm, L, type);
    });
}

void State::OpenDebugLibrary() {
    WithStack([](Vm&, lua_State* L) {
        lua_pushcfunction(L, luaopen_debug);
        lua_call(L, 0, 0);
    });
}

void State::CheckDelegates() {
    mVm->checksDelegates = true;
}

void State::Start() {
    WithStack([](Vm& vm, lua_State* L) {
        LoadFile(L, "scripting/base.lua");
        lua_call(L, 0, 0);
        // The base script has to run first, as it defines the vector classes that are adopted
        // here.
        PushModule(L, "Engine");
        AdoptFloatsClasses(vm, L);
    });
}

std::vector<Value> State::DoString(std::string_view text, const std::string& chunkName) {
    std::vector<Value> results;
    WithStack([&](Vm& vm, lua_State* L) {
        // A leading "=" makes Lua show the name as it stands in messages, while the "@" used for
        // files marks a file name.
        LoadText(L, text, "=" + chunkName);
        lua_call(L, 0, LUA_MULTRET);
        results = ReadAll(vm, L);
    });
    return results;
}

std::vector<Value> State::DoFile(const std::string& fileName) {
    std::vector<Value> results;
    WithStack([&](Vm& vm, lua_State* L) {
        LoadFile(L, fileName);
        lua_call(L, 0, LUA_MULTRET);
        results = ReadAll(vm, L);
    });
    return results;
}

Value State::Require(const std::string& module) {
    // Uses the script's own `require`, so a module that is already loaded is not run again. A
    // missing `require` logs a warning and gives an empty value.
    const auto require = GetFunction("require");
    const auto results = require ? (*require)(module) : std::vector<Value>();
    return results.empty() ? Value() : results.front();
}

void State::AddSearchPath(std::string_view folder) {
    // The new folder goes in front and is searched first: adding "mods" to "?.lua" gives
    // "mods/?.lua;?.lua".
    Set("package.path", Value(Format("{0}/?.lua;{1}", folder, FromValue<std::string>(Get("package.path")))));
}

Value State::Get(std::string_view path) {
    Value found;
    WithStack([&](Vm& vm, lua_State* L) {
        PushPath(L, path);
        found = ReadAny(vm, L, 1).Owned();
    });
    return found;
}

void State::Set(std::string_view path, const Value& value) {
    WithStack([&](Vm& vm, lua_State* L) {
        // Leaves the parent table at index 1 and answers the last name of the path, so key and
        // value land at 2 and 3.
        const std::string_view name = PushParentModule(L, path);
        PushText(L, name);
        Push(vm, L, value);
        lua_settable(L, 1);
    });
}

std::shared_ptr<Function> State::GetFunction(std::string_view path, bool logMiss) {
    std::shared_ptr<Function> function;
    WithStack([&](Vm& vm, lua_State* L) {
        PushPath(L, path);
        // `FunctionAt` rather than a new `Function`, since functions compare by address and one
        // pair must keep one object.
        if (lua_isfunction(L, 1)) function = FunctionAt(vm, L, 1);
    });
    if (!function && logMiss) Log::Warning("Lua function {0} not exists", path);
    return function;
}

std::shared_ptr<Table> State::GetTable(std::string_view path) {
    std::shared_ptr<Table> table;
    WithStack([&](Vm& vm, lua_State* L) {
        PushPath(L, path);
        if (lua_istable(L, 1)) table = std::make_shared<Table>(vm, L, 1);
    });
    return table;
}

void State::Collect() {
    // The order matters: a slot still held would keep its value alive through the collection, and
    // what the collection finds is only destroyed by the step after it.
    ReleaseDropped();
    WithStack([](Vm&, lua_State* L) { lua_gc(L, LUA_GCCOLLECT, 0); });
    StepCollect();
}

void State::ReleaseDropped() {
    std::vector<int> slots;
    {
        const std::scoped_lock lock(mVm->dropped->lock);
        // Swapped out so that the lock is not held while Lua runs; destructors on other threads
        // need it to queue their slots.
        slots.swap(mVm->dropped->slots);
    }
    if (slots.empty()) return;
    WithStack([&](Vm&, lua_State* L) {
        for (const int slot : slots) luaL_unref(L, LUA_REGISTRYINDEX, slot);
    });
}

void State::StepCollect() {
    // The member is emptied before the old values are destroyed. Their destruction may call
    // anybody, who may then add to `collected` without disturbing the list being cleared.
    std::exchange(mVm->collected, {}).clear();
}

void State::PruneDelegates() {
    PruneFunctions(*mVm);
}

}  // namespace Scripting
