#pragma once

#include <functional>

namespace Zentho::Base {

/// How work from any thread reaches the main thread.
class MainThreadManager final {
public:
    /// Any thread may call it.
    static void QueueOnMainThread(std::function<void()> action);

    /// Runs what has been queued so far, in order and outside the lock; what that queues waits for the next call.
    /// A failure is logged, and the actions behind it are dropped. With nothing queued it takes no lock.
    static void Update();
};

}  // namespace Zentho::Base
