/*
 * Lets scripts wrap or replace the methods that scripts call on a described type. `Inject` fetches
 * the function scripts reach now, combines it with the patch and stores the result in the type's
 * method table; `CallPatched` runs such a pair. Both entry points need a script to be running and
 * leave its stack as they found it.
 */
#include "lua/injection.h"

#include "engine/core/format.h"
#include "lua/classes.h"
#include "lua/marshal.h"

using namespace Engine;

namespace Scripting {
namespace {

/// The state of the script that is calling, whose method tables a patch goes into.
Vm& Serving() {
    Vm* vm = Vm::serving();
    if (!vm || !vm->running) throw Exception("the injection station serves scripts only");
    return *vm;
}

/// Upvalues: the method, the patch and the `InjectType`.
int CallPatched(lua_State* L) {
    const bool isBefore = lua_tointeger(L, lua_upvalueindex(3)) == static_cast<lua_Integer>(InjectType::Before);
    const int count = lua_gettop(L);
    const auto call = [&](int function, int results) {
        lua_pushvalue(L, lua_upvalueindex(function));
        // The originals stay at 1 to `count`, so the method and the patch each get the full
        // argument list.
        for (int i = 1; i <= count; ++i) lua_pushvalue(L, i);
        lua_call(L, count, results);
    };
    if (isBefore) {
        // The patch's results are dropped, and an error in it keeps the method from running.
        call(2, 0);
        call(1, LUA_MULTRET);
    } else {
        call(1, LUA_MULTRET);
        const int top = lua_gettop(L);
        call(2, 0);
        lua_settop(L, top);
    }
    // What lies above the arguments are the method's results: with 2 arguments and a top of 5, 3
    // are returned.
    return lua_gettop(L) - count;
}

}  // namespace

void Describe(TypeBuilder<InjectType>& type) {
    using enum InjectType;
    type.Name("Binding.InjectType").Value("After", After).Value("Before", Before).Value("Replace", Replace);
}

void InjectionStation::Describe(TypeBuilder<InjectionStation>& type) {
    type.Name("Binding.InjectionStation").Static("Inject", Inject).Static("Restore", Restore);
}

void InjectionStation::Inject(const TypeInfo& type, std::string_view name, InjectType how, const Value& patch) {
    if (patch.kind() != Kind::Callback) throw TypeError("Inject: expected a function as the patch");
    Vm& vm = Serving();
    lua_State* L = vm.running;
    const int top = lua_gettop(L);
    PushMethodTable(vm, L, type);
    // What scripts reach now: the method, or the patches made so far.
    lua_newtable(L);
    MakeClass(vm, L, type);
    PushText(L, name);
    // An ordinary lookup, not a raw one, so that a method no script has named yet is still found.
    lua_gettable(L, -2);
    lua_remove(L, -2);
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        lua_settop(L, top);
        throw Exception(Format("Inject: {0} has no method {1}", type.name, name));
    }
    Push(vm, L, patch);
    if (how == InjectType::Replace) {
        // Dropping the current function also drops the patches wrapped in it.
        lua_remove(L, -2);
    } else {
        lua_pushinteger(L, static_cast<lua_Integer>(how));
        // Takes the function, the patch and `how` off the stack, in the order of upvalues that
        // `CallPatched` expects.
        lua_pushcclosure(L, CallPatched, 3);
    }
    PushText(L, name);
    lua_insert(L, -2);
    lua_rawset(L, -3);
    lua_settop(L, top);
}

void InjectionStation::Restore(const TypeInfo& type, std::string_view name) {
    Vm& vm = Serving();
    lua_State* L = vm.running;
    const int top = lua_gettop(L);
    PushMethodTable(vm, L, type);
    PushText(L, name);
    lua_pushnil(L);
    // Removing the entry makes the next use of the name look the method up afresh.
    lua_rawset(L, -3);
    lua_settop(L, top);
}

}  // namespace Scripting
