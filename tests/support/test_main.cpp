// The main of every test binary. The engine's services are process-wide and have no reset, so each test runs in a
// process of its own: run with more than one test selected, the binary runs itself once for each of them, one after
// the other, and sums up. One selected test, a listing, and a run under ZENTHO_TEST_IN_PROCESS stay in this process.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kInProcess = "ZENTHO_TEST_IN_PROCESS";
/// As long as ctest gives one test.
constexpr auto kPatience = std::chrono::seconds(300);

bool HasFlag(const std::vector<std::string>& arguments, std::string_view flag) {
    for (const std::string& argument : arguments) {
        if (argument == flag || argument.starts_with(std::string(flag) + "=")) return true;
    }
    return false;
}

/// What the first child says about the tests that the command line selects, one "Suite.Name" a line.
std::vector<std::string> SelectedTests(const std::string& self, const std::vector<std::string>& arguments) {
    std::string command = "'" + self + "' --gtest_list_tests";
    for (const std::string& argument : arguments) {
        if (argument.starts_with("--gtest_filter") || argument == "--gtest_also_run_disabled_tests") {
            std::string quoted;
            for (const char letter : argument) quoted += letter == '\'' ? std::string("'\\''") : std::string(1, letter);
            command += " '" + quoted + "'";
        }
    }
    std::vector<std::string> tests;
    FILE* listing = popen(command.c_str(), "r");
    if (!listing) return tests;
    std::string suite;
    char line[4096];
    while (fgets(line, sizeof line, listing)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (const size_t comment = text.find("  #"); comment != text.npos) text.erase(comment);
        if (text.empty()) continue;
        if (text.starts_with("  ")) {
            const std::string test = suite + text.substr(2);
            if (test.find("DISABLED_") == test.npos || HasFlag(arguments, "--gtest_also_run_disabled_tests"))
                tests.push_back(test);
        } else {
            suite = text;
        }
    }
    pclose(listing);
    return tests;
}

/// Runs the binary on one test, and answers whether it passed. A test that outlasts `kPatience` is stopped.
bool RunAlone(const std::string& self, const std::vector<std::string>& arguments, const std::string& test) {
    std::vector<std::string> own = {self};
    for (const std::string& argument : arguments) {
        if (!argument.starts_with("--gtest_filter")) own.push_back(argument);
    }
    own.push_back("--gtest_filter=" + test);
    std::vector<char*> pointers;
    for (std::string& argument : own) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, pointers.data(), environ) != 0) {
        std::cerr << "Cannot run " << test << " in a process of its own\n";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::cerr << test << " did not end within " << kPatience.count() << " s, and was stopped\n";
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int RunEachAlone(const std::string& self, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& tests) {
    setenv(kInProcess, "1", true);
    std::vector<std::string> failed;
    for (const std::string& test : tests) {
        if (!RunAlone(self, arguments, test)) failed.push_back(test);
    }
    std::cout << "[==========] " << tests.size() << " tests, each in a process of its own.\n";
    if (failed.empty()) {
        std::cout << "[  PASSED  ] all of them.\n";
        return 0;
    }
    std::cout << "[  FAILED  ] " << failed.size() << " of them:\n";
    for (const std::string& test : failed) std::cout << "[  FAILED  ] " << test << '\n';
    return 1;
}

}  // namespace

int main(int count, char** given) {
    const std::vector<std::string> arguments(given + 1, given + count);
    const bool stayHere = std::getenv(kInProcess) || HasFlag(arguments, "--gtest_list_tests") ||
                          HasFlag(arguments, "--help") || HasFlag(arguments, "-h");
    // ctest names one test exactly, and needs no listing.
    const bool namesOneTest = std::ranges::count_if(arguments, [](const std::string& argument) {
                                  return argument.starts_with("--gtest_filter=") &&
                                         argument.find_first_of("*?:-", sizeof "--gtest_filter=" - 1) == argument.npos;
                              }) == 1;
    if (!stayHere && !namesOneTest) {
        std::error_code error;
        const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
        if (!error) {
            const std::vector<std::string> tests = SelectedTests(self, arguments);
            if (tests.size() > 1) return RunEachAlone(self, arguments, tests);
        }
    }
    testing::InitGoogleMock(&count, given);
    return RUN_ALL_TESTS();
}
