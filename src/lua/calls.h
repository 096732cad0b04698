#pragma once

#include "lua/vm.h"

// What happens when a script reads, writes or calls a member. Self, or the class table for a static property, is
// first on the stack.

namespace Scripting {

/// Each pushes the script function that does it.
void PushGetter(lua_State* L, const Member& property);
void PushSetter(lua_State* L, const Member& property);
void PushMethod(lua_State* L, const Member& method);

}  // namespace Scripting
