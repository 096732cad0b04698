#pragma once

#include <vector>

#include "foundation/singleton.h"

namespace Zentho::Base {

/// Steps routines once a frame, whatever they yield. What a step throws passes to the caller.
class CoroutineManager final : public Utilities::Singleton<CoroutineManager> {
public:
    CoroutineManager() { mTasks.reserve(8); }

    /// Runs the first step before it returns.
    void StartCoroutine(Engine::Routine routine);
    /// Routines that are started meanwhile wait for the next call.
    void Update();
    /// Forgets all routines.
    void Dispose() { std::exchange(mTasks, {}); }

private:
    struct CoroutineTask {
        Engine::Routine routine;
        bool done = false;
    };

    /// Shared, since a step may change the list.
    std::vector<std::shared_ptr<CoroutineTask>> mTasks;
};

}  // namespace Zentho::Base
