#pragma once

#include <functional>

#include "network/crypt_lib.h"

namespace DiffieHellman {

struct Agreement {
    /// The client's public value, in hexadecimal, for the server.
    std::string publicText;
    /// The significant bytes of the shared number. A secret.
    Engine::Bytes key;
};

/// The client's half of a Diffie-Hellman agreement on numbers of `bits` bits, given big-endian, with a private exponent
/// of half that. The exponent is drawn again, up to 64 times, while the key is too short for the cipher.
/// Throws for a modulus of zero and for a length outside 64 to 4096.
Agreement Agree(Engine::ByteView serverValue, Engine::ByteView modulus, Engine::ByteView generator, int bits,
                const std::function<void(Out)>& draw = CryptLib::BNRandomArray);

}  // namespace DiffieHellman
