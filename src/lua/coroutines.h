#pragma once

#include "engine/scene/behaviour.h"
#include "lua/state.h"

namespace Scripting {

/// Gives scripts `StartCoroutine`, `StopCoroutine` and the `WaitFor…` functions. Their coroutines run as routines of
/// `host`, and end with it.
void RegisterCoroutines(State& state, Engine::Ref<Engine::Behaviour> host);

}  // namespace Scripting
