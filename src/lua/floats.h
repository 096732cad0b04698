#pragma once

#include <optional>

#include "lua/vm.h"

// Vectors and their kin, which scripts hold as small tables.

namespace Scripting {

/// Takes their classes, which are their metatables, from the table on top of the stack.
void AdoptFloatsClasses(Vm& vm, lua_State* L);

void PushFloats(Vm& vm, lua_State* L, const Engine::Value::Floats& floats);

/// What the table at `index` is by its metatable; `Kind::None` for any other table.
Engine::Kind FloatsKindAt(Vm& vm, lua_State* L, int index);

/// None unless `kind` consists of floats and the table at `index` has them. The z of a `Vector3` and the alpha of a
/// colour may be left out.
std::optional<Engine::Value::Floats> ReadFloats(lua_State* L, int index, Engine::Kind kind);

}  // namespace Scripting
