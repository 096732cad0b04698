#pragma once

#include "lua/vm.h"

namespace Scripting {

/// Opens the standard libraries, less whatever would let a script at raw memory, and has them print to the engine log
/// and load through the `FileLoader`.
void RunPrelude(Vm& vm, lua_State* L);

/// Each pushes the compiled chunk or throws. Only source text is taken: nothing checks bytecode before it runs.
void LoadText(lua_State* L, std::string_view text, const std::string& chunkName);
void LoadFile(lua_State* L, const std::string& fileName);

}  // namespace Scripting
