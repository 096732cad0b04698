/*
 * Carries packets between the I/O thread and the main thread. Received bytes collect in a channel
 * buffer, are cut into frames and decoded, and wait in a locked queue until the main thread takes
 * them. The byte count of that queue decides when receiving pauses.
 */
#include "network/transport.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"

namespace Zentho::Network {
namespace {

constexpr float kSpeedWindow = 10;

// Includes the struct itself, so that packets with empty bodies count towards the limit too.
size_t FootprintOf(const PacketInfo& packet) {
    return sizeof packet + packet.messageBytes.size();
}

}  // namespace

void Transport::Describe(Engine::TypeBuilder<Transport>& type) {
    type.Property("RecvQueueCount", &Transport::RecvQueueCount).Property("SendSpeed", &Transport::SendSpeed);
}

std::optional<PacketInfo> Transport::NextReceived() {
    // Read without the lock, which spares an idle frame the locking. Receiving only adds packets,
    // so a count above 0 still holds once the lock is taken.
    if (mReceivedCount == 0) return std::nullopt;
    const std::scoped_lock lock(mReceivedLock);
    PacketInfo packet = std::move(mReceived.front());
    mReceived.pop_front();
    --mReceivedCount;
    mReceivedBytes -= FootprintOf(packet);
    return packet;
}

void Transport::ClearAllMessage() {
    if (mReceivedCount == 0) return;
    const std::scoped_lock lock(mReceivedLock);
    mReceived.clear();
    mReceivedCount = 0;
    mReceivedBytes = 0;
}

float Transport::SendSpeed() {
    const float elapsed = Engine::Time::time() - mClearTime;
    // 50 frames in 5 seconds give 10. The call that finds the window over starts a new one and
    // answers 0.
    if (elapsed <= kSpeedWindow) return elapsed > 0 ? static_cast<float>(mSendCount) / elapsed : 0;
    mSendCount = 0;
    mClearTime = Engine::Time::time();
    return 0;
}

Engine::Bytes Transport::FrameOf(PacketInfo& packet) {
    if (packet.header.command == 0) return {};
    // A packet that already has its frame is not encoded again, so later changes to its header or
    // body have no effect on what is sent.
    if (packet.messageBytes.empty()) {
        packet.messageBytes = packet.message ? mCodec.Encode(packet.header, *packet.message)
                                             : mCodec.Encode(packet.header, packet.sendBuffer);
    }
    return packet.messageBytes;
}

void Transport::ResetReceiving() {
    ClearAllMessage();
    mChannelBuffer.Clear();
}

bool Transport::Receive(Engine::ByteView bytes) {
    mChannelBuffer.Write(bytes);
    // Tested between frames, since a few packed bytes can stand for many.
    while (mReceivedBytes < kMaxQueuedBytes) {
        // The limit is tested before each cut, so the last frame may carry the queue past it.
        if (!CutFrame()) return true;
    }
    return false;
}

bool Transport::CutFrame() {
    size_t length = 0;
    try {
        // Decoding happens before the lock is taken, so the main thread waits only for the
        // queueing.
        if (std::optional<PacketInfo> packet = mCodec.Decode(mChannelBuffer.GetBuffer(), length)) {
            const std::scoped_lock lock(mReceivedLock);
            mReceivedBytes += FootprintOf(mReceived.emplace_back(std::move(*packet)));
            ++mReceivedCount;
        }
    } catch (const UnknownCommandException& unknown) {
        // `length` lives outside the `try`, so the size that decoding stored before it threw still
        // lets the frame be skipped below. A `MalformedFrame` is not caught and ends the
        // receiving.
        Engine::Log::Error(unknown.what());
    }
    mChannelBuffer.Consume(length);
    return length > 0;
}

}  // namespace Zentho::Network
