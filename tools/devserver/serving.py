"""Listening on loopback, and services that answer a GET with JSON."""

import collections
import http.server
import json
import socketserver
import threading
import urllib.parse


class _Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    request_queue_size = 128


def listen(handler_class, port=0):
    """Serves each connection on a thread of its own, and answers "host:port". Port 0 lets the system choose."""
    server = _Server(("127.0.0.1", port), handler_class)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return "%s:%d" % server.server_address


class Refusal(Exception):
    """Is answered as {"code": 1, "message": the reason}."""


def require(condition, reason):
    if not condition:
        raise Refusal(reason)


def serve_routes(world, routes):
    """Answers the service's base address.

    A route is called with the query, in which a missing value is empty, under the world's lock. The members that it
    returns are answered beside "code": 0.
    """

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            address = urllib.parse.urlsplit(self.path)
            route = routes.get(address.path.removeprefix("/"))
            if not route:
                return self.send_error(404)
            query = collections.defaultdict(str, urllib.parse.parse_qsl(address.query))
            try:
                with world.lock:
                    answer = {"code": 0, **(route(query) or {})}
            except (Refusal, ValueError) as reason:
                answer = {"code": 1, "message": str(reason)}

            body = json.dumps(answer).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *_):
            """Request lines hold passwords."""

    return f"http://{listen(Handler)}/"
