/*
 * Runs one TCP connection at a time over Boost.Asio. `Open` builds a session whose socket work is
 * posted to the I/O thread, where each completion starts the next step: the connect first, then a
 * chain of reads and a chain of queued writes. Received bytes go through the owner's `Receive`,
 * and packets leave through `SendMessage` as frames. A session serves once: `Close` marks it
 * closed for good, and the next `Open` makes a new one on the same I/O context.
 */
#include "network/connection.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include "engine/reflect/type_builder.h"
#include "network/io_thread.h"

namespace Zentho::Network {

namespace asio = boost::asio;
using asio::ip::tcp, boost::system::error_code, Engine::Bytes, Engine::Log;

/// Only the I/O thread touches the socket and the queue once `Start` has returned.
class Connection::SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(Connection& owner, OnConnectReport report)
        : mOwner(owner), mReport(std::move(report)), mSocket(owner.mIo->context), mPause(owner.mIo->context) {}

    // A `shared_ptr` must own the session already, since `Post` calls `shared_from_this`. The
    // connect is posted last, so a throw from here means that no attempt was begun.
    void Start(const Configuration& configuration) {
        const tcp::endpoint peer(asio::ip::make_address(configuration.Address),
                                 static_cast<std::uint16_t>(configuration.Port));
        // The cast keeps 16 bits, so a port out of range comes back changed: 70000 becomes 4464
        // and is refused.
        if (peer.port() != configuration.Port)
            throw Engine::Exception(Engine::Format("There is no port {0}", configuration.Port));
        mSocket.open(peer.protocol());
        mSocket.set_option(tcp::socket::send_buffer_size(configuration.SendBufferSize));
        mSocket.set_option(tcp::socket::receive_buffer_size(configuration.ReceiveBufferSize));
        mSocket.set_option(tcp::no_delay(true));
        mSocket.set_option(tcp::socket::linger(true, 0));
        // A read into an empty buffer would complete at once with no bytes, hence at least one
        // byte.
        mReadBuffer.resize(static_cast<size_t>(std::max(configuration.ReceiveBufferSize, 1)));

        Log::Info("connect to {0} : {1}", configuration.Address, configuration.Port);
        Post([this, peer] { mSocket.async_connect(peer, WhileOpen(&SocketSession::OnConnected)); });
    }

    void Send(Bytes frame) {
        Post([this, frame = std::move(frame)]() mutable {
            mSendQueue.push_back(std::move(frame));
            // Only a frame that finds the queue empty starts a write; later ones wait for
            // `OnWritten`. What is queued before the connection stands is started by
            // `OnConnected`.
            if (mSendQueue.size() == 1 && mIsConnected) WriteNext();
        });
    }

    /// Waits for a completion that is running, and silences all later ones.
    void Close() {
        // The mutex is recursive because `OnRead` gets here from inside a completion, which holds
        // it already.
        const std::scoped_lock lock(mLock);
        if (mIsClosed.exchange(true)) return;
        mIsConnected = false;
        Post([this] {
            error_code error;
            mSocket.shutdown(tcp::socket::shutdown_both, error);
            if (mSocket.close(error)) Log::Warning("connection close exception:{0}", error.message());
        });
    }

    bool IsClosed() const { return mIsClosed; }
    bool IsConnected() const { return mIsConnected; }

    void ErrorReport(std::string_view reason, std::string_view what) {
        Log::Warning(what);
        Log::Warning(reason);
        if (!mIsClosed && mOwner.OnError) mOwner.OnError();
    }

private:
    template <class Action>
    void Post(Action action) {
        asio::post(mSocket.get_executor(),
                   [self = shared_from_this(), action = std::move(action)]() mutable { action(); });
    }

    /// A completion handler that keeps the session alive and does nothing once it is closed.
    template <class... Args>
    std::function<void(Args...)> WhileOpen(void (SocketSession::*completion)(Args...)) {
        return [self = shared_from_this(), completion](Args... args) {
            // The lock is taken before the test, so `Close` on another thread cannot slip in
            // between the test and the completion.
            const std::scoped_lock lock(self->mLock);
            if (!self->mIsClosed) (*self.*completion)(args...);
        };
    }

    void OnConnected(error_code error) {
        mIsConnected = !error;
        mReport(!error);
        if (error) return Log::Warning("connection ConnectCallback exception:{0}", error.message());
        // Nothing has been read yet; the empty call sets the read loop going.
        Extract({});
        if (!mSendQueue.empty()) WriteNext();
    }

    // The buffer refers to the front frame without copying it. `push_back` on a deque leaves that
    // frame in place, and only `OnWritten` removes it.
    void WriteNext() {
        asio::async_write(mSocket, asio::buffer(mSendQueue.front()), WhileOpen(&SocketSession::OnWritten));
    }

    void OnWritten(error_code error, size_t) {
        // The failed frame stays at the front, so the queue never looks empty to `Send` and no
        // further write starts.
        if (error) return ErrorReport(error.message(), "connection SendCallback exception");
        ++mOwner.mSendCount;
        mSendQueue.pop_front();
        if (!mSendQueue.empty()) WriteNext();
    }

    void OnRead(error_code error, size_t count) {
        if (!error) return Extract(std::span(mReadBuffer).first(count));
        if (error != asio::error::eof) return FailReceiving(error.message());
        Log::Warning("peer has closed the connection, we're disconnected");
        // Closing comes first, so that `OnClose` finds `Connected` already false.
        Close();
        if (mOwner.OnClose) mOwner.OnClose();
    }

    void OnPauseOver(error_code) { Extract({}); }

    // When `Receive` answers true, the next read starts and may reuse the buffer. When it answers
    // false, nothing is read until the pause is over; `Receive` then gets another turn with no new
    // bytes.
    void Extract(Engine::ByteView bytes) {
        try {
            if (mOwner.Receive(bytes))
                return mSocket.async_read_some(asio::buffer(mReadBuffer), WhileOpen(&SocketSession::OnRead));
        } catch (const std::exception& failure) {
            return FailReceiving(failure.what());
        }
        mPause.expires_after(kBacklogPause);
        mPause.async_wait(WhileOpen(&SocketSession::OnPauseOver));
    }

    void FailReceiving(std::string_view reason) {
        mIsConnected = false;
        ErrorReport(reason, "connection ReceiveCallback exception");
    }

    // Pending handlers can outlive the owner's hold on the session. The owner's destructor calls
    // `Close`, after which `WhileOpen` keeps them from using this reference.
    Connection& mOwner;
    const OnConnectReport mReport;
    tcp::socket mSocket;
    asio::steady_timer mPause;
    Bytes mReadBuffer;
    /// Its front is being written.
    std::deque<Bytes> mSendQueue;

    /// Held to set `mIsClosed`, and throughout each completion.
    std::recursive_mutex mLock;
    std::atomic<bool> mIsClosed = false;
    std::atomic<bool> mIsConnected = false;
};

void Connection::Configuration::Describe(Engine::TypeBuilder<Configuration>& type) {
    type.Field("Address", &Configuration::Address)
        .Field("Port", &Configuration::Port)
        .Field("Prefix", &Configuration::Prefix)
        .Field("SendBufferSize", &Configuration::SendBufferSize)
        .Field("ReceiveBufferSize", &Configuration::ReceiveBufferSize);
}

void Connection::Describe(Engine::TypeBuilder<Connection>& type) {
    type.Base<Transport>().Property("Connected", &Connection::Connected).Method("Close", &Connection::Close);
}

Connection::Connection(Codec::Serialize serialize, Codec::Deserialize deserialize)
    : Transport(std::move(serialize), std::move(deserialize)) {}

Connection::~Connection() {
    Close();
}

void Connection::Open(const Configuration& configuration, OnConnectReport connect_report) {
    Close();
    // This must follow `Close`, or a completion of the old session could still feed `Receive`.
    ResetReceiving();
    Log::Warning("socket address {0}", configuration.Address);
    try {
        if (!mIo) mIo = std::make_unique<IoThread>();
        const auto session = std::make_shared<SocketSession>(*this, connect_report);
        session->Start(configuration);
        // Set only after `Start` has succeeded, so a failed `Open` leaves no session behind.
        mSession = session;
    } catch (const std::exception& failure) {
        connect_report(false);
        Log::Warning("connection open exception:{0}", failure.what());
    }
}

void Connection::Close() {
    if (const auto session = std::exchange(mSession, nullptr)) session->Close();
}

bool Connection::Connected() const {
    return mSession && mSession->IsConnected();
}

void Connection::SendMessage(PacketInfo& packet, bool) {
    constexpr std::string_view kFailure = "connection send exception";
    // The copy keeps the session alive through the handler below, even if `OnError` closes the
    // connection.
    const auto session = mSession;
    if (!session || session->IsClosed()) return Log::Warning(kFailure);
    try {
        session->Send(FrameOf(packet));
    } catch (const std::exception& failure) {
        session->ErrorReport(failure.what(), kFailure);
    }
}

}  // namespace Zentho::Network
