/*
 * Sends a log line to the sink at once and to listeners on the main thread. The writing calls end
 * in `Write`, which counts faults, calls the sink under the lock, then raises the event or queues
 * the line, depending on the calling thread. `DeliverPending` later empties that queue.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/exception.h"
#include "engine/core/guard.h"
#include "engine/core/immortal.h"

namespace Engine {
namespace {

// Set during static initialisation, which normally runs on the thread that enters `main`.
const std::thread::id kMainThread = std::this_thread::get_id();

/// Bounds the backlog of a program that logs from its threads and never steps a frame.
constexpr size_t kMaxPendingLines = 10'000;

void PrintLine(LogType type, std::string_view message, std::string_view stackTrace) {
    std::string text =
        type == LogType::Log ? fmt::format("{}\n", message) : fmt::format("{}: {}\n", NameOf(type), message);
    if (IsFault(type)) text += stackTrace;
    if (text.back() != '\n') text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Owns its strings, since a queued line can outlive the views given to `Write`.
struct Line {
    std::string message;
    std::string stackTrace;
    LogType type;
};

struct LogState {
    /// Guards `sink`, `pending` and `mentioned`.
    std::mutex lock;
    Log::Sink sink = PrintLine;
    std::vector<Line> pending;
    std::unordered_set<std::string> mentioned;
    std::atomic<int> errorCount = 0;

    Event<const std::string&, const std::string&, LogType> messageReceived;
    // Not covered by the lock, and neither is the event, so both belong to the main thread.
    bool raising = false;

    void Raise(const Line& line) {
        // A listener that logs comes back here through `Write`; returning early stops the
        // recursion.
        if (std::exchange(raising, true)) return;
        RaiseGuarded(messageReceived, line.message, line.stackTrace, line.type);
        raising = false;
    }
};

}  // namespace

std::string_view NameOf(LogType type) {
    // Indexed by the enum's value, so the order must match `LogType`.
    constexpr std::string_view kNames[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    return kNames[static_cast<int>(type)];
}

void Log::Exception(const std::exception& failure, std::source_location where) {
    // `Engine::` is needed because the function `Log::Exception` hides the class here.
    const auto* traced = dynamic_cast<const Engine::Exception*>(&failure);
    Write(LogType::Exception, failure.what(), traced ? traced->stackTrace() : StackLine(where));
}

void Log::WriteFrom(LogType type, std::string_view message, const std::source_location& where) {
    Write(type, message, StackLine(where));
}

bool Log::IsFirstMention(const std::string& line) {
    auto& state = Immortal<LogState>();
    const std::scoped_lock lock(state.lock);
    return state.mentioned.insert(line).second;
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    auto& state = Immortal<LogState>();
    if (IsFault(type)) ++state.errorCount;

    Line line{std::string(message), std::string(stackTrace), type};
    std::unique_lock lock(state.lock);
    // Runs with the lock held, so a sink must not log or call `SetSink`.
    if (state.sink) state.sink(type, message, stackTrace);
    if (std::this_thread::get_id() == kMainThread) {
        // Listeners may log, which takes this non-recursive lock again.
        lock.unlock();
        state.Raise(line);
    } else if (state.pending.size() < kMaxPendingLines) {
        // Past the limit a line has reached the sink but is not kept for listeners.
        state.pending.push_back(std::move(line));
    }
}

Event<const std::string&, const std::string&, LogType>& Log::messageReceived() {
    return Immortal<LogState>().messageReceived;
}

void Log::DeliverPending() {
    auto& state = Immortal<LogState>();
    std::unique_lock lock(state.lock);
    // Taking the whole queue lets listeners run without the lock.
    const std::vector<Line> lines = std::exchange(state.pending, {});
    lock.unlock();
    for (const Line& line : lines) state.Raise(line);
}

void Log::SetSink(Sink sink) {
    auto& state = Immortal<LogState>();
    const std::scoped_lock lock(state.lock);
    state.sink = std::move(sink);
}

int Log::errorCount() {
    return Immortal<LogState>().errorCount;
}

}  // namespace Engine
