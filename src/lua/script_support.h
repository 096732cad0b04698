#pragma once

#include "lua/vm.h"

namespace Scripting {

/// Opens the module "scripting.support": what the binding layer's own scripts leave to C++.
void OpenScriptSupport(Vm& vm, lua_State* L);

}  // namespace Scripting
