/*
 * Provides the fallback for opening a link, which just logs it, and records the exit code.
 */
#include "engine/core/application.h"

#include "engine/core/log.h"

namespace Engine {

void SystemServices::OpenURL(const std::string& url) {
    Log::Info("No browser to open {0}", url);
}

void Application::Quit(int exitCode) {
    if (!sExitCode) sExitCode = exitCode;
}

}  // namespace Engine
