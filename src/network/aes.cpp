/*
 * Runs AES over whole blocks through OpenSSL's EVP interface. The calls that return bytes make an
 * output of the input's size and pass it to the calls that write into a given buffer, which use a
 * context kept per thread and direction. That context holds algorithm, direction and padding
 * between calls, while key and vector are set again for each one.
 */
#include "network/aes.h"

#include <array>
#include <utility>

#include <openssl/evp.h>

#include "engine/core/exception.h"
#include "engine/core/log.h"

namespace Zentho::Util {

using Engine::Bytes, Engine::ByteView;

namespace {

// `sizeof` also counts the terminating null: a text of 15 characters has size 16 and fails, one of
// 16 has size 17 and passes.
static_assert(sizeof ZENTHO_FIXED_KEY > AES::kBlockSize, "ZENTHO_FIXED_KEY needs at least 16 characters");

/// One for each thread and direction, since setting a cipher up costs more than a small packet does.
class Cipher {
public:
    explicit Cipher(bool encrypts) {
        EVP_CipherInit_ex(mContext.get(), EVP_aes_128_cbc(), nullptr, nullptr, nullptr, encrypts);
        // Padding is on by default and would add up to a block, overrunning an output sized like
        // the input.
        EVP_CIPHER_CTX_set_padding(mContext.get(), 0);
    }

    bool Run(std::uint8_t* output, ByteView input, AES::KeySource source) {
        const ByteView key = source.value_or(AES::Key());
        if (key.size() < AES::kBlockSize)
            throw Engine::Exception(Engine::Format("An AES key needs 16 bytes, not {0}", key.size()));
        std::array<std::uint8_t, AES::kBlockSize> vector = {};
        std::copy_n(key.begin(), vector.size() - 2, vector.begin() + 2);

        // With this and a null cipher, the call below replaces only key and vector, so a message
        // doesn't chain on from the previous one.
        constexpr int kSameDirection = -1;
        int written = 0;
        // The tests stop at the first failure, so 20 bytes (remainder 4) never reach the context.
        // Whole blocks without padding need no final call.
        const bool done =
            input.size() % AES::kBlockSize == 0 && std::in_range<int>(input.size()) &&
            EVP_CipherInit_ex(mContext.get(), nullptr, nullptr, key.data(), vector.data(), kSameDirection) &&
            EVP_CipherUpdate(mContext.get(), output, &written, input.data(), static_cast<int>(input.size()));
        if (!done) Engine::Log::Info("The cipher cannot process {0} bytes", input.size());
        return done;
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> mContext{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

std::optional<Bytes> Transformed(decltype(&AES::EncryptTo) transform, ByteView input, AES::KeySource key) {
    Bytes output(input.size());
    return transform(output.data(), input, key) ? std::optional(std::move(output)) : std::nullopt;
}

}  // namespace

ByteView AES::Key() {
    return Engine::AsBytes(ZENTHO_FIXED_KEY);
}

std::optional<Bytes> AES::AESEncrypt(ByteView bytes, KeySource encrpty_share_key) {
    return Transformed(EncryptTo, bytes, encrpty_share_key);
}

std::optional<Bytes> AES::AESDecrypt(ByteView bytes, KeySource encrpty_share_key) {
    return Transformed(DecryptTo, bytes, encrpty_share_key);
}

bool AES::EncryptTo(std::uint8_t* output, ByteView bytes, KeySource key) {
    thread_local Cipher cipher(true);
    return cipher.Run(output, bytes, key);
}

bool AES::DecryptTo(std::uint8_t* output, ByteView bytes, KeySource key) {
    thread_local Cipher cipher(false);
    return cipher.Run(output, bytes, key);
}

void AES::print_bytes(ByteView bytes) {
    std::string line = "aes enc ";
    for (const std::uint8_t byte : bytes) line += Engine::Format("{0:x},", byte);
    Engine::Log::Info(line);
}

}  // namespace Zentho::Util
