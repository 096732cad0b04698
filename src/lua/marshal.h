#pragma once

#include "lua/vm.h"

// Values on their way between the Lua stack and C++. Indices are positive. Nothing here runs a script's code.

namespace Scripting {

namespace Detail {
void Push(Vm& vm, lua_State* L, const Engine::Value& value);
Engine::Value Read(Vm& vm, lua_State* L, int index, const Engine::Shape& shape);
}  // namespace Detail

inline void Push(Vm& vm, lua_State* L, const Engine::Value& value) {
    const auto* number = value.If<double>();
    number ? lua_pushnumber(L, *number) : Detail::Push(vm, L, value);
}
void PushAll(Vm& vm, lua_State* L, std::span<const Engine::Value> values);

/// Throws `TypeError` for what cannot become a `shape`. Text is borrowed from the stack.
inline Engine::Value Read(Vm& vm, lua_State* L, int index, const Engine::Shape& shape) {
    const bool wantsNumber = shape.kind == Engine::Kind::Number || shape.kind == Engine::Kind::Integer;
    if (wantsNumber && lua_type(L, index) == LUA_TNUMBER) return Engine::Value(lua_tonumber(L, index));
    return Detail::Read(vm, L, index, shape);
}
/// Whatever is there. Functions, and tables other than vectors, come as references.
Engine::Value ReadAny(Vm& vm, lua_State* L, int index);
/// Everything from `first` on, safe to keep.
std::vector<Engine::Value> ReadAll(Vm& vm, lua_State* L, int first = 1);

/// How well a script value suits a parameter.
enum class Fit { No, Converted, Exact };
Fit FitOf(Vm& vm, lua_State* L, int index, const Engine::Shape& shape);

/// For messages: "nil", "Engine.Camera", "a destroyed Engine.Camera".
std::string NameAt(lua_State* L, int index);

}  // namespace Scripting
