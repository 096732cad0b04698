#pragma once

#include <exception>

#include "engine/core/event.h"
#include "engine/core/log.h"

namespace Engine {

/// Runs somebody else's code and logs its failure instead of passing it on. Answers whether it succeeded.
template <class Callback>
bool Guarded(Callback&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& failure) {
        Log::Exception(failure);
        return false;
    }
}

/// Raises `event` so that one listener's failure is logged and the others still run.
template <class... Args, class... Given>
void RaiseGuarded(const Event<Args...>& event, Given&&... args) {
    event.ForEach([&](const Listener<Args...>& listener) { Guarded([&] { listener.call(args...); }); });
}

}  // namespace Engine
