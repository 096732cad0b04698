#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A real HTTP server on a free loopback port, which remembers what it was asked.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        /// Path and query, exactly as they were sent.
        std::string target;
        std::string contentType;
        std::string body;
    };
    struct Answer {
        std::string body;
        int status = 200;
        /// Where a redirection leads.
        std::string location;
    };
    /// Called on the server's threads.
    using Handler = std::function<Answer(const Request&)>;

    /// With `certifiedFor`, such as "IP:127.0.0.1", it speaks TLS under a new self-signed certificate.
    explicit LoopbackServer(Handler handler, const std::string& certifiedFor = {});
    ~LoopbackServer();

    /// Its address followed by `target`.
    std::string Url(const std::string& target = {}) const;
    std::string CertificateFile() const;
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};
