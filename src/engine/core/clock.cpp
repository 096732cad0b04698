/*
 * Keeps the installed clock and the count of background work in shared objects obtained from
 * Immortal. Begin and End change the count under its lock, and the End that brings it to zero
 * wakes WaitUntilNone.
 */
#include "engine/core/clock.h"

#include <condition_variable>
#include <mutex>

#include "engine/core/immortal.h"

namespace Engine {
namespace {

using namespace std::chrono;

class MachineClock final : public Clock {
public:
    // The steady clock is unaffected when the device's date is changed.
    double Elapsed() const override { return duration<double>(steady_clock::now() - mStart).count(); }
    system_clock::time_point Calendar() const override { return system_clock::now(); }

private:
    steady_clock::time_point mStart = steady_clock::now();
};

struct Installed {
    std::shared_ptr<const Clock> clock = std::make_shared<MachineClock>();
};

struct UnderWay {
    /// Guards `count`.
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
};

}  // namespace

const Clock& Clock::Current() {
    return *Immortal<Installed>().clock;
}

void Clock::Install(std::shared_ptr<const Clock> clock) {
    Immortal<Installed>().clock = std::move(clock);
}

void BackgroundWork::Begin() {
    auto& work = Immortal<UnderWay>();
    const std::scoped_lock lock(work.lock);
    ++work.count;
}

void BackgroundWork::End() {
    auto& work = Immortal<UnderWay>();
    const std::scoped_lock lock(work.lock);
    if (--work.count == 0) work.changed.notify_all();
}

bool BackgroundWork::WaitUntilNone(duration<double> patience) {
    auto& work = Immortal<UnderWay>();
    std::unique_lock lock(work.lock);
    // Waiting releases the lock so that End can get in. With nothing under way it returns true at
    // once.
    return work.changed.wait_for(lock, patience, [&] { return work.count <= 0; });
}

system_clock::time_point ManualClock::Calendar() const {
    // Elapsed seconds are fractional, so they are rounded to the system clock's ticks before being
    // added.
    return start + round<system_clock::duration>(duration<double>(Elapsed()));
}

}  // namespace Engine
