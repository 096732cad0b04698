/*
 * Cuts, compares and converts UTF-8 text. `TakeCodePoint` and `AppendCodePoint` hold the decoding
 * and encoding rules, and the validation and the UTF-16 conversions are loops over them. `Trim`,
 * `Split` and `SplitOnce` return views into the text they were given, so that text must outlive
 * the result.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <bit>

namespace Engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

char Lower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter + ('a' - 'A')) : letter;
}

char Upper(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - ('a' - 'A')) : letter;
}

bool IsCharacter(char32_t codePoint) {
    return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

size_t EncodedLength(char32_t codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

}  // namespace

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::string_view Trim(std::string_view text, std::string_view unwanted) {
    // With nothing but unwanted characters the search gives `npos`, which `min` turns into
    // removing everything. The search below then gives `npos` too, and adding 1 wraps it to a
    // length of 0.
    text.remove_prefix(std::min(text.find_first_not_of(unwanted), text.size()));
    return text.substr(0, text.find_last_not_of(unwanted) + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match for ever without advancing, so it leaves the text as it is.
    // Replacements are not searched again: "aaa" with "aa" to "b" gives "ba".
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1)) {
        pieces.push_back(text.substr(0, at));
    }
    pieces.push_back(text);
    return pieces;
}

std::pair<std::string_view, std::string_view> SplitOnce(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    if (at == text.npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    // The leading one bits of the first byte give the sequence's length. A stray continuation byte
    // has just one and is refused.
    const auto length = static_cast<size_t>(std::countl_one(lead));
    if (length < 2 || length > 4 || text.size() < length - 1) return kReplacement;
    // E2 82 AC, for example: the lead leaves 2, the next byte makes it 0x82 and the last 0x20AC.
    // Until the sequence has passed the checks only the lead is removed, so decoding resumes at
    // the very next byte.
    char32_t codePoint = lead & (0x7F >> length);
    for (const char next : text.substr(0, length - 1)) {
        if ((next & 0xC0) != 0x80) return kReplacement;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    // Refuses encodings longer than needed: C0 80 decodes to 0, which takes one byte, not two.
    if (!IsCharacter(codePoint) || EncodedLength(codePoint) != length) return kReplacement;
    text.remove_prefix(length - 1);
    return codePoint;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    if (!IsCharacter(codePoint)) codePoint = kReplacement;
    constexpr unsigned char kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    size_t following = EncodedLength(codePoint) - 1;
    // U+00E9 has one following byte: the lead is 0xC0 | 3 = 0xC3, and the loop adds 0x80 | 0x29 =
    // 0xA9.
    text += static_cast<char>(kLeadBits[following] | codePoint >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (codePoint >> 6 * following & 0x3F));
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const size_t before = text.size();
        // A genuine U+FFFD in the text takes three bytes; only a malformed sequence gives it for
        // one.
        if (TakeCodePoint(text) == kReplacement && before - text.size() == 1) return false;
    }
    return true;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const char32_t codePoint = TakeCodePoint(text);
        // U+1F600 becomes D83D DE00. The low half needs no subtraction, as 0x10000 has no bits in
        // the lowest ten.
        if (codePoint > 0xFFFF) units += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        units += static_cast<char16_t>(codePoint > 0xFFFF ? 0xDC00 + (codePoint & 0x3FF) : codePoint);
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    const auto isSurrogate = [&](size_t at, char16_t kind) {
        return at < units.size() && (units[at] & 0xFC00) == kind;
    };
    std::string text;
    for (size_t at = 0; at < units.size(); ++at) {
        const char32_t unit = units[at];
        if (isSurrogate(at, 0xD800) && isSurrogate(at + 1, 0xDC00)) {
            // `++at` consumes the low half as well; `unit` is a copy and still holds the high one.
            AppendCodePoint(text, 0x10000 + ((unit & 0x3FF) << 10) + (units[++at] & 0x3FF));
        } else {
            AppendCodePoint(text, isSurrogate(at, 0xD800) || isSurrogate(at, 0xDC00) ? U'\uFFFD' : unit);
        }
    }
    return text;
}

}  // namespace Engine
