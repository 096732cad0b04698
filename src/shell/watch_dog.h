#pragma once

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/behaviour.h"

namespace Zentho {

/// Appends the log lines that pass the debug switches' level to "zentho.log" in the persistent folder, once a frame.
/// It hears the log through the crash reporter, and so only once that has been switched on.
class WatchDog final : public Engine::Behaviour {
public:
    enum class LogLevel { Log, Warning, Error, Assert, Exception, None };

    /// While the file cannot be written, the oldest lines beyond this many are dropped.
    static constexpr size_t kMaxPendingLines = 10'000;

    /// The one that woke last.
    static Engine::Ref<WatchDog> Instance() { return sInstance; }
    /// The debug switch panel enters itself here. While there is none, every line is dropped.
    static inline Engine::Ref<Engine::Component> switchPanel;

    /// Lines that come while it is off are never written.
    bool logToDisk = false;

    static LogLevel GetLogLevel(Engine::LogType type);
    /// The lowest level that passes.
    static LogLevel dynLogLevel();

    void LogCallback(const std::string& message, const std::string& stackTrace, Engine::LogType type);

    /// Any thread may call these. The line reaches the engine log in the next frame.
    void ThreadLog(Engine::LogType type, std::string message);
    void ThreadLog(std::exception_ptr exception);

private:
    struct LogLine {
        std::string lMsg;
        Engine::LogType lType;
        std::exception_ptr e;
    };

    void Awake() override;
    void Update() override;

    void Hold(std::string line);
    void ReplayThreadLines();
    void WritePendingLines();

    static inline Engine::Ref<WatchDog> sInstance;

    /// With their line ends. Of a line that was written in part, the rest.
    std::deque<std::string> mPendingLines;

    std::mutex mThreadLock;
    /// Guarded by `mThreadLock`.
    std::vector<LogLine> mThreadLines;
};

}  // namespace Zentho
