#pragma once

#include "lua/vm.h"

// A 64-bit integer is a number where that is exact, and a LuaJIT 64-bit integer otherwise.

namespace Scripting {

/// What `lua_type` answers for one.
inline constexpr int kWideIntegerType = 10;

void PushWideInteger(Vm& vm, lua_State* L, std::uint64_t bits, bool isSigned);
Engine::Value ReadWideInteger(lua_State* L, int index);

template <std::integral T>
constexpr bool IsExactAsNumber(T integer) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 53;
    return std::cmp_less_equal(integer, kLimit) && std::cmp_greater_equal(integer, -kLimit);
}

template <std::integral T>
void PushInteger(Vm& vm, lua_State* L, T integer) {
    if (IsExactAsNumber(integer)) return lua_pushnumber(L, static_cast<lua_Number>(integer));
    PushWideInteger(vm, L, static_cast<std::uint64_t>(integer), std::is_signed_v<T>);
}

}  // namespace Scripting
