/*
 * Runs nginx in the foreground on a loopback port, with its configuration, logs and temporary
 * files in a folder of its own. The constructor picks a port, writes the configuration, starts the
 * process and returns once a connection succeeds. Requests later reads the access log back, so its
 * parsing has to match the log format written here.
 */
#include "e2e/nginx_server.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The address leaves the port at 0, which makes the system choose a free one; getsockname then
// tells which.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

bool Answers(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

}  // namespace

NginxServer::NginxServer(std::string root) {
    const int port = FreePort();
    mAddress = fmt::format("http://127.0.0.1:{}", port);
    const std::string folder = mFolder.Path();
    // With no daemon and no master process, nginx stays the very process that was started, so
    // killing that one ends the server. Doubled braces come out single.
    mFolder.Write("nginx.conf", fmt::format(R"(
daemon off;
master_process off;
worker_processes 1;
pid {0}/nginx.pid;
error_log {0}/error.log;
events {{ worker_connections 256; }}
http {{
    log_format requests '$uri $http_range $status';
    access_log {0}/access.log requests;
    client_body_temp_path {0}/body;
    proxy_temp_path {0}/proxy;
    fastcgi_temp_path {0}/fastcgi;
    uwsgi_temp_path {0}/uwsgi;
    scgi_temp_path {0}/scgi;
    types {{ }}
    default_type application/octet-stream;
    server {{
        listen 127.0.0.1:{1};
        root {2};
    }}
}}
)",
                                            folder, port, root));
    // The process is declared after the folder and so destroyed before it. If the wait below
    // throws, the members are still destroyed and nginx is killed.
    mProcess = std::make_unique<Process>(
        std::vector<std::string>{"/usr/sbin/nginx", "-p", folder, "-c", folder + "/nginx.conf"});
    for (int attempt = 0; !Answers(port); ++attempt) {
        // About 500 pauses of 10 ms give it some 5 seconds.
        if (attempt > 500) throw std::runtime_error("nginx did not start: " + mProcess->Output());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<NginxServer::Request> NginxServer::Requests() const {
    std::vector<Request> requests;
    std::ifstream log(mFolder / "access.log");
    for (std::string line; std::getline(log, line);) {
        std::istringstream words(line);
        Request request;
        // A line such as "/a.bytes - 200" gives the path, "-" for no range, and status 200.
        words >> request.path >> request.range >> request.status;
        requests.push_back(request);
    }
    return requests;
}
