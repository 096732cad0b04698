/*
 * Collects log lines and appends them to a file once a frame. Lines handed over by other threads
 * wait in a locked list until Update replays them into the engine log. What LogCallback hears and
 * lets through by level is queued in memory, and Update empties that queue into the file last, so
 * a failed write leaves the unwritten lines for a later frame.
 */
#include "shell/watch_dog.h"

#include <cstdio>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/guard.h"
#include "platform/crash_report_agent.h"
#include "shell/switch_on_off_elements.h"

using namespace Engine;

namespace Zentho {
namespace {

std::string Tagged(const std::string& message, LogType type) {
    if (type == LogType::Log) return message;
    return Format(type == LogType::Warning ? "<color=yellow>{0}</color>" : "<color=red>{0}</color>", message);
}

[[noreturn]] void ThrowWriteFailure(const std::string& path) {
    throw std::system_error(errno, std::generic_category(), "Cannot write " + path);
}

}  // namespace

auto WatchDog::GetLogLevel(LogType type) -> LogLevel {
    switch (type) {
        case LogType::Error: return LogLevel::Error;
        case LogType::Assert: return LogLevel::Assert;
        case LogType::Warning: return LogLevel::Warning;
        case LogType::Log: return LogLevel::Log;
        case LogType::Exception: return LogLevel::Exception;
    }
    return LogLevel::None;
}

auto WatchDog::dynLogLevel() -> LogLevel {
    // A setting of 2 means Error, which passes errors, asserts and exceptions and stops plain logs
    // and warnings. None ranks above every type's level, so a negative setting stops everything.
    const int level = SwitchOnOffElements::Instance().GetValue(SwitchOnoffKey::DEBUG_LOG_LEVEL);
    return switchPanel && level >= 0 ? static_cast<LogLevel>(level) : LogLevel::None;
}

void WatchDog::Awake() {
    sInstance = this;
    CrashReportAgent::logCallbacks().Add(this, &WatchDog::LogCallback);
}

void WatchDog::LogCallback(const std::string& message, const std::string& stackTrace, LogType type) {
    if (!logToDisk || GetLogLevel(type) < dynLogLevel()) return;
    Hold(Format("{0}: {1}", NameOf(type), Tagged(message, type)));
    if (IsFault(type)) Hold(stackTrace);
}

void WatchDog::Hold(std::string line) {
    if (mPendingLines.size() == kMaxPendingLines) mPendingLines.pop_front();
    mPendingLines.push_back(std::move(line) + '\n');
}

void WatchDog::ThreadLog(LogType type, std::string message) {
    const std::scoped_lock lock(mThreadLock);
    mThreadLines.push_back({std::move(message), type});
}

void WatchDog::ThreadLog(std::exception_ptr exception) {
    const std::scoped_lock lock(mThreadLock);
    mThreadLines.push_back({{}, LogType::Exception, std::move(exception)});
}

void WatchDog::Update() {
    ReplayThreadLines();
    if (logToDisk) WritePendingLines();
}

void WatchDog::ReplayThreadLines() {
    std::vector<LogLine> lines;
    {
        const std::scoped_lock lock(mThreadLock);
        // Only the swap runs under the lock. Logging below may lead to code that calls ThreadLog
        // itself, which could deadlock on this non-recursive mutex; such a line lands in the
        // emptied list and waits for the next frame.
        lines.swap(mThreadLines);
    }
    for (const LogLine& line : lines) {
        if (line.e) {
            Guarded([&] { std::rethrow_exception(line.e); });
        } else if (GetLogLevel(line.lType) != LogLevel::None) {
            Log::Write(line.lType == LogType::Assert ? LogType::Error : line.lType, line.lMsg, "");
        }
    }
}

/// Unbuffered, so that after a failure it is known exactly what has reached the file.
void WatchDog::WritePendingLines() {
    const std::string path = Application::persistentDataPath + "/zentho.log";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "ab"), std::fclose);
    if (!file) ThrowWriteFailure(path);
    std::setbuf(file.get(), nullptr);
    for (; !mPendingLines.empty(); mPendingLines.pop_front()) {
        std::string& line = mPendingLines.front();
        // Removes just the bytes that were accepted: if 4 of 10 are written, the other 6 stay at
        // the front of the queue and the next attempt goes on with them.
        line.erase(0, std::fwrite(line.data(), 1, line.size(), file.get()));
        if (!line.empty()) ThrowWriteFailure(path);
    }
}

}  // namespace Zentho
