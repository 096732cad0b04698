#include "support/dev_server.h"

#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/folders.h"

DevServer::DevServer(const std::vector<std::string>& options) {
    std::vector<std::string> words = {"/usr/bin/python3", SourceFolder() / "tools/devserver", "--watch-stdin"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("No socket pair");
    mSocket = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    posix_spawn(&mProcess, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);

    std::string line;
    for (char letter; read(mSocket, &letter, 1) == 1 && letter != '\n';) line += letter;
    if (line.empty()) throw std::runtime_error("tools/devserver did not start");
    const nlohmann::json addresses = nlohmann::json::parse(line);
    for (const auto& entry : addresses.items()) {
        if (entry.value().is_string()) mAddresses[entry.key()] = entry.value();
    }
}

DevServer::~DevServer() {
    close(mSocket);
    waitpid(mProcess, nullptr, 0);
}
