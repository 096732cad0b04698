#pragma once

#include <memory>
#include <string>
#include <vector>

#include "e2e/process.h"
#include "support/folders.h"

/// A real nginx serving a folder on a free loopback port, for as long as it lives. It logs each request.
class NginxServer {
public:
    struct Request {
        std::string path;
        /// The "Range" header, or "-".
        std::string range;
        int status = 0;
    };

    explicit NginxServer(std::string root);

    /// "http://127.0.0.1:PORT".
    const std::string& Address() const { return mAddress; }
    /// Those that have been answered so far, oldest first.
    std::vector<Request> Requests() const;

private:
    TempFolder mFolder;
    std::string mAddress;
    std::unique_ptr<Process> mProcess;
};
