#include "foundation/byte_text.h"

#include <charconv>

#include <openssl/evp.h>

#include "engine/core/exception.h"
#include "engine/core/format.h"

using namespace Engine;

namespace Zentho {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string ToHex(ByteView bytes) {
    return fmt::format("{:02X}", fmt::join(bytes, ""));
}

Bytes FromHex(std::string_view text) {
    if (text.size() % 2 != 0) throw Exception("Hexadecimal text must have an even number of digits");
    Bytes bytes(text.size() / 2);
    for (size_t index = 0; index < bytes.size(); ++index) {
        const char* pair = &text[2 * index];
        if (std::from_chars(pair, pair + 2, bytes[index], 16).ptr != pair + 2) {
            throw Exception("The text is not hexadecimal");
        }
    }
    return bytes;
}

std::string ToBase64(ByteView bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

Bytes FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char letter) { return letter == ' ' || (letter >= '\t' && letter <= '\r'); });

    // The library takes padding anywhere, and decodes it as zeros.
    const size_t end = std::min(digits.find_first_not_of(kBase64Digits), digits.size());
    const size_t padding = digits.size() - end;
    if (digits.size() % 4 != 0 || padding > 2 || digits.find_first_not_of('=', end) != digits.npos) {
        throw Exception("The text is not Base64");
    }
    Bytes bytes(digits.size() / 4 * 3);
    EVP_DecodeBlock(bytes.data(), AsBytes(digits).data(), static_cast<int>(digits.size()));
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Zentho
