#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <sys/resource.h>

#include "e2e/process.h"
#include "support/folders.h"
#include "support/measure.h"

// From a fresh install to the game's first call of `GameMain.Start`, headless: the time it takes and the most memory
// that the program has held by then. Each start is a program of its own on a data folder of its own.

namespace {

constexpr int kStarts = 5;

struct Start {
    double seconds = 0;
    double mebibytes = 0;
};

Start StartOnce() {
    const TempFolder data;
    const auto begun = std::chrono::steady_clock::now();
    Process client({ZENTHO_PROGRAM, "--package", BuildFolder() / "content/package", "--data", data.Path(), "--headless",
                    "--scene", "Direct"});
    if (!client.WaitFor("GameMain.Start")) {
        fmt::print("The client ended before it started the game:\n{}\n", client.Output());
        std::exit(1);
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begun;
    client.Signal(SIGKILL);
    client.Wait();

    // The largest of the children that have been waited for; each start is larger than none before it.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return {seconds.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

}  // namespace

int main() {
    double fastest = std::numeric_limits<double>::infinity();
    double largest = 0;
    for (int i = 0; i < kStarts; ++i) {
        const Start start = StartOnce();
        fastest = std::min(fastest, start.seconds);
        largest = std::max(largest, start.mebibytes);
    }
    ReportLimit("headless start to GameMain.Start, best of 5", fastest, 0.3, "s");
    ReportLimit("memory held by then, the most of 5", largest, 80, "MiB");
}
