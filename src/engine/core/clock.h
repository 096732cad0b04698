#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace Engine {

/// Where the engine reads the time. Any thread may read.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since start-up; never goes back.
    virtual double Elapsed() const = 0;
    /// The device's idea of the date.
    virtual std::chrono::system_clock::time_point Calendar() const = 0;

    /// The machine's own clock unless another was installed.
    static const Clock& Current();
    /// Call before the first frame and before any thread starts.
    static void Install(std::shared_ptr<const Clock> clock);
};

/// Work on other threads whose outcome a later frame delivers: file loads and web requests. A simulated run waits for
/// it before each frame, so that simulated time never runs ahead of what the game is waiting for. Any thread may call.
class BackgroundWork {
public:
    /// Each `Begin` is followed by one `End`, when the outcome is ready to be delivered.
    static void Begin();
    static void End();
    /// Blocks until none is under way; false when `patience` of real time has run out first.
    static bool WaitUntilNone(std::chrono::duration<double> patience);
};

/// A clock that moves only when told to, for tests and simulated runs.
class ManualClock final : public Clock {
public:
    /// The date at which `Elapsed` is 0.
    std::chrono::system_clock::time_point start = std::chrono::system_clock::now();

    void Advance(double seconds) { mElapsed += seconds; }

    double Elapsed() const override { return mElapsed; }
    std::chrono::system_clock::time_point Calendar() const override;

private:
    std::atomic<double> mElapsed = 0;
};

}  // namespace Engine
