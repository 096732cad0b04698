#pragma once

#include <string>

#include "engine/core/event.h"
#include "network/transport.h"

namespace Zentho::Network {

class IoThread;

/// The same frames over a WebSocket, each as one binary message. Its reports come on the main thread, at the start of a
/// frame. A connect that fails raises `OnError` and `OnClose`, like any other failure.
class WebConnection final : public Transport {
public:
    struct Configuration {
        /// A host name or an address.
        const std::string Address;
        const int Port;
        /// Only carried.
        const int SendBufferSize = 0;
        const int ReceiveBufferSize = 0;
    };

    explicit WebConnection(Codec::Serialize serialize = nullptr, Codec::Deserialize deserialize = nullptr);
    ~WebConnection();

    Engine::Event<> OnError;
    Engine::Event<> OnClose;

    /// Does nothing while a connection is open or being opened.
    void Open(const Configuration& configuration, OnConnectReport connect_report);
    /// Starts the closing handshake. Nothing more is reported of that connection.
    void Close();
    bool Connected() const;
    void SendMessage(PacketInfo& packet, bool wait_replay = false);

    /// A text as one line of a log: at most 100 characters of it.
    static std::string readerByte(std::string_view str);

private:
    class Client;

    std::unique_ptr<IoThread> mIo;
    std::shared_ptr<Client> mClient;
};

}  // namespace Zentho::Network
