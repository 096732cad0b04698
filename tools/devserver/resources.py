"""The resource server: the packed server tree as static files, with byte ranges.

Only a single range of the form "bytes=FIRST-" or "bytes=FIRST-LAST" is honoured; any other "Range" header gets the
whole file, as static servers do. The query of an address is ignored, and no address can reach outside the tree.
"""

import http.server
import pathlib
import re
import urllib.parse

from devserver.serving import listen

_RANGE = re.compile(r"^bytes=(\d+)-(\d*)$")
_PIECE = 1 << 16


def add_options(parser):
    parser.add_argument("--resources", type=pathlib.Path, help="the server tree to serve; none by default")
    parser.add_argument("--resources-port", type=int, default=0, help="its port; the system chooses by default")


def start(world, options):
    if not options.resources:
        return None
    root = options.resources.resolve()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_HEAD(self):
            self.answer(with_body=False)

        def do_GET(self):
            self.answer(with_body=True)

        def answer(self, with_body):
            file = self.find()
            if not file:
                return self.refuse(404)
            size = file.stat().st_size
            first, last = 0, size - 1
            wanted = _RANGE.match(self.headers.get("Range", ""))
            if wanted:
                first = int(wanted.group(1))
                if wanted.group(2):
                    last = min(last, int(wanted.group(2)))
                if first >= size or first > last:
                    self.send_response(416)
                    self.send_header("Content-Range", f"bytes */{size}")
                    self.send_header("Content-Length", "0")
                    return self.end_headers()
                self.send_response(206)
                self.send_header("Content-Range", f"bytes {first}-{last}/{size}")
            else:
                self.send_response(200)
            self.send_header("Accept-Ranges", "bytes")
            # The pages that the launcher's links open are shown by a browser; everything else is bytes.
            page = file.suffix == ".html"
            self.send_header("Content-Type", "text/html; charset=utf-8" if page else "application/octet-stream")
            self.send_header("Content-Length", str(last - first + 1))
            self.end_headers()
            if with_body:
                self.send_piece(file, first, last - first + 1)

        def send_piece(self, file, offset, length):
            with file.open("rb") as content:
                content.seek(offset)
                while length > 0:
                    piece = content.read(min(_PIECE, length))
                    if not piece:
                        return
                    self.wfile.write(piece)
                    length -= len(piece)

        def find(self):
            relative = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/")
            file = (root / relative).resolve()
            if file != root and root not in file.parents:
                return None
            return file if file.is_file() else None

        def refuse(self, status):
            self.send_response(status)
            self.send_header("Content-Length", "0")
            self.end_headers()

        def log_message(self, *_):
            pass

    return f"http://{listen(Handler, options.resources_port)}"
