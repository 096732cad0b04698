/*
 * Serves in-memory strings over HTTP/1.1 on the loopback address, with one thread accepting and a
 * separate thread answering each connection. A connection thread reads one request head, records
 * it, looks the path up and sends one answer, then closes. Tests call the public methods from
 * their own thread while answers are in progress, so the file map, the request log and the list of
 * threads share one mutex, and the fault switches are atomics. Shutdown depends on order: the stop
 * flag first, then the accepting thread, then the connections, and the listening socket last.
 */
#include "update/file_server.h"

#include <chrono>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Gives up silently when the peer is gone, which is normal for a client that aborts. MSG_NOSIGNAL
// turns the SIGPIPE that would kill the test process into an error return.
void SendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
}

// The name matches in any case and must be followed directly by a colon. Splitting at '\n' leaves
// a '\r' at the end, so it is trimmed along with the spaces. A missing header and an empty one
// both give "".
std::string Header(const std::string& head, const std::string& name) {
    std::istringstream lines(head);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0 &&
            line[name.size()] == ':') {
            std::string value = line.substr(name.size() + 1);
            value.erase(0, value.find_first_not_of(' '));
            value.erase(value.find_last_not_of("\r ") + 1);
            return value;
        }
    }
    return {};
}

}  // namespace

FileServer::FileServer() {
    mListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still 0, so the kernel picks a free one; getsockname writes it
    // back for Url() to use.
    if (bind(mListener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(mListener, 64) != 0 ||
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error(std::strerror(errno));
    }
    mPort = ntohs(address.sin_port);
    mAccepting = std::jthread([this] {
        while (!mStopping) {
            pollfd wanted{mListener, POLLIN, 0};
            // The 50 ms limit lets the loop notice mStopping when nobody connects.
            if (poll(&wanted, 1, 50) <= 0) continue;
            const int connection = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            const std::scoped_lock lock(mLock);
            mConnections.emplace_back([this, connection] { Serve(connection); });
        }
    });
}

FileServer::~FileServer() {
    mStopping = true;
    // Assigning an empty jthread joins the old one, so no connection can be added after this.
    mAccepting = {};
    std::vector<std::jthread> connections;
    {
        const std::scoped_lock lock(mLock);
        connections = std::move(mConnections);
    }
    // Joined without holding mLock, because Serve takes that lock and would otherwise deadlock
    // with this thread. Stalled connections end because mStopping is already set.
    connections.clear();
    close(mListener);
}

void FileServer::Put(const std::string& path, std::string content) {
    const std::scoped_lock lock(mLock);
    // A new string replaces the old one, so an answer being sent keeps the content it started
    // with.
    mFiles[path] = std::make_shared<const std::string>(std::move(content));
}

void FileServer::Remove(const std::string& path) {
    const std::scoped_lock lock(mLock);
    mFiles.erase(path);
}

std::string FileServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

std::vector<FileServer::Request> FileServer::Requests() const {
    const std::scoped_lock lock(mLock);
    return mRequests;
}

void FileServer::Serve(int connection) {
    std::string head;
    char buffer[4096];
    // The blank line may arrive split over two reads, so the whole head is searched again after
    // each.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return (void)close(connection);
        head.append(buffer, static_cast<size_t>(got));
    }
    std::istringstream first(head);
    std::string method, target;
    first >> method >> target;
    const size_t question = target.find('?');
    Request request{target.substr(0, question), question == std::string::npos ? "" : target.substr(question + 1),
                    Header(head, "Range")};

    std::shared_ptr<const std::string> file;
    {
        const std::scoped_lock lock(mLock);
        // Recorded before the lookup, so requests answered with 404 are counted too.
        mRequests.push_back(request);
        if (const auto found = mFiles.find(request.path); found != mFiles.end()) file = found->second;
    }
    if (!file) {
        SendAll(connection, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return (void)close(connection);
    }
    size_t from = 0;
    // "bytes=5000-" gives 5000, since the parse stops at the dash; an end position is ignored.
    if (!request.range.empty() && !ignoreRanges) from = std::stoul(request.range.substr(request.range.find('=') + 1));
    if (from > 0 && from >= file->size()) {
        SendAll(connection, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return (void)close(connection);
    }
    const std::string_view body = std::string_view(*file).substr(from);
    std::string answer = from > 0 ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    if (from > 0)
        answer += "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(file->size() - 1) + "/" +
                  std::to_string(file->size()) + "\r\n";
    // States the full length even when the body is cut below, so the client can tell that bytes
    // are missing.
    answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    SendAll(connection, answer);

    // Read once, as a test may change the switches while this thread is sending.
    const long reset = resetAfter;
    const long stall = stallAfter;
    const size_t cut = std::min<size_t>(
        {body.size(), reset >= 0 ? size_t(reset) : body.size(), stall >= 0 ? size_t(stall) : body.size()});
    SendAll(connection, body.substr(0, cut));
    if (reset >= 0 && size_t(reset) < body.size()) {
        // A linger time of zero makes close() send a reset instead of an orderly end.
        const linger abrupt{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
    } else if (stall >= 0 && size_t(stall) < body.size()) {
        while (!mStopping) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(connection);
}
