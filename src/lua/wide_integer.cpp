#include "lua/wide_integer.h"

#include "engine/core/text.h"

using namespace Engine;

namespace Scripting {

void PushWideInteger(Vm& vm, lua_State* L, std::uint64_t bits, bool isSigned) {
    PushSlot(L, vm.makeWideInteger);
    lua_pushnumber(L, static_cast<lua_Number>(bits >> 32));
    lua_pushnumber(L, static_cast<lua_Number>(bits & 0xffffffff));
    lua_pushboolean(L, isSigned);
    lua_call(L, 3, 1);
}

/// The Lua API has no way to ask for the value or for its signedness, but its text tells both: "-5LL", "5ULL".
Value ReadWideInteger(lua_State* L, int index) {
    if (!luaL_callmeta(L, index, "__tostring")) throw TypeError("expected a 64-bit integer");
    const std::string text(TextAt(L, -1));
    lua_pop(L, 1);
    if (text.ends_with("ULL")) {
        if (const auto integer = ParseInteger<std::uint64_t>(Trim(text, "UL"))) return Value(*integer);
    } else if (const auto integer = ParseInteger<std::int64_t>(Trim(text, "L"))) {
        return Value(*integer);
    }
    throw TypeError("expected a 64-bit integer, got " + text);
}

}  // namespace Scripting
