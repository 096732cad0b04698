#pragma once

#include <string>

#include "engine/core/log.h"

/// The engine's side of crash reporting: once switched on, it passes every line of the engine log to its listeners.
/// The log capture is one of them, and a crash-reporting service would be another.
class CrashReportAgent {
public:
    static void Describe(Engine::TypeBuilder<CrashReportAgent>& type);

    /// Raised on the main thread with a message, its stack trace and its type.
    static Engine::Event<const std::string&, const std::string&, Engine::LogType>& logCallbacks();

    /// For good. A second call does nothing.
    static void EnableExceptionHandler();
    static bool IsEnabled() { return sEnabled; }

private:
    static inline bool sEnabled = false;
};
