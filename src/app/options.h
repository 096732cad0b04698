#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "device/host.h"
#include "engine/core/application.h"

namespace Zentho::App {

/// What the command line asks for; `zentho --help` says what each means.
struct Options {
    std::filesystem::path package;
    std::filesystem::path data;
    std::string scene = "Launcher";
    Device::HostOptions host;
    Engine::SystemLanguage language = Engine::SystemLanguage::English;
    std::optional<double> fixedFrameTime;
    std::optional<int> frames;
    /// Empty for none.
    std::filesystem::path input;
    bool strict = false;
    bool printReference = false;
};

/// Answers an exit code instead when it has printed the help, or what is wrong with the command line.
std::variant<Options, int> ParseCommandLine(int count, const char* const* arguments);

}  // namespace Zentho::App
