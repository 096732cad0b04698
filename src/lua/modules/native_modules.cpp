/*
 * Keeps a fixed table from module names to the functions that build them, and installs one by name
 * in a script state, either at once or on first require. Both entry points look the name up before
 * they touch the stack, so an unknown one throws with nothing changed. Both then register Open,
 * labelled with the module's name. When it runs, Open finds the entry again by that label, pushes
 * the module and, if the entry says so, makes it a global too.
 */
#include "lua/modules/native_modules.h"

#include "engine/core/format.h"
#include "lua/classes.h"
#include "lua/modules/modules.h"

extern "C" {
int luaopen_cjson(lua_State*);
int luaopen_cjson_safe(lua_State*);
int luaopen_lpeg(lua_State*);
int luaopen_mime_core(lua_State*);
int luaopen_socket_core(lua_State*);
}

using namespace Engine;

namespace Scripting {
namespace {

template <lua_CFunction Open>
void PushOpened(Vm&, lua_State* L) {
    lua_pushcfunction(L, Open);
    // The opener gets no arguments, and its results are cut or filled to exactly one.
    lua_call(L, 0, 1);
}

template <class Library>
void PushDescribed(Vm& vm, lua_State* L) {
    lua_newtable(L);
    MakeClass(vm, L, TypeOf<Library>());
}

struct Module {
    const char* name;
    // Must leave the module on top of the stack, since Open copies and returns what it finds
    // there.
    void (*push)(Vm&, lua_State*);
    bool isGlobal = true;
};

constexpr Module kModules[] = {
    {"bit", PushOpened<luaopen_bit>},
    {"lpeg", PushOpened<luaopen_lpeg>},
    {"struct", PushDescribed<Modules::Struct>},
    {"pb", PushDescribed<Modules::Pb>},
    {"protobuf_c", Modules::PushProtobuf},
    {"fixmath", PushDescribed<Modules::FixMath>},
    {"fix_rander", PushDescribed<Modules::FixRander>},
    {"crypt", PushDescribed<Modules::Crypt>},
    {"cjson", PushOpened<luaopen_cjson>, false},
    {"cjson.safe", PushOpened<luaopen_cjson_safe>, false},
    {"mime.core", PushOpened<luaopen_mime_core>, false},
    {"socket.core", PushOpened<luaopen_socket_core>, false},
};

const Module& ModuleNamed(std::string_view name) {
    for (const Module& module : kModules) {
        if (module.name == name) return module;
    }
    throw Exception(Format("There is no native module {0}", name));
}

/// The member's label names the module.
int Open(const Member& member, lua_State* L) {
    const Module& module = ModuleNamed(member.label);
    module.push(*member.vm, L);
    if (module.isGlobal) {
        lua_pushvalue(L, -1);
        lua_setglobal(L, module.name);
    }
    return 1;
}

}  // namespace

void OpenModule(State& state, std::string_view name) {
    const Module& module = ModuleNamed(name);
    state.WithStack([&](Vm& vm, lua_State* L) {
        PushLoadedModules(L);
        vm.PushMember<Open>(L, vm.NewMember(module.name));
        lua_call(L, 0, 1);
        // The name comes from the table entry because Lua needs a zero-terminated string, which a
        // string_view does not promise.
        lua_setfield(L, 1, module.name);
    });
}

void PreloadModule(State& state, std::string_view name) {
    const Module& module = ModuleNamed(name);
    state.WithStack([&](Vm& vm, lua_State* L) {
        PushPreloaders(L);
        vm.SetFunction<Open>(L, module.name, module.name);
    });
}

}  // namespace Scripting
