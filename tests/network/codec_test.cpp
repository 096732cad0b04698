/*
 * Checks the packet codec against frames built without it: the inner packet is spelled out in hex,
 * encrypted by the openssl tool and compressed by xz. Encoding must give the same bytes, and
 * decoding must give back the header and body, wait for frames that are cut short and throw on
 * frames that contradict themselves. The last test covers the receive buffer, which makes room by
 * moving its bytes before it grows.
 */
#include "network/codec.h"

#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "foundation/byte_text.h"
#include "network/channel_buffer_lite.h"
#include "support/run_tool.h"

namespace Zentho::Network {
namespace {

using namespace Engine;
using enum EncryptType;

// Most fields have a different value in each byte, so a swapped byte order or a shifted field
// shows up in the hex.
constexpr Header kHeader{0, 0x01020304, 1000, 7, 0x11121314, 0x2122232425262728, 0x31323334};
constexpr std::string_view kFixedKey = "mpqd80462917358024";
constexpr std::string_view kAgreedKey = "0123456789abcdef";

// Big-endian: a 4-byte length that counts itself, then the other 24 header bytes, then the body.
// For "abc" the length is 28 + 3 = 31, or 0000001F.
Bytes Inner(std::string_view body) {
    return FromHex(
        Format("{0:X8}0102030403E8000711121314212223242526272831323334{1}", 28 + body.size(), ToHex(AsBytes(body))));
}

// The outer length counts its own 4 bytes, the zero byte and the flag byte: 31 inner bytes give
// 37.
Bytes Frame(int flag, ByteView inner) {
    return FromHex(Format("{0:X8}00{1:X2}{2}", 6 + inner.size(), flag, ToHex(inner)));
}

Bytes Through(const std::string& command, ByteView input) {
    const TempFolder folder;
    folder.Write("in", AsText(input));
    RunTool(folder, command);
    return ToBytes(folder.Read("out"));
}

Bytes EncryptedByOpenSsl(ByteView inner, std::string_view key) {
    // Encryption works on base64 text on one line, filled up with zero bytes to a multiple of 16:
    // 31 bytes become 44 characters, then 48. The key is the first 16 characters of the text, and
    // the IV is two zero bytes followed by the first 14.
    return Through(Format("openssl base64 -A -in in | tr -d '\\n' > text && truncate -s %16 text && "
                          "openssl enc -aes-128-cbc -nopad -K {0} -iv 0000{1} -in text -out out",
                          ToHex(AsBytes(key.substr(0, 16))), ToHex(AsBytes(key.substr(0, 14)))),
                   inner);
}

/// The tool leaves the size open; the wire has the real one, or here the one that is claimed.
Bytes PackedByXz(ByteView inner, std::uint64_t statedSize) {
    Bytes packed = Through("xz --format=lzma -c in > out", inner);
    // In the .lzma format the unpacked size is a 64-bit little-endian number after one byte of
    // properties and four of dictionary size.
    std::memcpy(&packed[5], &statedSize, sizeof statedSize);
    return packed;
}

std::optional<PacketInfo> Decode(Codec& codec, ByteView frame) {
    size_t length = 0;
    auto packet = codec.Decode(frame, length);
    // A decoded packet uses up the whole frame; an unfinished one uses up nothing, so its bytes
    // can be offered again.
    EXPECT_EQ(length, packet ? frame.size() : 0);
    return packet;
}

TEST(Codec, MakesAndReadsTheFramesThatOpenSslMakes) {
    Codec codec;
    // The inner sizes 28, 29, 31 and 36 leave remainders of 1, 2, 1 and 0 when divided by 3, which
    // takes in each form of base64 padding.
    for (const std::string_view body : {"", "a", "abc", "8 bytes!"}) {
        const auto check = [&](const Bytes& expected) {
            EXPECT_EQ(ToHex(codec.Encode(kHeader, AsBytes(body))), ToHex(expected));
            const PacketInfo packet = Decode(codec, expected).value();
            EXPECT_EQ(packet.header.guid, kHeader.guid);
            EXPECT_EQ(AsText(packet.messageBytes), body);
            EXPECT_FALSE(Decode(codec, ByteView(expected).first(expected.size() - 1)));
        };
        codec.SetEncryptShareKey(std::nullopt);
        check(Frame(1, EncryptedByOpenSsl(Inner(body), kFixedKey)));
        codec.SetEncryptShareKey(ToBytes(kAgreedKey));
        check(Frame(2, EncryptedByOpenSsl(Inner(body), kAgreedKey)));
        codec.SetCommandEncryptType(1000, encrypt_none);
        // A second type for the same command does not replace the first: the frame still goes out
        // with flag 0.
        codec.SetCommandEncryptType(1000, encrypt_fixres_key);
        check(Frame(0, Inner(body)));
        codec.RemoveEncryptCommand(1000);
    }
}

TEST(Codec, ReadsWhatIsPackedAndFallsBackOnTheFixedKeyText) {
    Codec codec;
    codec.SetEncryptStaticKey(ToBytes(kAgreedKey));
    const std::string body(5000, 'z');
    const Bytes sealed = EncryptedByOpenSsl(PackedByXz(Inner(body), 28 + body.size()), kFixedKey);
    // The high half of the flag marks the packet as compressed, the low half names the encryption.
    // Type 2 has no agreed key here and 0xF is no known type; both are read with the built-in key,
    // although another static key has been set.
    for (const int flag : {0x12, 0x1F})
        EXPECT_EQ(AsText(Decode(codec, Frame(flag, sealed)).value().messageBytes), body);
}

TEST(Codec, RefusesFramesThatContradictThemselves) {
    const auto withLength = [](std::uint8_t length) {
        Bytes inner = Inner("abc");
        // The last byte of the big-endian length; the three above it are zero for so short a
        // packet.
        inner[3] = length;
        return Frame(0, inner);
    };
    // In order: outer lengths of 0 and of 0x01000001, an inner packet shorter than its header,
    // inner lengths below the header and one above the real 31, plain bytes flagged as encrypted,
    // the wrong key, plain bytes flagged as compressed, and an unpacked size one over the limit.
    const Bytes cases[] = {FromHex("000000000000"),
                           FromHex("010000010000"),
                           Frame(0, Bytes(27)),
                           withLength(27),
                           withLength(32),
                           Frame(1, Inner("abc")),
                           Frame(1, EncryptedByOpenSsl(Inner("abc"), kAgreedKey)),
                           Frame(0x10, Inner("abc")),
                           Frame(0x10, PackedByXz(Inner("abc"), kMaxFrameSize + 1))};
    Codec codec;
    for (const Bytes& frame : cases) EXPECT_THROW(Decode(codec, frame), std::exception) << ToHex(frame);
}

TEST(Codec, NeverSendsInTheClearWhatItCannotEncrypt) {
    Codec codec;
    // One byte short of an AES-128 key; Encode has to throw rather than send the body as it is.
    codec.SetEncryptShareKey(Bytes(15));
    EXPECT_THROW(codec.Encode(kHeader, AsBytes("secret")), Exception);
}

TEST(ChannelBufferLite, MovesItsBytesBeforeItGrows) {
    // After a million bytes a buffer of 1,048,576 has 48,576 left, too few for 100,000 more. With
    // nothing consumed it grows by half; with 200,000 consumed the gap in front makes up the room,
    // and the capacity stays.
    for (const auto& [consumed, capacity] : {std::pair<size_t, size_t>{0, 1'572'864}, {200'000, 1'048'576}}) {
        ChannelBufferLite buffer;
        Bytes bytes(1'000'000);
        bytes[consumed] = 7;
        buffer.Write(bytes);
        buffer.Consume(consumed);
        buffer.Write(Bytes(100'000));
        EXPECT_EQ(buffer.ReadableSize() + buffer.WritableSize(), capacity);
        // The marker was written just behind the consumed part, so it must be first however the
        // bytes were moved.
        EXPECT_EQ(buffer.GetBuffer().front(), 7);
        EXPECT_THROW(buffer.Consume(buffer.ReadableSize() + 1), ChannelBufferLiteExpcetion);
    }
}

}  // namespace
}  // namespace Zentho::Network
