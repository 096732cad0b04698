/*
 * Puts a callback into the engine's log for the lifetime of the object and stores what arrives
 * under a mutex. The public queries differ in the predicate they hand to `Select`, which copies
 * the matching messages under the same mutex.
 */
#include "support/captured_log.h"

using Engine::LogType;

CapturedLog::CapturedLog() {
    Engine::Log::SetSink([this](LogType type, std::string_view message, std::string_view) {
        // The cut to 500 characters concerns the printout; the stored message is whole.
        fmt::print("    {}: {}\n", NameOf(type), message.substr(0, 500));
        const std::scoped_lock lock(mLock);
        mLines.emplace_back(type, message);
    });
}

CapturedLog::~CapturedLog() {
    // The callback holds `this`, so it must be gone before the members are.
    Engine::Log::SetSink(nullptr);
}

std::vector<std::string> CapturedLog::Errors() const {
    return Select(Engine::IsFault);
}

std::vector<std::string> CapturedLog::Warnings() const {
    return Select([](LogType type) { return type == LogType::Warning; });
}

std::vector<std::string> CapturedLog::Infos() const {
    return Select([](LogType type) { return type == LogType::Log; });
}

std::vector<std::string> CapturedLog::Lines() const {
    return Select([](LogType) { return true; });
}

void CapturedLog::ClearLog() {
    const std::scoped_lock lock(mLock);
    mLines.clear();
}

std::vector<std::string> CapturedLog::Select(bool (*wanted)(LogType)) const {
    const std::scoped_lock lock(mLock);
    std::vector<std::string> selected;
    for (const auto& [type, message] : mLines) {
        if (wanted(type)) selected.push_back(message);
    }
    return selected;
}
