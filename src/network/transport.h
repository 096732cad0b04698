#pragma once

#include <atomic>
#include <deque>

#include "network/channel_buffer_lite.h"
#include "network/codec.h"

namespace Zentho::Network {

/// What the transports share: a codec that outlasts their sessions, and the way from received bytes to packets that
/// wait for the main thread. The public members are for the main thread.
class Transport {
public:
    using OnConnectReport = std::function<void(bool success)>;

    /// Reading pauses while this much waits, so a server that outruns the game cannot fill the memory.
    static constexpr size_t kMaxQueuedBytes = size_t{32} << 20;

    static void Describe(Engine::TypeBuilder<Transport>& type);

    Transport(Codec::Serialize serialize, Codec::Deserialize deserialize)
        : mCodec(std::move(serialize), std::move(deserialize)) {}

    std::optional<PacketInfo> NextReceived();
    void ClearAllMessage();
    int RecvQueueCount() const { return mReceivedCount; }
    /// Frames written per second, over a window that starts afresh after 10 seconds.
    float SendSpeed();

    void SetDefaultEncryptType(EncryptType type) { mCodec.SetDefaultEncryptType(type); }
    void SetCommandEncryptType(std::uint32_t command, EncryptType type) { mCodec.SetCommandEncryptType(command, type); }
    void RemoveEncryptCommand(std::uint32_t command) { mCodec.RemoveEncryptCommand(command); }
    void SetEncryptStaticKey(std::optional<Engine::Bytes> key) { mCodec.SetEncryptStaticKey(std::move(key)); }
    void SetEncryptShareKey(std::optional<Engine::Bytes> key) { mCodec.SetEncryptShareKey(std::move(key)); }

protected:
    ~Transport() = default;

    /// The packet's frame, which is made once and kept in `messageBytes`. Command 0 has none.
    Engine::Bytes FrameOf(PacketInfo& packet);
    /// Forgets what the last session left. No session may be receiving.
    void ResetReceiving();
    /// On the I/O thread: takes bytes in and queues every frame that is whole. False when it stopped because the queue
    /// is full; it is then to be called again later, without bytes. Throws for a malformed frame.
    [[nodiscard]] bool Receive(Engine::ByteView bytes);

    std::atomic<int> mSendCount = 0;

private:
    /// False, and nothing is cut, while the next frame is incomplete.
    bool CutFrame();

    Codec mCodec;
    ChannelBufferLite mChannelBuffer;

    /// Guards the queue and the writing of its two counts.
    std::mutex mReceivedLock;
    std::deque<PacketInfo> mReceived;
    std::atomic<int> mReceivedCount = 0;
    std::atomic<size_t> mReceivedBytes = 0;

    float mClearTime = 0;
};

}  // namespace Zentho::Network
