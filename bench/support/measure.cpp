/*
 * Supplies the benchmarks with their figures and prints them. It replaces the global `operator
 * new` and `operator delete` for the whole program, which is how allocations get counted, and it
 * times work through Google Benchmark with a reporter that keeps the best run instead of printing.
 * The library's list of benchmarks is shared, so timings have to follow one another and not be
 * nested.
 */
#include "support/measure.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

// One counter per thread, so it needs no lock. It only rises; freeing memory does not lower it.
thread_local size_t tAllocations = 0;

// Starts at infinity, so the first run reported replaces it.
class BestRun final : public benchmark::BenchmarkReporter {
public:
    double seconds = std::numeric_limits<double>::infinity();

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and median, which
            // are not runs.
            if (run.run_type != Run::RT_Iteration) continue;
            // The time covers all iterations: 0.05 s over 1,000 of them is 50 us a call.
            seconds = std::min(seconds, run.real_accumulated_time / static_cast<double>(run.iterations));
        }
    }
};

std::string Duration(double seconds) {
    if (seconds < 1e-6) return fmt::format("{:.1f} ns", seconds * 1e9);
    if (seconds < 1e-3) return fmt::format("{:.1f} us", seconds * 1e6);
    return fmt::format("{:.1f} ms", seconds * 1e3);
}

const char* Verdict(bool met) {
    return met ? "met " : "MISS";
}

}  // namespace

// The standard array and nothrow forms end up here as well, so they count too.
void* operator new(size_t size) {
    ++tAllocations;
    // malloc may answer a request for 0 bytes with null, which would look like a failure.
    if (void* memory = std::malloc(std::max<size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

// Objects aligned beyond the default (the sequencer's are, to cache lines) come through these, and count too.
void* operator new(size_t size, std::align_val_t alignment) {
    ++tAllocations;
    const auto align = static_cast<size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment: 100 bytes aligned to 64 become 128.
    if (void* memory = std::aligned_alloc(align, (std::max<size_t>(size, 1) + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}

double SecondsPerCall(const std::function<void()>& work) {
    const auto loop = [&](benchmark::State& state) {
        while (state.KeepRunning()) work();
    };
    benchmark::RegisterBenchmark("work", loop)->UseRealTime()->MinTime(0.05)->Repetitions(9);
    BestRun best;
    benchmark::RunSpecifiedBenchmarks(&best, ".");
    // Without this the next call would run this benchmark again, with a reference to work that is
    // gone.
    benchmark::ClearRegisteredBenchmarks();
    return best.seconds;
}

size_t CountAllocations(const std::function<void()>& work) {
    // The counter is never reset; the difference is what counts.
    const size_t before = tAllocations;
    work();
    return tAllocations - before;
}

void ReportRatio(std::string_view what, double seconds, std::string_view baseline, double baselineSeconds,
                 double target) {
    const double ratio = seconds / baselineSeconds;
    fmt::print("{}  {}: {}; {}: {}; ratio {:.2f}, target {:.2f}\n", Verdict(ratio <= target), what, Duration(seconds),
               baseline, Duration(baselineSeconds), ratio, target);
}

void ReportLimit(std::string_view what, double figure, double target, std::string_view unit) {
    fmt::print("{}  {}: {:.4g} {}; target {:.4g}\n", Verdict(figure <= target), what, figure, unit, target);
}
