/*
 * Computes both results of the exchange from one private exponent: the server's value raised to it
 * gives the shared number, and the generator raised to it gives the public value. CryptLib does
 * the arithmetic on numbers of a fixed count of words.
 */
#include "network/key_agreement.h"

#include <openssl/crypto.h>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "network/aes.h"

namespace DiffieHellman {
namespace {

constexpr int kMaxRedraws = 64;

}  // namespace

Agreement Agree(Engine::ByteView serverValue, Engine::ByteView modulus, Engine::ByteView generator, int bits,
                const std::function<void(Out)>& draw) {
    if (bits < 64 || bits > 4096) throw Engine::Exception(Engine::Format("A key cannot be agreed on {0} bits", bits));
    // 1024 bits give 32 words and an exponent of 16; the lower limit of 64 still leaves the
    // exponent one word.
    const auto words = static_cast<size_t>(bits / 32);
    const auto read = [&](Engine::ByteView octets) {
        Number number(words);
        CryptLib::BNFromOctets(number, octets);
        return number;
    };
    const Number theirs = read(serverValue), prime = read(modulus);
    if (CryptLib::BNIsZero(prime)) throw Engine::Exception("A key cannot be agreed with a modulus of zero");

    Number exponent(words / 2), shared(words), ours(words);
    for (int draws = 0; draws <= kMaxRedraws; ++draws) {
        draw(exponent);
        CryptLib::BNModExp(shared, theirs, exponent, prime);
        // A zero exponent would make the shared number 1 whatever the server sent. Given no room,
        // BNToOctets just measures.
        if (!CryptLib::BNIsZero(exponent) && CryptLib::BNToOctets(shared, {}) >= Zentho::Util::AES::kBlockSize) break;
    }
    CryptLib::BNModExp(ours, read(generator), exponent, prime);
    // Wiped only now, since the public value needs the same exponent; unlike a plain fill, this
    // call is not optimised away.
    OPENSSL_cleanse(exponent.data(), exponent.size() * sizeof(Word));

    Agreement agreement{CryptLib::BNToString(ours, 16), Engine::Bytes(CryptLib::BNToOctets(shared, {}))};
    CryptLib::BNToOctets(shared, agreement.key);
    return agreement;
}

}  // namespace DiffieHellman
