#pragma once

#include <optional>

#include "engine/core/bytes.h"

namespace Zentho::Util {

/// AES-128 in CBC mode without padding. The key is the first 16 bytes of a key source, and the initialisation vector
/// two zeros and its first 14. A source that is absent means `Key()`; one that is too short is an exception.
/// Safe on any thread.
class AES {
public:
    using KeySource = std::optional<Engine::ByteView>;

    static constexpr size_t kBlockSize = 16;

    /// The fixed key text: the build setting ZENTHO_FIXED_KEY.
    static Engine::ByteView Key();

    /// Nothing, after a log line, when the cipher fails, as it does for a length that is not whole blocks.
    static std::optional<Engine::Bytes> AESEncrypt(Engine::ByteView bytes, KeySource encrpty_share_key);
    static std::optional<Engine::Bytes> AESDecrypt(Engine::ByteView bytes, KeySource encrpty_share_key);
    /// The same into `output`, which has room for the input and may be the input.
    [[nodiscard]] static bool EncryptTo(std::uint8_t* output, Engine::ByteView bytes, KeySource key);
    [[nodiscard]] static bool DecryptTo(std::uint8_t* output, Engine::ByteView bytes, KeySource key);

    static void print_bytes(Engine::ByteView bytes);
};

}  // namespace Zentho::Util
