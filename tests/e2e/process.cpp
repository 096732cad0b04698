/*
 * Starts a program with both output streams joined in one pipe, and collects what it writes.
 * Output is read only while WaitFor or Wait runs, through ReadMore; Output and LinesAfter see just
 * what has been read by then. Wait also reaps the program and keeps its exit code, which Signal
 * and later waits rely on.
 */
#include "e2e/process.h"

#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/maths.h"
#include "engine/core/text.h"

using Steady = std::chrono::steady_clock;

Process::Process(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    // execv needs a null pointer at the end of the list.
    pointers.push_back(nullptr);

    int ends[2];
    // Both ends close on exec, but the copies that dup2 makes stay open.
    if (pipe2(ends, O_CLOEXEC) != 0 || (mId = fork()) < 0) throw std::system_error(errno, std::generic_category());
    if (mId == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        execv(pointers.front(), pointers.data());
        // Reached only if execv fails. It leaves without running the exit handlers copied from the
        // test.
        _exit(127);
    }
    // While this end stayed open, reading would never come to an end.
    close(ends[1]);
    mPipe = ends[0];
}

Process::~Process() {
    Wait(Seconds(0));
    close(mPipe);
}

bool Process::ReadMore(Deadline deadline) {
    pollfd wanted{mPipe, POLLIN};
    const int milliseconds = Engine::ToInt(Seconds(deadline - Steady::now()).count() * 1000);
    if (milliseconds <= 0 || poll(&wanted, 1, milliseconds) != 1) return false;
    char buffer[4096];
    const ssize_t count = read(mPipe, buffer, sizeof buffer);
    if (count > 0) mOutput.append(buffer, static_cast<size_t>(count));
    return count > 0;
}

bool Process::WaitFor(std::string_view text, Seconds patience) {
    const Deadline deadline = Steady::now() + patience;
    // Searches the collected text, so a match split between two reads is found.
    while (mOutput.find(text, mWaitedUpTo) == mOutput.npos) {
        if (!ReadMore(deadline)) return false;
    }
    mWaitedUpTo = mOutput.find(text, mWaitedUpTo) + text.size();
    return true;
}

int Process::Wait(Seconds patience) {
    if (mExitCode) return *mExitCode;
    const Deadline deadline = Steady::now() + patience;
    while (ReadMore(deadline)) continue;
    // ReadMore counts whole milliseconds and may give up just before the deadline. The margin
    // keeps that from passing for the end of output, after which waitpid could block without
    // limit.
    if (Steady::now() + std::chrono::milliseconds(1) >= deadline) Signal(SIGKILL);

    int status = 0;
    waitpid(mId, &status, 0);
    mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return *mExitCode;
}

void Process::Signal(int signal) const {
    // Once reaped, the id may belong to another process.
    if (!mExitCode) kill(mId, signal);
}

std::vector<std::string> Process::LinesAfter(std::string_view marker) const {
    std::vector<std::string> lines;
    for (const std::string_view line : Engine::Split(mOutput, '\n')) {
        if (const size_t at = line.find(marker); at != line.npos) lines.emplace_back(line.substr(at + marker.size()));
    }
    return lines;
}
