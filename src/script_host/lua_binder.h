#pragma once

#include <span>

#include "lua/state.h"

/// Makes the registries visible in a new state. They name types of every folder, so `app` holds them and hands them in.
class LuaBinder {
public:
    static inline std::span<const Scripting::Binding> types;
    /// Also what the Lua host fills the `DelegateFactory` with.
    static inline std::span<const Scripting::Binding> delegates;

    static void Bind(Scripting::State& state);
};
