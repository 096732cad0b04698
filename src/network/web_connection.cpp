/*
 * Runs a WebSocket client connection for its owner, split between the main thread and an I/O
 * thread. Open starts a chain of asynchronous steps (resolve, connect, handshake, then a read
 * loop), each started from the completion of the one before. Frames to send pass through a queue
 * on the I/O thread, where received bytes are also handed to the owner's Receive. Reports travel
 * back as actions posted to the frame loop. A client serves a single connection: closing forgets
 * it for good, and the next Open makes a new one.
 */
#include "network/web_connection.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "engine/core/text.h"
#include "engine/scene/frame_loop.h"
#include "network/io_thread.h"

namespace Zentho::Network {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp, boost::system::error_code, Engine::Bytes, Engine::Log;

/// Only the I/O thread touches the stream and the queue.
class WebConnection::Client : public std::enable_shared_from_this<Client> {
public:
    Client(WebConnection& owner, const Configuration& configuration, OnConnectReport report)
        : mOwner(owner),
          mConfiguration(configuration),
          mReport(std::move(report)),
          mResolver(owner.mIo->context),
          mStream(owner.mIo->context),
          mPause(owner.mIo->context) {
        mStream.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::client));
        mStream.read_message_max(kMaxFrameSize);
        mStream.binary(true);
        mStream.auto_fragment(false);
    }

    /// For the main thread.
    bool isOpen = false;

    void Start() {
        mResolver.async_resolve(mConfiguration.Address, std::to_string(mConfiguration.Port), Then(&Client::OnResolved));
    }

    void Send(Bytes frame) {
        asio::post(mStream.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
            self->mSendQueue.push_back(std::move(frame));
            // A size of 1 means that nothing was being written, so this frame starts the writing.
            // Of three frames posted at once, the first is written and the others wait for
            // OnWritten, as the stream allows one write at a time.
            if (self->mSendQueue.size() == 1) self->WriteNext();
        });
    }

    void Close() {
        // Waits for a completion that is running. Once this returns, no later one gets past the
        // check in Continuation, so none can touch an owner that is being destroyed.
        const std::scoped_lock lock(mLock);
        mIsForgotten = true;
        asio::post(mStream.get_executor(), [self = shared_from_this()] {
            error_code ignored;
            // Before the handshake is done there is no WebSocket to close, so the socket is closed
            // instead, which cuts short a pending connect or handshake.
            if (!self->mStream.is_open()) return void(self->mStream.next_layer().close(ignored));
            self->mStream.async_close(websocket::close_code::normal, [self](error_code) {});
        });
    }

private:
    /// A completion handler that goes on with `next`, or ends the connection on an error.
    template <class... Args>
    struct Continuation {
        // Keeps the client alive while an operation is pending, even after the owner has dropped
        // it.
        std::shared_ptr<Client> self;
        void (Client::*next)(Args...);

        void operator()(error_code error, Args... args) const {
            const std::scoped_lock lock(self->mLock);
            // Checked before the error, so that operations cut short by Close are not reported as
            // failures.
            if (self->mIsForgotten) return;
            if (error) return self->End(error == websocket::error::closed ? "" : error.message());
            try {
                (*self.*next)(args...);
            } catch (const std::exception& failure) {
                self->End(failure.what());
            }
        }
    };

    template <class... Args>
    Continuation<Args...> Then(void (Client::*next)(Args...)) {
        return {shared_from_this(), next};
    }

    /// The client is forgotten before its owner goes, so an action that runs has an owner.
    void OnMainThread(std::function<void(Client&)> action) {
        Engine::FrameLoop::Post([weak = weak_from_this(), action = std::move(action)] {
            // Checked when the action runs, because Close may come after it was posted. If a read
            // and a write both fail, two endings are queued; the first forgets the client and the
            // second is dropped.
            if (const auto self = weak.lock(); self && !self->mIsForgotten) action(*self);
        });
    }

    void OnResolved(const tcp::resolver::results_type& addresses) {
        asio::async_connect(mStream.next_layer(), addresses, Then(&Client::OnConnected));
    }

    void OnConnected(const tcp::endpoint&) {
        mStream.async_handshake(Engine::FormatInvariant("{0}:{1}", mConfiguration.Address, mConfiguration.Port), "/",
                                Then(&Client::OnOpen));
    }

    void OnOpen() {
        OnMainThread([](Client& self) {
            self.isOpen = true;
            self.mReport(true);
        });
        ReadNext();
    }

    // The buffer only points into the front frame, so that frame stays queued until OnWritten.
    // Adding to the back of a deque does not move it.
    void WriteNext() { mStream.async_write(asio::buffer(mSendQueue.front()), Then(&Client::OnWritten)); }

    void OnWritten(size_t) {
        mSendQueue.pop_front();
        if (!mSendQueue.empty()) WriteNext();
    }

    void OnMessage(size_t) {
        if (!mStream.got_binary()) mMessage.clear();
        ReadNext();
    }

    // Hands over what was read, which is nothing on the first call, after a text message and after
    // a pause; such a call still learns whether there is room. The buffer is cleared either way,
    // so Receive has to take the bytes even when it answers false. The pause only delays the next
    // read.
    void ReadNext() {
        const bool hasRoom =
            mOwner.Receive({static_cast<const std::uint8_t*>(mMessage.cdata().data()), mMessage.size()});
        mMessage.clear();
        if (hasRoom) return mStream.async_read(mMessage, Then(&Client::OnMessage));
        mPause.expires_after(kBacklogPause);
        mPause.async_wait(Then(&Client::ReadNext));
    }

    /// `failure` is empty for an orderly close.
    void End(std::string failure) {
        // Has to run later and not inside the completion: End is called with mLock held, and the
        // Close below takes the same lock.
        OnMainThread([failure](Client& self) {
            // Copies, and closed first, so that a listener may open the connection again or destroy it.
            const Engine::Event<> onError = self.mOwner.OnError, onClose = self.mOwner.OnClose;
            self.mOwner.Close();
            if (!failure.empty()) {
                onError();
                Log::Error("Connection Error: {0}", failure);
            }
            onClose();
        });
    }

    WebConnection& mOwner;
    const Configuration mConfiguration;
    const OnConnectReport mReport;
    tcp::resolver mResolver;
    websocket::stream<tcp::socket, /*deflateSupported=*/false> mStream;
    asio::steady_timer mPause;
    boost::beast::flat_buffer mMessage;
    /// Its front is being written.
    std::deque<Bytes> mSendQueue;

    /// Held to set `mIsForgotten`, and throughout each completion.
    std::mutex mLock;
    bool mIsForgotten = false;
};

WebConnection::WebConnection(Codec::Serialize serialize, Codec::Deserialize deserialize)
    : Transport(std::move(serialize), std::move(deserialize)) {}

WebConnection::~WebConnection() {
    Close();
}

void WebConnection::Open(const Configuration& configuration, OnConnectReport connect_report) {
    if (mClient) return;
    ResetReceiving();
    try {
        // Port 65535 passes, while 65536 and -1 throw and are reported below as a failed connect.
        if (!std::in_range<std::uint16_t>(configuration.Port))
            throw Engine::Exception(Engine::Format("There is no port {0}", configuration.Port));
        if (!mIo) mIo = std::make_unique<IoThread>();
        mClient = std::make_shared<Client>(*this, configuration, connect_report);
        mClient->Start();
    } catch (const std::exception& failure) {
        // The client is dropped before the report, so that the callback may call Open again.
        Close();
        connect_report(false);
        Log::Error("connection open exception:{0}", failure.what());
    }
}

void WebConnection::Close() {
    try {
        if (const auto client = std::exchange(mClient, nullptr)) client->Close();
    } catch (const std::exception& failure) {
        Log::Error("connection close exception:{0}", failure.what());
    }
}

bool WebConnection::Connected() const {
    return mClient && mClient->isOpen;
}

void WebConnection::SendMessage(PacketInfo& packet, bool) {
    try {
        if (!Connected()) throw Engine::Exception("The connection is not open");
        mClient->Send(FrameOf(packet));
    } catch (const std::exception& failure) {
        Log::Error("Send Error: {0}", failure.what());
    }
}

std::string WebConnection::readerByte(std::string_view str) {
    // Counts code points, so the cut does not split one. A text of exactly 100 is kept whole and
    // ends in a line break; of 101, the first 100 are kept and three dots follow.
    constexpr int kMaxCharacters = 100;
    std::string_view rest = str;
    for (int count = 0; count < kMaxCharacters && !rest.empty(); ++count) Engine::TakeCodePoint(rest);
    return std::string(str.substr(0, str.size() - rest.size())) + (rest.empty() ? "\n" : "...\n");
}

}  // namespace Zentho::Network
