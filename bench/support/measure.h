#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

/// Seconds that one call of `work` takes: the best of several Google Benchmark runs, which other load disturbs least.
double SecondsPerCall(const std::function<void()>& work);

/// How often `work` calls `operator new` on this thread.
size_t CountAllocations(const std::function<void()>& work);

/// Prints two times with their ratio and the highest ratio aimed at. A miss is said, and is no failure.
void ReportRatio(std::string_view what, double seconds, std::string_view baseline, double baselineSeconds,
                 double target);

/// Prints a figure that has no baseline beside the most it should be.
void ReportLimit(std::string_view what, double figure, double target, std::string_view unit);
