#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "foundation/text_encoding.h"

namespace Zentho::Utils {

/// Base64, hexadecimal and colour conversions. Text that is not of the form asked for is an exception.
class ConvertUtil {
public:
    static void Describe(Engine::TypeBuilder<ConvertUtil>& type);

    static std::string Base64Encode(std::string_view source);
    static std::string Base64Encode(TextEncoding encoding, std::string_view source);
    static std::string Base64Encode(Engine::ByteView bytes);
    static std::string Base64Decode(std::string_view result);
    static std::string Base64Decode(TextEncoding encoding, std::string_view result);
    static Engine::Bytes Base64DecodeToBytes(std::string_view result);

    static std::string byteToHexStr(Engine::ByteView bytes);
    /// Passes over spaces, wherever they stand.
    static Engine::Bytes strToHexByte(std::string_view hexString);

    /// From digits such as "FF8000", without a prefix. Transparent black for the empty text.
    static Engine::Color StringToColor(std::string_view colorStr);
    /// From 0xRRGGBB; the top byte is ignored and the colour is opaque.
    static Engine::Color IntToColor(int colorInt);
};

}  // namespace Zentho::Utils
