#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

/// Collects the engine log, from every thread, for as long as it lives. The lines are still printed.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();

    /// Errors, asserts and exceptions.
    std::vector<std::string> Errors() const;
    std::vector<std::string> Warnings() const;
    std::vector<std::string> Infos() const;
    std::vector<std::string> Lines() const;
    void ClearLog();

private:
    std::vector<std::string> Select(bool (*wanted)(Engine::LogType)) const;

    mutable std::mutex mLock;
    std::vector<std::pair<Engine::LogType, std::string>> mLines;
};
