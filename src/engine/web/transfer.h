#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "engine/web/web_request.h"

namespace Engine {

/// What a `WebRequest` shares with the transfer thread.
struct Transfer {
    // Fixed from `Start` on.
    std::string url;
    std::optional<Bytes> upload;
    std::vector<std::string> headers;
    int timeout = 0;
    std::string trustedRootsFile;
    std::shared_ptr<CertificateHandler> certificateHandler;

    // The property of whoever claimed the transfer, until it is finished.
    std::string error;
    int responseCode = 0;
    Bytes data;

    std::atomic<bool> claimed = false;
    std::atomic<bool> abandoned = false;
    std::atomic<bool> finished = false;

    /// Hands a transfer to the transfer thread, which runs from the first call to the engine's shutdown.
    static void Start(std::shared_ptr<Transfer> transfer);
    /// Blocks until it is finished. A file that the thread has not got round to is read here and now.
    void Wait();
    void Finish();
};

}  // namespace Engine
