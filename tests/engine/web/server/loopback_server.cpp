/*
 * An HTTP or TLS server runs on its own thread, records each request and lets the given handler
 * choose the answer. The constructor binds a port, starts the thread and waits until the server
 * runs, so a finished object can be asked at once. Handlers and readers of the record share the
 * heap-allocated state, whose list is guarded by a lock.
 */
#include "engine/web/server/loopback_server.h"

#include <mutex>
#include <thread>

#include <httplib.h>

#include "support/deadline.h"
#include "support/run_tool.h"

// The server library is not instrumented, so the thread sanitizer cannot see the guards of its local statics.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so";
}

// Members are destroyed in reverse order, so the thread is joined before the server, lock and list
// it uses go away.
struct LoopbackServer::State {
    TempFolder folder;
    std::string address;
    std::unique_ptr<httplib::Server> server;
    std::mutex lock;
    std::vector<Request> requests;
    std::jthread thread;
};

LoopbackServer::LoopbackServer(Handler handler, const std::string& certifiedFor) : mState(std::make_unique<State>()) {
    State& state = *mState;
    if (certifiedFor.empty()) {
        state.server = std::make_unique<httplib::Server>();
    } else {
        RunTool(state.folder,
                "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=test "
                "-keyout key.pem -out certificate.pem 2>&1 -addext subjectAltName=" +
                    certifiedFor);
        state.server =
            std::make_unique<httplib::SSLServer>(CertificateFile().c_str(), (state.folder / "key.pem").c_str());
    }

    const auto serve = [&state, handler](const httplib::Request& given, httplib::Response& response) {
        const Request request{given.method, given.target, given.get_header_value("Content-Type"), given.body};
        {
            // The lock covers just the recording, so a handler that blocks holds up neither
            // Requests() nor other connections.
            const std::scoped_lock lock(state.lock);
            state.requests.push_back(request);
        }
        const Answer answer = handler(request);
        response.status = answer.status;
        response.set_content(answer.body, "text/plain");
        if (!answer.location.empty()) response.set_header("Location", answer.location);
    };
    state.server->Get(".*", serve).Post(".*", serve).set_keep_alive_max_count(1);

    // Binding comes before the thread starts, because the address needs the port that the system
    // picked.
    const int port = state.server->bind_to_any_port("127.0.0.1");
    state.address = fmt::format("{}://127.0.0.1:{}", certifiedFor.empty() ? "http" : "https", port);
    state.thread = std::jthread([&state] { state.server->listen_after_bind(); });
    if (!WaitFor([&state] { return state.server->is_running(); })) throw std::runtime_error("The server did not start");
}

LoopbackServer::~LoopbackServer() {
    // Stopping ends the listening loop; without it, joining the thread would wait forever.
    mState->server->stop();
}

std::string LoopbackServer::Url(const std::string& target) const {
    return mState->address + target;
}

// The file exists only when the server was made with `certifiedFor`.
std::string LoopbackServer::CertificateFile() const {
    return mState->folder / "certificate.pem";
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::scoped_lock lock(mState->lock);
    return mState->requests;
}
