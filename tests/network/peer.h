/*
 * Speaks the server's half of the protocol over a real socket: the constructor listens, Accept
 * takes a waiting client, and Send and Read then exchange packets through codec. Write bypasses
 * the codec, for streams that are split or damaged on purpose.
 */
#pragma once

#include <optional>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include "network/codec.h"

/// The server's end of a loopback connection, worked by the test itself, one connection at a time.
class Peer {
public:
    Peer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        // The port is still zero here, so the kernel picks a free one and getsockname reads it
        // back. After listen, a client can connect before Accept is called.
        if (bind(mListener, generic, size) || listen(mListener, 64) || getsockname(mListener, generic, &size)) {
            throw Engine::Exception("Cannot listen");
        }
        port = ntohs(address.sin_port);
        codec.SetDefaultEncryptType(Zentho::Network::EncryptType::encrypt_fixres_key);
    }
    ~Peer() {
        HangUp();
        StopListening();
    }

    int port;
    Zentho::Network::Codec codec;

    void Accept() {
        HangUp();
        Await(mListener);
        mSocket = accept(mListener, nullptr, nullptr);
        const int on = 1;
        setsockopt(mSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    void HangUp() { Close(mSocket); }
    void StopListening() { Close(mListener); }

    // With MSG_NOSIGNAL, a client that has gone causes an error, not a SIGPIPE that would end the
    // test process.
    void Write(Engine::ByteView bytes) const { send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void Send(Zentho::Network::Header header, std::string_view body) {
        Write(codec.Encode(header, Engine::AsBytes(body)));
    }

    Zentho::Network::PacketInfo Read() {
        for (size_t length = 0;;) {
            // One recv may bring half a packet or several, so mUnread keeps the bytes between
            // calls and mCut marks where the next packet starts.
            if (auto packet = codec.Decode(Engine::ByteView(mUnread).subspan(mCut), length))
                return mCut += length, *packet;
            std::uint8_t chunk[65536];
            Await(mSocket);
            const ssize_t count = recv(mSocket, chunk, sizeof chunk, 0);
            if (count <= 0) throw Engine::Exception("The client has gone");
            mUnread.insert(mUnread.end(), chunk, chunk + count);
        }
    }

private:
    static void Await(int socket) {
        pollfd wanted{socket, POLLIN};
        if (poll(&wanted, 1, 30'000) != 1) throw Engine::Exception("The client is silent");
    }
    static void Close(int& socket) {
        // The descriptor becomes -1 before it is closed, so a second call does nothing.
        if (socket >= 0) close(std::exchange(socket, -1));
    }

    int mListener = socket(AF_INET, SOCK_STREAM, 0);
    int mSocket = -1;
    Engine::Bytes mUnread;
    size_t mCut = 0;
};
