// Digests and encodings. Digests are raw bytes; `hexencode` spells them.

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/core/text.h"
#include "foundation/byte_text.h"
#include "lua/modules/modules.h"

using namespace Engine;

namespace Scripting::Modules {
namespace {

// The message in RandomKey spells this number out, so the two must change together.
constexpr int kMaxKeySize = 1024;

template <const EVP_MD* (*Algorithm)()>
Bytes Digest(std::string data) {
    // The buffer is sized from the algorithm, 16 bytes for MD5 and 20 for SHA-1, because
    // EVP_Digest writes that many without being told the room. That is also why the length it
    // could report is left null.
    Bytes digest(static_cast<size_t>(EVP_MD_get_size(Algorithm())));
    if (!EVP_Digest(data.data(), data.size(), digest.data(), nullptr, Algorithm(), nullptr)) {
        throw Exception("the digest is not available");
    }
    return digest;
}

template <const EVP_MD* (*Algorithm)()>
Bytes Hmac(std::string key, std::string data) {
    Bytes code(static_cast<size_t>(EVP_MD_get_size(Algorithm())));
    if (!HMAC(Algorithm(), key.data(), static_cast<int>(key.size()), AsBytes(data).data(), data.size(), code.data(),
              nullptr)) {
        throw Exception("the digest is not available");
    }
    return code;
}

Bytes Xor(Bytes data, ByteView key) {
    // An empty key would make the index below a remainder by zero.
    if (key.empty()) throw Exception("the key is empty");
    // The key repeats along the data: 01 02 03 with key 0F F0 gives 0E F2 0C. The same call on the
    // result restores the data.
    for (size_t index = 0; index < data.size(); ++index) data[index] ^= key[index % key.size()];
    return data;
}

Bytes RandomKey(int size) {
    // The check comes before the cast, which would turn a negative size into a huge one.
    if (size < 1 || size > kMaxKeySize) throw Exception("a key has 1 to 1024 bytes");
    Bytes key(static_cast<size_t>(size));
    if (RAND_bytes(key.data(), size) != 1) throw Exception("the system has no random bytes");
    return key;
}

}  // namespace

void Crypt::Describe(TypeBuilder<Crypt>& type) {
    type.Name("crypt")
        .Static("base64encode", Zentho::ToBase64)
        .Static("base64decode", Zentho::FromBase64)
        .Static("hexencode", [](ByteView bytes) { return ToLower(Zentho::ToHex(bytes)); })
        .Static("hexdecode", Zentho::FromHex)
        .Static("md5", Digest<EVP_md5>)
        .Static("sha1", Digest<EVP_sha1>)
        .Static("hmac_md5", Hmac<EVP_md5>)
        .Static("hmac_sha1", Hmac<EVP_sha1>)
        .Static("xor", Xor)
        .Static("randomkey", RandomKey, Defaults(8));
}

}  // namespace Scripting::Modules
