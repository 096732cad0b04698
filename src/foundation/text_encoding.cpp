#include "foundation/text_encoding.h"

#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"

using namespace Engine;

namespace Zentho {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kBeyond16Bits = 0x10000;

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

bool IsIn(char32_t surrogates, char32_t unit) {
    return unit >= surrogates && unit < surrogates + 0x400;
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
    if (layout.unitSize == 2 && IsIn(kHighSurrogates, unit)) {
        std::string_view rest = bytes;
        if (const char32_t low = TakeUnit(rest, layout); IsIn(kLowSurrogates, low)) {
            bytes = rest;
            return kBeyond16Bits + ((unit - kHighSurrogates) << 10) + (low - kLowSurrogates);
        }
    }
    return unit > layout.last || IsIn(kHighSurrogates, unit) || IsIn(kLowSurrogates, unit) ? kReplacement : unit;
}

}  // namespace

void Describe(TypeBuilder<TextEncoding>& type) {
    for (int value = 0; const Layout& layout : kLayouts) type.Value(layout.name, static_cast<TextEncoding>(value++));
}

Bytes EncodeText(std::string_view text, TextEncoding encoding) {
    if (encoding == TextEncoding::UTF8) return ToBytes(text);
    const Layout& layout = LayoutOf(encoding);
    Bytes bytes;
    while (!text.empty()) {
        const char32_t character = TakeCodePoint(text);
        if (layout.unitSize == 2 && character >= kBeyond16Bits) {
            PutUnit(bytes, kHighSurrogates + ((character - kBeyond16Bits) >> 10), layout);
            PutUnit(bytes, kLowSurrogates + (character & 0x3FF), layout);
        } else {
            PutUnit(bytes, character <= layout.last ? character : U'?', layout);
        }
    }
    return bytes;
}

std::string DecodeText(ByteView bytes, TextEncoding encoding) {
    const bool isUtf8 = encoding == TextEncoding::UTF8;
    std::string_view rest = AsText(bytes);
    if (isUtf8 && IsValidUtf8(rest)) return std::string(rest);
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
