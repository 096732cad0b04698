#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

/// A program that a test has started, and what it has written to its two output streams. It is killed with this
/// object, and with the test's own process.
class Process {
public:
    using Seconds = std::chrono::duration<double>;
    static constexpr Seconds kPatience{120};

    /// The first argument is the program's path.
    explicit Process(const std::vector<std::string>& arguments);
    Process(const Process&) = delete;
    ~Process();

    /// Reads on until `text` comes, after whatever was last waited for. False when the program ends first.
    [[nodiscard]] bool WaitFor(std::string_view text, Seconds patience = kPatience);
    /// Reads to the end, and answers the exit code: minus the signal's number if one ended it, as one does when
    /// patience runs out.
    int Wait(Seconds patience = kPatience);
    void Signal(int signal) const;

    /// As far as it has been read.
    const std::string& Output() const { return mOutput; }
    /// What follows `marker` in each line that has it.
    std::vector<std::string> LinesAfter(std::string_view marker) const;

private:
    using Deadline = std::chrono::time_point<std::chrono::steady_clock, Seconds>;

    /// False at the end of the output and at the deadline.
    bool ReadMore(Deadline deadline);

    pid_t mId = 0;
    int mPipe = -1;
    std::optional<int> mExitCode;
    std::string mOutput;
    size_t mWaitedUpTo = 0;
};
