#pragma once

#include <functional>

namespace Engine {

/// The thread that reads and decodes content, one job at a time. It starts with the first job and ends at shutdown,
/// when the jobs that are still waiting are dropped. Call from the main thread only.
class LoadingThread {
public:
    /// Runs `work` on the thread, then `finish` on the main thread at the start of a frame. What either throws is
    /// logged. What they capture is let go on the main thread.
    static void Run(std::function<void()> work, std::function<void()> finish);

    /// Blocks until all work is done, so that the next frame finishes every job.
    static void WaitUntilIdle();
};

}  // namespace Engine
