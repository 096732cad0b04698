#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/bytes.h"
#include "engine/core/described.h"
#include "engine/core/exception.h"

namespace google::protobuf {
class MessageLite;
}

// A frame is an `EncryptHeader` and an inner part, which the plug-ins may have transformed. The inner part is a
// `Header` and a body. Integers are big-endian.

namespace Zentho::Network {

using Message = google::protobuf::MessageLite;

enum class EncryptType { encrypt_none, encrypt_fixres_key, encrypt_exchange_key };
enum class CompressType { compress_none, compress_zip };

/// The most that a frame may hold, on the wire and unpacked.
inline constexpr size_t kMaxFrameSize = size_t{16} << 20;

struct EncryptHeader {
    static constexpr size_t kSize = 6;

    /// Of the whole frame.
    std::uint32_t length = 0;
    std::uint8_t check_sum = 0;
    std::uint8_t flag = 0;

    EncryptType Encrypt() const { return static_cast<EncryptType>(flag & 0x0F); }
    CompressType Compress() const { return static_cast<CompressType>(flag >> 4); }
    void SetEncrypt(EncryptType type) { flag = (flag & 0xF0) | (static_cast<unsigned>(type) & 0x0F); }
    void SetCompress(CompressType type) {
        flag = static_cast<std::uint8_t>(static_cast<unsigned>(type) << 4 | (flag & 0x0F));
    }

    void Encode(std::span<std::uint8_t, kSize> bytes) const;
    static EncryptHeader Decode(std::span<const std::uint8_t, kSize> bytes);
};

struct Header {
    static constexpr size_t kSize = 28;

    static void Describe(Engine::TypeBuilder<Header>& type);

    /// Of the header and the body.
    std::uint32_t length = 0;
    std::uint32_t uin = 0;
    std::uint16_t command = 0;
    /// 0 unless a reply is awaited; the reply carries the same number.
    std::uint16_t sequence = 0;
    /// The sender's Unix time.
    std::uint32_t timestamp = 0;
    std::uint64_t guid = 0;
    std::uint32_t partid = 0;

    Header ToNetworkOrder() const;
    Header ToHostOrder() const { return ToNetworkOrder(); }

    void Encode(std::span<std::uint8_t, kSize> bytes) const;
    static Header Decode(std::span<const std::uint8_t, kSize> bytes);

    bool operator==(const Header&) const = default;
};

struct PacketInfo {
    static void Describe(Engine::TypeBuilder<PacketInfo>& type);

    Header header;
    /// The typed form of the body, if it has one. When sending, it wins over `sendBuffer`.
    std::shared_ptr<Message> message;
    Engine::Bytes sendBuffer;
    /// The body of a packet that was received; the whole frame of one that has been sent.
    Engine::Bytes messageBytes;
};

/// The bytes cannot be a frame, so nothing behind them can be trusted either.
class MalformedFrame final : public Engine::Exception {
public:
    using Exception::Exception;
};

/// A deserialiser throws it to have one frame passed over.
class UnknownCommandException final : public Engine::Exception {
public:
    explicit UnknownCommandException(std::uint16_t command)
        : Exception("unknown message command: " + std::to_string(command)) {}
};

}  // namespace Zentho::Network
