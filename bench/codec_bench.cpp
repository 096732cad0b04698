/*
 * Compares a message's way through Codec, encoded and decoded again, with the bare OpenSSL calls
 * on a buffer of the same size, header included. Each body size gets its own ratio.
 */
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "engine/core/format.h"
#include "network/codec.h"
#include "support/measure.h"

using namespace Zentho::Network;
using Engine::Bytes;

namespace {

/// Base64 and AES there and back with nothing around them: the context and the buffers are made beforehand.
double BareSeconds(size_t innerSize) {
    const Bytes inner(innerSize, 'x'), key(16, 1), vector(16, 2);
    // Base64 makes 4 characters of every 3 bytes begun, and AES takes whole blocks of 16: 256
    // bytes give 344 characters, rounded up to 352.
    const int blocks = static_cast<int>(((innerSize + 2) / 3 * 4 + 15) / 16 * 16);
    // EVP_EncodeBlock ends its text with a zero byte, which needs the one byte more when the text
    // fills its last block.
    Bytes text(blocks + 1), sealed(blocks), plain(blocks);
    EVP_CIPHER_CTX* contexts[2];
    // The index is also OpenSSL's direction flag: 0 decrypts, 1 encrypts.
    for (const int encrypts : {0, 1}) {
        EVP_CipherInit_ex(contexts[encrypts] = EVP_CIPHER_CTX_new(), EVP_aes_128_cbc(), nullptr, nullptr, nullptr,
                          encrypts);
        // The input is whole blocks already. With padding on, decryption would hold back the last
        // block until a final call.
        EVP_CIPHER_CTX_set_padding(contexts[encrypts], 0);
    }
    const auto run = [&](int encrypts, Bytes& to, const Bytes& from) {
        int written = 0;
        // A null cipher keeps the one chosen above; key and vector are set anew, so each run
        // starts a fresh CBC chain.
        EVP_CipherInit_ex(contexts[encrypts], nullptr, nullptr, key.data(), vector.data(), encrypts);
        EVP_CipherUpdate(contexts[encrypts], to.data(), &written, from.data(), blocks);
    };
    const double seconds = SecondsPerCall([&] {
        const int length = EVP_EncodeBlock(text.data(), inner.data(), static_cast<int>(inner.size()));
        run(1, sealed, text);
        run(0, text, sealed);
        EVP_DecodeBlock(plain.data(), text.data(), length);
    });
    for (EVP_CIPHER_CTX* context : contexts) EVP_CIPHER_CTX_free(context);
    return seconds;
}

}  // namespace

int main() {
    Codec codec;
    for (const size_t size : {256, 65'536}) {
        const Bytes body(size, 'x');
        const double seconds = SecondsPerCall([&] {
            size_t length = 0;
            benchmark::DoNotOptimize(codec.Decode(codec.Encode({.command = 1000}, body), length));
        });
        ReportRatio(Engine::Format("encoding and decoding {0} bytes", size), seconds, "bare OpenSSL",
                    BareSeconds(Header::kSize + size), 1.25);
    }
}
