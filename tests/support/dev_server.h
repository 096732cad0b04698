#pragma once

#include <map>
#include <string>
#include <vector>

/// Runs tools/devserver for as long as it lives, or until the test's process ends.
class DevServer {
public:
    /// Returns once every service listens. Throws when the program does not start.
    explicit DevServer(const std::vector<std::string>& options = {});
    DevServer(const DevServer&) = delete;
    ~DevServer();

    /// Of a service such as "account" or "login". That of an HTTP service ends in "/".
    const std::string& Address(const std::string& service) const { return mAddresses.at(service); }

private:
    void Stop();

    int mProcess = 0;
    /// Our end of the program's standard input and output. It exits when this is closed.
    int mSocket = -1;
    std::map<std::string, std::string> mAddresses;
};
