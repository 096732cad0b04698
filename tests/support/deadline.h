#pragma once

#include <chrono>
#include <functional>

/// Waits in real time, without stepping a frame, until `done`: for work on other threads. False when patience runs
/// out, so that a test which waits for something that never comes fails instead of hanging.
[[nodiscard]] bool WaitFor(const std::function<bool()>& done,
                           std::chrono::duration<double> patience = std::chrono::seconds(30));
