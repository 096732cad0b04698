#pragma once

#include <cstdint>

#include "engine/core/bytes.h"
#include "engine/reflect/type_builder.h"

namespace Zentho::Lua {

/// Hands the scripts the game messages that no handler of the framework takes.
class NetProxy {
public:
    static void Describe(Engine::TypeBuilder<NetProxy>& type) {
        type.StaticField("onDispatch", &onDispatch).Static("Dispatch", Dispatch);
    }

    /// Starts with a handler that drops every message, so that a script may keep the one it finds and call it.
    static inline Engine::Event<int, const Engine::Bytes&> onDispatch{[](int, const Engine::Bytes&) {}};

    static void Dispatch(std::uint16_t command, const Engine::Bytes& data) { onDispatch(command, data); }
};

}  // namespace Zentho::Lua
