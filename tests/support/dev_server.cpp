/*
 * Starts the Python program with one end of a socket pair as its standard input and output, reads
 * one line of JSON from it, and keeps the string entries as addresses. Closing our end is the
 * signal to quit. The constructor calls `Stop` itself before it throws for a silent program,
 * because a constructor that throws runs no destructor.
 */
#include "support/dev_server.h"

#include <csignal>

#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/deadline.h"
#include "support/folders.h"

DevServer::DevServer(const std::vector<std::string>& options) {
    std::vector<std::string> words = {"/usr/bin/python3", SourceFolder() / "tools/devserver", "--watch-stdin"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> arguments;
    // These pointers lead into `words`, which must not change from here until the spawn.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int ends[2];
    // Close-on-exec keeps our end out of the program, which would otherwise hold its own input
    // open and never see it close. The copies made by dup2 lose the flag and survive.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("No socket pair");
    mSocket = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    posix_spawn(&mProcess, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, a program that exits early ends the read below at once.
    close(ends[1]);

    // It says where it listens once it does.
    std::string line;
    pollfd said{mSocket, POLLIN, 0};
    // The 30 s start anew with each letter. Reading single bytes takes nothing beyond the line
    // break.
    for (char letter; poll(&said, 1, 30'000) == 1 && read(mSocket, &letter, 1) == 1 && letter != '\n';) line += letter;
    if (line.empty()) {
        Stop();
        throw std::runtime_error("tools/devserver did not start within 30 s");
    }
    const nlohmann::json addresses = nlohmann::json::parse(line);
    for (const auto& entry : addresses.items()) {
        if (entry.value().is_string()) mAddresses[entry.key()] = entry.value();
    }
}

DevServer::~DevServer() {
    Stop();
}

void DevServer::Stop() {
    // Its standard input closes, and it ends; one that does not within 10 s is killed.
    close(mSocket);
    if (!WaitFor([this] { return waitpid(mProcess, nullptr, WNOHANG) != 0; }, std::chrono::seconds(10))) {
        kill(mProcess, SIGKILL);
        waitpid(mProcess, nullptr, 0);
    }
}
