/*
 * Provides the steps that pack and encrypt a frame's inner part, and undo both. The table fixes
 * their order: compression comes first when encoding, so a frame that uses both must be decrypted
 * before it is unpacked. Each step reads the frame's flag and hands its input through untouched
 * when its type is none.
 */
#include "network/plugins.h"

#include <algorithm>

#include <openssl/evp.h>

#include "foundation/lzma.h"

namespace Zentho::Network {

using Engine::Bytes, Engine::ByteView, Util::AES;

namespace {

struct PluginAttribute {
    bool Enable;
    int Order;
    std::unique_ptr<IPlugin> (*create)();
};

template <class Plugin>
std::unique_ptr<IPlugin> Create() {
    return std::make_unique<Plugin>();
}

constexpr PluginAttribute kPlugins[] = {
    {true, 0, Create<Compress>},
    {true, 1, Create<Encrypt>},
};
// `CreatePlugins` walks the table as it stands and does not sort, so the entries themselves must
// be in order.
static_assert(std::ranges::is_sorted(kPlugins, {}, &PluginAttribute::Order));

/// A work buffer only grows, so that it is not cleared for every frame.
std::uint8_t* RoomFor(Bytes& buffer, size_t size) {
    // Bytes of an earlier, longer frame stay behind the new content, so callers must use their own
    // size and not the buffer's.
    if (buffer.size() < size) buffer.resize(size);
    return buffer.data();
}

}  // namespace

std::vector<std::unique_ptr<IPlugin>> CreatePlugins() {
    std::vector<std::unique_ptr<IPlugin>> plugins;
    for (const PluginAttribute& plugin : kPlugins) {
        if (plugin.Enable) plugins.push_back(plugin.create());
    }
    return plugins;
}

ByteView Compress::PluginEncode(ByteView inner, EncryptHeader encrypt_header, const PluginParam&) {
    if (encrypt_header.Compress() == CompressType::compress_none) return inner;
    return mEncoded = IO::Lzma::Encode(inner);
}

ByteView Compress::PluginDecode(ByteView inner, EncryptHeader encrypt_header, const PluginParam&) {
    if (encrypt_header.Compress() == CompressType::compress_none) return inner;
    // The limit bounds the unpacked size, since a small input can expand to a very large one.
    return mDecoded = IO::Lzma::Decode(inner, kMaxFrameSize);
}

ByteView Encrypt::PluginEncode(ByteView inner, EncryptHeader encrypt_header, const PluginParam& param) {
    if (encrypt_header.Encrypt() == EncryptType::encrypt_none) return inner;
    // Base64 makes 4 characters of every 3 bytes begun: 28 bytes give 40 characters, which fill up
    // to 48 in blocks of 16.
    const size_t textSize = (inner.size() + 2) / 3 * 4;
    const size_t size = (textSize + AES::kBlockSize - 1) / AES::kBlockSize * AES::kBlockSize;
    // The extra byte is for the terminating zero that `EVP_EncodeBlock` writes, which lies at
    // `size` when the text fills its blocks exactly.
    std::uint8_t* text = RoomFor(mEncoded, size + 1);
    EVP_EncodeBlock(text, inner.data(), static_cast<int>(inner.size()));
    // Clears what an earlier frame left there; decoding finds the end of the text by the first
    // zero.
    std::fill(text + textSize, text + size, 0);
    if (!AES::EncryptTo(text, {text, size}, param.EncryptKey)) throw Engine::Exception("The frame cannot be encrypted");
    return {text, size};
}

ByteView Encrypt::PluginDecode(ByteView inner, EncryptHeader encrypt_header, const PluginParam& param) {
    if (encrypt_header.Encrypt() == EncryptType::encrypt_none) return inner;
    std::uint8_t* plain = RoomFor(mDecoded, inner.size());
    if (!AES::DecryptTo(plain, inner, param.EncryptKey)) throw MalformedFrame("The frame does not decrypt");

    const std::string_view padded = Engine::AsText({plain, inner.size()});
    // When the text fills its blocks there is no zero, and `substr` then takes everything.
    const std::string_view text = padded.substr(0, padded.find('\0'));
    // The library counts each "=" as a byte. It writes behind where it reads, so one buffer serves.
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=');
    // For 40 characters ending in "==" the library reports 30, and 30 - 2 gives the 28 bytes. Its
    // failure value of -1 stays negative after the subtraction, so the check below catches it.
    const int size = EVP_DecodeBlock(plain, plain, static_cast<int>(text.size())) - padding;
    if (size < 0) throw MalformedFrame("The frame does not decrypt to Base64 text");
    return {plain, static_cast<size_t>(size)};
}

}  // namespace Zentho::Network
