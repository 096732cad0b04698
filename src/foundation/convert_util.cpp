#include "foundation/convert_util.h"

#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"
#include "foundation/byte_text.h"

using namespace Engine;

namespace Zentho::Utils {

void ConvertUtil::Describe(TypeBuilder<ConvertUtil>& type) {
    // Bytes and text are one thing to a script, so the first form serves both.
    type.Static("Base64Encode", Overload<std::string_view>(Base64Encode))
        .Static("Base64Encode", Overload<TextEncoding, std::string_view>(Base64Encode))
        .Static("Base64Decode", Overload<std::string_view>(Base64Decode))
        .Static("Base64Decode", Overload<TextEncoding, std::string_view>(Base64Decode))
        .Static("Base64DecodeToBytes", Base64DecodeToBytes)
        .Static("byteToHexStr", byteToHexStr)
        .Static("strToHexByte", strToHexByte)
        .Static("StringToColor", StringToColor)
        .Static("IntToColor", IntToColor);
}

std::string ConvertUtil::Base64Encode(std::string_view source) {
    return ToBase64(AsBytes(source));
}

std::string ConvertUtil::Base64Encode(TextEncoding encoding, std::string_view source) {
    return ToBase64(EncodeText(source, encoding));
}

std::string ConvertUtil::Base64Encode(ByteView bytes) {
    return ToBase64(bytes);
}

std::string ConvertUtil::Base64Decode(std::string_view result) {
    return DecodeText(FromBase64(result));
}

std::string ConvertUtil::Base64Decode(TextEncoding encoding, std::string_view result) {
    return DecodeText(FromBase64(result), encoding);
}

Bytes ConvertUtil::Base64DecodeToBytes(std::string_view result) {
    return FromBase64(result);
}

std::string ConvertUtil::byteToHexStr(ByteView bytes) {
    return ToHex(bytes);
}

Bytes ConvertUtil::strToHexByte(std::string_view hexString) {
    return FromHex(ReplaceAll(hexString, " ", ""));
}

Color ConvertUtil::StringToColor(std::string_view colorStr) {
    if (colorStr.empty()) return kClear;
    const auto number = ParseInteger<std::uint32_t>(colorStr, 16);
    if (!number || colorStr.find_first_not_of("0123456789abcdefABCDEF") != colorStr.npos) {
        throw Exception(Format("\"{0}\" is not a hexadecimal colour", colorStr));
    }
    return IntToColor(static_cast<int>(*number));
}

Color ConvertUtil::IntToColor(int colorInt) {
    const auto channel = [&](int shift) { return static_cast<unsigned char>(colorInt >> shift); };
    return Color32{channel(16), channel(8), channel(0)}.ToColor();
}

}  // namespace Zentho::Utils
