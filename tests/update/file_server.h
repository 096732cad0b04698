#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A plain HTTP file server on a free loopback port that can be told to misbehave. It remembers each request.
class FileServer {
public:
    struct Request {
        /// The path, without the query.
        std::string path;
        std::string query;
        /// The "Range" header, if any.
        std::string range;
    };

    FileServer();
    ~FileServer();

    void Put(const std::string& path, std::string content);
    void Remove(const std::string& path);
    std::string Url(const std::string& path) const;
    std::vector<Request> Requests() const;

    /// Answers a range request with the whole file.
    std::atomic<bool> ignoreRanges = false;
    /// Cuts the connection, or stops sending without closing it, after this many body bytes; -1 for never.
    std::atomic<long> resetAfter = -1;
    std::atomic<long> stallAfter = -1;

private:
    void Serve(int connection);

    int mListener = -1;
    int mPort = 0;
    mutable std::mutex mLock;  // guards mFiles, mRequests, mConnections
    std::map<std::string, std::shared_ptr<const std::string>> mFiles;
    std::vector<Request> mRequests;
    std::vector<std::jthread> mConnections;
    std::atomic<bool> mStopping = false;
    std::jthread mAccepting;
};
