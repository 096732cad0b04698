#pragma once

#include "lua/vm.h"

// The modules written here. Most are static libraries like any other, and so get the binding's argument checks.

namespace Scripting::Modules {

struct Struct {
    static void Describe(Engine::TypeBuilder<Struct>& type);
};

struct Pb {
    static void Describe(Engine::TypeBuilder<Pb>& type);
};

struct FixMath {
    static void Describe(Engine::TypeBuilder<FixMath>& type);
};

struct FixRander {
    static void Describe(Engine::TypeBuilder<FixRander>& type);
};

struct Crypt {
    static void Describe(Engine::TypeBuilder<Crypt>& type);
};

void PushProtobuf(Vm& vm, lua_State* L);

/// The bytes from a position, counted from 1. Throws for one that is neither in the data nor just behind it.
inline std::string_view From(std::string_view data, std::int64_t position) {
    if (position < 1 || position > std::ssize(data) + 1) throw Engine::Exception("the position is outside the data");
    return data.substr(static_cast<size_t>(position - 1));
}

/// The bits of any integer, signed or not.
inline std::uint64_t BitsOf(const Engine::Value& integer) {
    const auto* number = integer.If<double>();
    if (integer.If<std::uint64_t>() || (number && *number >= 0)) return Engine::FromValue<std::uint64_t>(integer);
    return static_cast<std::uint64_t>(Engine::FromValue<std::int64_t>(integer));
}

}  // namespace Scripting::Modules
