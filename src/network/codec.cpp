/*
 * Turns messages into frames and frames back into packets. A frame is an `EncryptHeader`, which
 * stays outside the plugins, followed by what they make of a `Header` and its body. Encoding
 * writes the body behind room for its header, and `Seal` fills that in and runs the plugins.
 * Decoding checks the outer length, undoes the plugins and then checks the inner length.
 */
#include "network/codec.h"

#include "engine/core/format.h"

namespace Zentho::Network {

using Engine::Bytes, Engine::ByteView, Engine::Format;

namespace {

// The source only views the key's bytes, so the caller's pointer must outlive the plugin call. A
// temporary argument does, as it lasts until the full expression ends.
PluginParam ParamFor(const std::shared_ptr<const Bytes>& key) {
    return {key ? Util::AES::KeySource(*key) : std::nullopt};
}

}  // namespace

Codec::Codec(Serialize serialize, Deserialize deserialize)
    : doSerialize(std::move(serialize)), doDeserialize(std::move(deserialize)) {
    encodeStream.reserve(4096);
    SetEncryptStaticKey(Bytes(Util::AES::Key().begin(), Util::AES::Key().end()));
}

void Codec::SetKey(Key& slot, std::optional<Bytes> key) {
    const std::scoped_lock lock(mKeyLock);
    // Replaces the pointer and not the bytes, so a decode already under way finishes with the key
    // it took.
    slot = key ? std::make_shared<const Bytes>(std::move(*key)) : nullptr;
}

EncryptType Codec::GetEncryptType(std::uint32_t cmdid) const {
    const auto own = comandEncryptType.find(cmdid);
    const EncryptType type = own == comandEncryptType.end() ? defaultEncrytType : own->second;
    return type == EncryptType::encrypt_exchange_key && !EncryptShareKey ? EncryptType::encrypt_fixres_key : type;
}

// Takes no lock because keys are written only on the thread that encodes.
Codec::Key Codec::GetEncryptShareKey(std::uint32_t cmdid) const {
    switch (GetEncryptType(cmdid)) {
        case EncryptType::encrypt_none: return nullptr;
        case EncryptType::encrypt_fixres_key: return EncryptStaticKey;
        default: return EncryptShareKey;
    }
}

// Goes by the type the frame names, without the fallback used for sending.
Codec::Key Codec::KeyToDecode(EncryptType type) const {
    const std::scoped_lock lock(mKeyLock);
    switch (type) {
        case EncryptType::encrypt_fixres_key: return EncryptStaticKey;
        case EncryptType::encrypt_exchange_key: return EncryptShareKey;
        default: return nullptr;
    }
}

Bytes Codec::Encode(Header header, ByteView buffer) {
    encodeStream.resize(Header::kSize);
    encodeStream.insert(encodeStream.end(), buffer.begin(), buffer.end());
    return Seal(header);
}

Bytes Codec::Encode(Header header, const Message& message) {
    encodeStream.resize(Header::kSize);
    if (doSerialize) doSerialize(encodeStream, message);
    return Seal(header);
}

Bytes Codec::Seal(Header header) {
    // Counts header and body, and is written before the plugins run, so that `Decode` can tell the
    // body from bytes a plugin added.
    header.length = static_cast<std::uint32_t>(encodeStream.size());
    header.Encode(std::span(encodeStream).first<Header::kSize>());

    EncryptHeader outer;
    // The plugins are given this header, so its type must be set first; its length has to wait for
    // the size of their output.
    outer.SetEncrypt(GetEncryptType(header.command));
    const ByteView inner = PluginEncode(encodeStream, outer, ParamFor(GetEncryptShareKey(header.command)));
    outer.length = static_cast<std::uint32_t>(EncryptHeader::kSize + inner.size());

    Bytes frame;
    frame.reserve(outer.length);
    frame.resize(EncryptHeader::kSize);
    outer.Encode(std::span(frame).first<EncryptHeader::kSize>());
    frame.insert(frame.end(), inner.begin(), inner.end());
    return frame;
}

std::optional<PacketInfo> Codec::Decode(ByteView bytes, size_t& bytes_read) {
    bytes_read = 0;
    if (bytes.size() < EncryptHeader::kSize) return std::nullopt;
    const EncryptHeader outer = EncryptHeader::Decode(bytes.first<EncryptHeader::kSize>());
    // Checked before waiting for the rest, so an oversized claim is refused at once, with
    // `bytes_read` still 0. A frame with nothing after its header is refused too.
    if (outer.length <= EncryptHeader::kSize || outer.length > kMaxFrameSize) {
        throw MalformedFrame(Format("A frame cannot be {0} bytes long", outer.length));
    }
    if (bytes.size() < outer.length) return std::nullopt;
    bytes_read = outer.length;

    const ByteView sealed = bytes.first(outer.length).subspan(EncryptHeader::kSize);
    const ByteView inner = PluginDecode(sealed, outer, ParamFor(KeyToDecode(outer.Encrypt())));
    PacketInfo packet;
    if (inner.size() >= Header::kSize) packet.header = Header::Decode(inner.first<Header::kSize>());
    // A smaller length is accepted: 100 in an inner part of 112 bytes leaves the last 12 out of
    // the body.
    if (packet.header.length < Header::kSize || packet.header.length > inner.size()) {
        throw MalformedFrame(Format("A packet of {0} bytes claims to have {1}", inner.size(), packet.header.length));
    }

    const ByteView body = inner.first(packet.header.length).subspan(Header::kSize);
    packet.messageBytes.assign(body.begin(), body.end());
    if (doDeserialize) packet.message = doDeserialize(packet.header.command, body);
    return packet;
}

ByteView Codec::PluginEncode(ByteView inner, EncryptHeader encrypt_header, const PluginParam& param) {
    for (const auto& plugin : mPlugins) inner = plugin->PluginEncode(inner, encrypt_header, param);
    return inner;
}

ByteView Codec::PluginDecode(ByteView inner, EncryptHeader encrypt_header, const PluginParam& param) {
    // Undoes the steps last to first: what A and then B encoded, B decodes before A.
    for (auto plugin = mPlugins.rbegin(); plugin != mPlugins.rend(); ++plugin)
        inner = (*plugin)->PluginDecode(inner, encrypt_header, param);
    return inner;
}

}  // namespace Zentho::Network
