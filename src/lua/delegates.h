#pragma once

#include "lua/vm.h"

// Callbacks as scripts see them: nil for none, the function itself for one of their own, and otherwise a box that can
// be called. `+` and `-` work on all three.

namespace Scripting {

void OpenDelegates(Vm& vm, lua_State* L);

/// The state's one `Function` for the function at `index` and the table at `selfIndex`, which is 0 for none.
std::shared_ptr<Function> FunctionAt(Vm& vm, lua_State* L, int index, int selfIndex = 0);
/// Forgets those that nobody holds any more.
void PruneFunctions(Vm& vm);

void PushCallback(Vm& vm, lua_State* L, const Engine::Value& callback);
/// Pushes the function that scripts know as `name` and make a callback with, from a function and perhaps a table.
void PushDelegateConstructor(Vm& vm, lua_State* L, std::string_view name);

/// Throws when script functions may not become callbacks of this type.
void RequireDelegateType(const Vm& vm, const Engine::Shape& signature);

}  // namespace Scripting
