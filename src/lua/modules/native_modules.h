#pragma once

#include <string_view>

#include "lua/state.h"

// The native modules, by the names that scripts require: "bit", "lpeg", "struct", "pb", "protobuf_c", "fixmath",
// "fix_rander" and "crypt", which are globals too; "cjson", "cjson.safe", "mime.core" and "socket.core".
// Both functions throw for any other name.

namespace Scripting {

void OpenModule(State& state, std::string_view name);
/// Opens it when a script first requires it.
void PreloadModule(State& state, std::string_view name);

}  // namespace Scripting
