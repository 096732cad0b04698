"""The game server: the gate's handshake and heartbeat, and an echo.

The handshake's "account" and "session_key" must be those of a login ("sid"), whose agreed key then serves the
connection. KICK_ME is answered with a kick and DROP_ME by hanging up; every other message comes back as it went.
"""

import base64
import binascii
import dataclasses
import json
import socketserver
import struct
import threading
import time

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

CONNECT, KICK, HEARTBEAT = 10, 11, 12
KICK_ME, DROP_ME = 1001, 1002
PLAIN, FIXED_KEY, AGREED_KEY = 0, 1, 2

OUTER = struct.Struct(">IBB")
INNER = struct.Struct(">IIHHIQI")
MAX_FRAME = 16 << 20


@dataclasses.dataclass
class Packet:
    uin: int
    command: int
    sequence: int
    timestamp: int
    guid: int
    partid: int
    body: bytes


def cipher(key):
    return Cipher(algorithms.AES(key[:16]), modes.CBC(bytes(2) + key[:14]))


def seal(packet, encryption, key):
    *fields, body = dataclasses.astuple(packet)
    inner = INNER.pack(INNER.size + len(body), *fields) + body
    if encryption != PLAIN:
        text = base64.b64encode(inner)
        inner = cipher(key).encryptor().update(text + bytes(-len(text) % 16))
    return OUTER.pack(OUTER.size + len(inner), 0, encryption) + inner


def unseal(inner, key):
    """The packet, or None when the key is not the right one."""
    try:
        if key is not None:
            inner = base64.b64decode(cipher(key).decryptor().update(inner).rstrip(b"\0"), validate=True)
        length, *fields = INNER.unpack_from(inner)
    except (binascii.Error, struct.error):
        return None
    return Packet(*fields, inner[INNER.size :]) if length == len(inner) else None


class Gate(socketserver.StreamRequestHandler):
    disable_nagle_algorithm = True
    session = None

    def handle(self):
        try:
            while self.read_and_answer():
                pass
        except ConnectionError:
            pass

    def read_and_answer(self):
        outer = self.rfile.read(OUTER.size)
        if len(outer) < OUTER.size:
            return False
        length, _, encryption = OUTER.unpack(outer)
        if not OUTER.size < length <= MAX_FRAME:
            return False
        inner = self.rfile.read(length - OUTER.size)
        for key in self.keys_for(encryption):
            if packet := unseal(inner, key):
                return self.answer(packet, lambda reply: self.wfile.write(seal(reply, encryption, key)))
        return False

    def keys_for(self, encryption):
        if encryption != AGREED_KEY:
            return [None if encryption == PLAIN else self.server.fixed_key]
        # The handshake that says who is calling is itself encrypted, so until then every login's key is tried.
        with self.server.world.lock:
            sessions = [self.session] if self.session else self.server.world.sessions.values()
            return [each.agreed_key.to_bytes(16, "big") for each in sessions if each.agreed_key]

    def answer(self, packet, send):
        """Answers whether the connection goes on."""

        def reply(body, **changes):
            send(dataclasses.replace(packet, body=body, timestamp=int(time.time()), **changes))

        if packet.command == CONNECT:
            self.session = self.session_named_in(packet.body)
        if self.session is None or packet.command == KICK_ME:
            reply(packet.body if self.session else b"The session is not known", command=KICK, sequence=0)
            return False
        if packet.command == DROP_ME:
            return False
        if packet.command == CONNECT:
            reply(b"{}")
        elif packet.command == HEARTBEAT:
            reply(json.dumps({"send_time": json.loads(packet.body)["send_time"]}).encode())
        else:
            reply(packet.body)
        return True

    def session_named_in(self, handshake):
        request = json.loads(handshake)
        with self.server.world.lock:
            session = self.server.world.sessions.get(request["account"])
        return session if session and session.sid == request["session_key"] else None


def add_options(parser):
    parser.add_argument("--fixed-key", default="mpqd80462917358024", help="the client's ZENTHO_FIXED_KEY")


def start(world, options):
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Gate)
    server.daemon_threads = True
    server.world = world
    server.fixed_key = options.fixed_key.encode()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return "{}:{}".format(*server.server_address)
