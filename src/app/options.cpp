/*
 * Builds the client's options from defaults and the command line. The defaults are put in first
 * and the parser writes over them, so an option left out keeps its default. Help and errors both
 * leave the parser as exceptions, which become exit codes here.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "engine/core/text.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Zentho::App {
namespace {

constexpr int kUsageExitCode = 2;
constexpr int kMaxSide = 8192;

const std::map<std::string, SystemLanguage> kLanguages = {
    {"zh", SystemLanguage::ChineseSimplified}, {"ja", SystemLanguage::Japanese}, {"en", SystemLanguage::English}};

// If the link cannot be read the path is empty, and the answer is "content/package" relative to
// the working directory.
fs::path PackageBesideProgram() {
    std::error_code unknown;
    return fs::read_symlink("/proc/self/exe", unknown).parent_path() / "content/package";
}

// An empty XDG_DATA_HOME counts as unset. Without HOME too, the folder lies under the working
// directory.
fs::path UsersDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "zentho";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/zentho";
}

void SetSize(Device::HostOptions& host, std::string_view text) {
    const auto [width, height] = SplitOnce(text, 'x');
    // Text that is no integer becomes 0, which the range test below refuses: "1280x" fails by its
    // height, "9000x720" by its width.
    host.width = ParseInteger<int>(width).value_or(0);
    host.height = ParseInteger<int>(height).value_or(0);
    if (std::min(host.width, host.height) < 1 || std::max(host.width, host.height) > kMaxSide) {
        throw CLI::ValidationError("--size", "expected a size such as 1280x720");
    }
}

}  // namespace

std::variant<Options, int> ParseCommandLine(int count, const char* const* arguments) {
    Options options{.package = PackageBesideProgram(), .data = UsersDataFolder()};
    CLI::App line("The Zentho client.", "zentho");
    // Set before any option is added, because options take these defaults when they are created.
    // With it, "--scene Launcher --scene Direct" means Direct.
    line.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    line.add_option("--package", options.package, "The app package's data folder")
        ->type_name("DIR")
        ->capture_default_str();
    line.add_option("--data", options.data, "Holds files/, cache/ and prefs.json")
        ->type_name("DIR")
        ->capture_default_str();
    line.add_option("--scene", options.scene, "The built-in first scene: Launcher, or Direct for the game without it")
        ->type_name("NAME")
        ->capture_default_str();
    line.add_flag("--headless", options.host.headless, "No window and no sound");
    line.add_option_function<std::string>(
            "--size", [&](const std::string& size) { SetSize(options.host, size); }, "Of the window, in pixels")
        ->type_name("WxH");
    // The membership check runs before the callback, so at() meets known codes only.
    line.add_option_function<std::string>(
            "--language", [&](const std::string& code) { options.language = kLanguages.at(code); },
            "The device's language")
        ->check(CLI::IsMember(kLanguages));
    line.add_option("--fixed-dt", options.fixedFrameTime,
                    "Simulate this many seconds a frame, as fast as it will go, but never ahead of the loads and "
                    "requests under way")
        ->check(CLI::Range(1e-4, 60.0));
    line.add_option("--frames", options.frames,
                    "Quit after this many frames; an error if the game's scripts have not started by then")
        ->check(CLI::NonNegativeNumber);
    line.add_option("--input", options.input, "Scripted input, a step on each line")->check(CLI::ExistingFile);
    line.add_flag("--strict", options.strict, "Exit with 1 if an error was logged");
    line.add_flag("--print-reference", options.printReference, "Print the scripts' reference in Markdown and exit");

    try {
        line.parse(count, arguments);
    } catch (const CLI::ParseError& outcome) {
        // Asking for help arrives here as well, with code 0. The library's various error codes all
        // become 2.
        return line.exit(outcome) == 0 ? 0 : kUsageExitCode;
    }
    // Has to follow the parse: a fixed frame time turns pacing off, so that simulated frames run
    // as fast as they can.
    options.host.paced = !options.fixedFrameTime;
    return options;
}

}  // namespace Zentho::App
