/*
 * Polls `done` every 100 microseconds against the steady clock, asking before it looks at the
 * deadline, so even zero patience gets one try.
 */
#include "support/deadline.h"

#include <thread>

bool WaitFor(const std::function<bool()>& done, std::chrono::duration<double> patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}
