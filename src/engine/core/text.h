#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Text is UTF-8. Nothing here depends on the C locale; letter case means ASCII letters.

namespace Engine {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string_view Trim(std::string_view text, std::string_view unwanted = " \t\r\n\v\f");
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Every piece, empty ones included: "" gives one piece, "a," two.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// What stands before and after the first `separator`; without one, all of the text and nothing.
std::pair<std::string_view, std::string_view> SplitOnce(std::string_view text, char separator);

/// Takes the first character off `text`, which is not empty. A malformed sequence gives U+FFFD and loses one byte.
char32_t TakeCodePoint(std::string_view& text);
void AppendCodePoint(std::string& text, char32_t codePoint);
bool IsValidUtf8(std::string_view text);
/// What is malformed becomes U+FFFD, either way.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

namespace Detail {
template <class T, class... Options>
std::optional<T> ParseWhole(std::string_view text, Options... options) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, options...);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}
}  // namespace Detail

/// None unless all of the text, but for blanks around it, is one number that `T` can hold.
template <std::integral T>
std::optional<T> ParseInteger(std::string_view text, int base = 10) {
    return Detail::ParseWhole<T>(text, base);
}
template <std::floating_point T>
std::optional<T> ParseReal(std::string_view text) {
    return Detail::ParseWhole<T>(text);
}

struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// A table keyed by text that can be searched with a view, without making a string.
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace Engine
