#pragma once

#include <string>

#include "network/transport.h"

namespace Zentho::Network {

class IoThread;

/// The TCP transport: one session at a time, with one write in flight. It never retries by itself.
///
/// The connect report, `OnError` and `OnClose` come on the I/O thread, or on the caller's for what fails at once. They
/// should only store a value. None of them comes for a session after the `Close` or `Open` that ended it has returned.
class Connection final : public Transport {
public:
    using CallbackD = std::function<void()>;

    struct Configuration {
        static void Describe(Engine::TypeBuilder<Configuration>& type);

        /// A numeric IPv4 or IPv6 address.
        const std::string Address;
        const int Port;
        /// Only carried.
        const std::string Prefix;
        const int SendBufferSize = 1 << 20;
        const int ReceiveBufferSize = 1 << 20;
    };

    static void Describe(Engine::TypeBuilder<Connection>& type);

    explicit Connection(Codec::Serialize serialize = nullptr, Codec::Deserialize deserialize = nullptr);
    ~Connection();

    /// An established session failed, or its peer closed it. Set them before the first `Open`.
    CallbackD OnError;
    CallbackD OnClose;

    void Open(const Configuration& configuration, OnConnectReport connect_report);
    /// Resets the connection; what has not been written yet is lost.
    void Close();
    bool Connected() const;

    /// A packet that cannot be encoded is reported like an error of the session.
    void SendMessage(PacketInfo& packet, bool wait_replay = false);

private:
    class SocketSession;

    std::unique_ptr<IoThread> mIo;
    std::shared_ptr<SocketSession> mSession;
};

}  // namespace Zentho::Network
