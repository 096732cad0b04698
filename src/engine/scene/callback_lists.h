#pragma once

#include "engine/scene/behaviour.h"

namespace Engine {

/// For each per-frame callback, the running behaviours that override it, in the order they began to run.
/// Joining and leaving take constant time and are safe during a pass; who joins then is called from the next pass on.
class CallbackLists {
public:
    /// A behaviour that has not started waits for `StartNewcomers`.
    static void Join(Behaviour& behaviour);
    static void Leave(Behaviour& behaviour);

    /// Also starts those that the `Start` callbacks themselves add.
    static void StartNewcomers();
    static void Run(Callback callback);

private:
    static void Compact(size_t list);
};

}  // namespace Engine
