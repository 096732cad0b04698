#pragma once

#include "lua/binding.h"
#include "lua/vm.h"

// The tables through which scripts reach described types. A member gets its script function when a script first names
// it, so registering a type costs the same whatever its size, and needs nothing of its base.

namespace Scripting {

void OpenClasses(Vm& vm, lua_State* L);

void Bind(Vm& vm, lua_State* L, const Binding& binding);

/// Pushes the global table at a dotted path, made if need be; the globals themselves for an empty one.
void PushModule(lua_State* L, std::string_view path);
/// The same for all but the last name of the path, which it answers.
std::string_view PushParentModule(lua_State* L, std::string_view path);
/// Makes the table on top of the stack the class table of `type`.
void MakeClass(Vm& vm, lua_State* L, const Engine::TypeInfo& type);
/// The type whose class table is at `index`, or null.
const Engine::TypeInfo* ClassAt(Vm& vm, lua_State* L, int index);

void PushInstanceMetatable(Vm& vm, lua_State* L, const Engine::TypeInfo& type);
/// Pushes the table in which scripts find the methods of exactly `type`, as far as they have named them.
void PushMethodTable(Vm& vm, lua_State* L, const Engine::TypeInfo& type);
/// Pushes the table that holds `package.preload` or `package.loaded`, whatever scripts have done to `package`.
void PushPreloaders(lua_State* L);
void PushLoadedModules(lua_State* L);

}  // namespace Scripting
