#include "foundation/text_encoding.h"

#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"

using namespace Engine;

namespace Zentho {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

struct Layout {
    std::string_view name;
    size_t unitSize;
    bool bigEndian = false;
    char32_t last = kLastCodePoint;
};

/// In the order of `TextEncoding`.
constexpr Layout kLayouts[] = {
    {"UTF8", 1},
    {"UTF16LE", 2},
    {"UTF16BE", 2, true},
    {"UTF32LE", 4},
    {"UTF32BE", 4, true},
    {"ASCII", 1, false, 0x7F},
    {"Latin1", 1, false, 0xFF},
};

const Layout& LayoutOf(TextEncoding encoding) {
    return kLayouts[static_cast<size_t>(encoding)];
}

size_t ShiftOf(size_t byte, const Layout& layout) {
    return 8 * (layout.bigEndian ? layout.unitSize - 1 - byte : byte);
}

void PutUnit(Bytes& bytes, char32_t unit, const Layout& layout) {
    for (size_t byte = 0; byte < layout.unitSize; ++byte) {
        bytes.push_back(static_cast<std::uint8_t>(unit >> ShiftOf(byte, layout)));
    }
}

char32_t TakeUnit(std::string_view& bytes, const Layout& layout) {
    const ByteView taken = AsBytes(bytes.substr(0, layout.unitSize));
    bytes.remove_prefix(taken.size());
    if (taken.size() < layout.unitSize) return kReplacement;
    char32_t unit = 0;
    for (size_t byte = 0; byte < taken.size(); ++byte) unit |= char32_t{taken[byte]} << ShiftOf(byte, layout);
    return unit;
}

char32_t TakeCharacter(std::string_view& bytes, const Layout& layout) {
    const char32_t unit = TakeUnit(bytes, layout);
    const bool isSurrogate = unit >= 0xD800 && unit <= 0xDFFF;
    return unit > layout.last || isSurrogate ? kReplacement : unit;
}

std::string DecodeUtf16(std::string_view bytes, const Layout& layout) {
    std::u16string units;
    while (!bytes.empty()) units += static_cast<char16_t>(TakeUnit(bytes, layout));
    return FromUtf16(units);
}

}  // namespace

void Describe(TypeBuilder<TextEncoding>& type) {
    for (int value = 0; const Layout& layout : kLayouts) type.Value(layout.name, static_cast<TextEncoding>(value++));
}

Bytes EncodeText(std::string_view text, TextEncoding encoding) {
    if (encoding == TextEncoding::UTF8) return ToBytes(text);
    const Layout& layout = LayoutOf(encoding);
    Bytes bytes;
    if (layout.unitSize == 2) {
        for (const char16_t unit : ToUtf16(text)) PutUnit(bytes, unit, layout);
        return bytes;
    }
    while (!text.empty()) {
        const char32_t character = TakeCodePoint(text);
        PutUnit(bytes, character <= layout.last ? character : U'?', layout);
    }
    return bytes;
}

std::string DecodeText(ByteView bytes, TextEncoding encoding) {
    const bool isUtf8 = encoding == TextEncoding::UTF8;
    std::string_view rest = AsText(bytes);
    if (isUtf8 && IsValidUtf8(rest)) return std::string(rest);
    if (LayoutOf(encoding).unitSize == 2) return DecodeUtf16(rest, LayoutOf(encoding));
    std::string text;
    while (!rest.empty()) AppendCodePoint(text, isUtf8 ? TakeCodePoint(rest) : TakeCharacter(rest, LayoutOf(encoding)));
    return text;
}

std::string DecodeTextFile(ByteView bytes, TextEncoding encoding) {
    using enum TextEncoding;
    // The mark of UTF-32LE begins with that of UTF-16LE.
    for (const TextEncoding marked : {UTF8, UTF32LE, UTF32BE, UTF16LE, UTF16BE}) {
        const Bytes mark = EncodeText(kByteOrderMark, marked);
        if (AsText(bytes).starts_with(AsText(mark))) return DecodeText(bytes.subspan(mark.size()), marked);
    }
    return DecodeText(bytes, encoding);
}

}  // namespace Zentho
