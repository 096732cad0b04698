#include "engine/core/clock.h"

#include "engine/core/immortal.h"

namespace Engine {
namespace {

using namespace std::chrono;

class MachineClock final : public Clock {
public:
    double Elapsed() const override { return duration<double>(steady_clock::now() - mStart).count(); }
    system_clock::time_point Calendar() const override { return system_clock::now(); }

private:
    steady_clock::time_point mStart = steady_clock::now();
};

struct Installed {
    std::shared_ptr<const Clock> clock = std::make_shared<MachineClock>();
};

}  // namespace

const Clock& Clock::Current() {
    return *Immortal<Installed>().clock;
}

void Clock::Install(std::shared_ptr<const Clock> clock) {
    Immortal<Installed>().clock = std::move(clock);
}

system_clock::time_point ManualClock::Calendar() const {
    return start + round<system_clock::duration>(duration<double>(Elapsed()));
}

}  // namespace Engine
