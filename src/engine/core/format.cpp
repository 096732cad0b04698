#include "engine/core/format.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exception.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

constexpr int kMaxWidth = 1000;

[[noreturn]] void Refuse(std::string_view what) {
    throw Exception(fmt::format("The format \"{}\" is not valid", what));
}

/// Halves round away from zero, as people expect of a displayed number.
std::string Fixed(double number, int decimals) {
    const double scale = std::pow(10.0, decimals);
    if (std::abs(number * scale) < 1e15) number = std::round(number * scale) / scale;
    return fmt::format("{:.{}f}", number == 0 ? 0 : number, decimals);
}

std::string Grouped(std::string digits) {
    const size_t first = digits.starts_with('-') ? 1 : 0;
    for (size_t end = std::min(digits.find('.'), digits.size()); end > first + 3;) digits.insert(end -= 3, 1, ',');
    return digits;
}

/// "0" is a digit that is always shown, "#" one that is shown when it matters.
std::string Pictured(double number, std::string_view picture) {
    const size_t point = std::min(picture.find('.'), picture.size());
    const std::string_view fraction = picture.substr(std::min(point + 1, picture.size()));
    const auto wholeDigits = static_cast<size_t>(std::ranges::count(picture.substr(0, point), '0'));

    std::string text = Fixed(number, static_cast<int>(fraction.size()));
    for (auto optional = std::ranges::count(fraction, '#'); optional > 0 && text.ends_with('0'); --optional) {
        text.pop_back();
    }
    if (text.ends_with('.')) text.pop_back();

    const size_t first = text.starts_with('-') ? 1 : 0;
    const size_t shown = std::min(text.find('.'), text.size()) - first;
    if (shown < wholeDigits) text.insert(first, wholeDigits - shown, '0');
    return picture.find(',') == picture.npos ? text : Grouped(text);
}

int Precision(std::string_view style, int fallback) {
    if (style.size() == 1) return fallback;
    const auto digits = ParseInteger<int>(style.substr(1));
    if (!digits || *digits < 0 || *digits > 99) Refuse(style);
    return *digits;
}

template <std::floating_point T>
std::string Styled(T number, std::string_view style) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    if (style.empty()) return fmt::format("{}", number);
    if (style.find_first_not_of("0#.,") == style.npos) return Pictured(number, style);
    switch (style[0] | ' ') {
        case 'f': return Fixed(number, Precision(style, 2));
        case 'n': return Grouped(Fixed(number, Precision(style, 2)));
        case 'p': return Grouped(Fixed(number * 100.0, Precision(style, 2))) + "%";
        default: Refuse(style);
    }
}

std::string Styled(FormatArg::Integer number, std::string_view style) {
    const bool negative = number.isSigned && static_cast<std::int64_t>(number.bits) < 0;
    const std::uint64_t magnitude = negative ? -number.bits : number.bits;
    const std::uint64_t pattern = number.bits & (~std::uint64_t{0} >> (64 - 8 * number.bytes));
    if (style.empty()) style = "d";
    switch (style[0]) {
        case 'd':
        case 'D': return fmt::format("{}{:0>{}}", negative ? "-" : "", magnitude, Precision(style, 1));
        case 'x': return fmt::format("{:0>{}x}", pattern, Precision(style, 1));
        case 'X': return fmt::format("{:0>{}X}", pattern, Precision(style, 1));
        default: return Styled((negative ? -1.0 : 1.0) * static_cast<double>(magnitude), style);
    }
}

std::string Styled(const std::string& text, std::string_view) {
    return text;
}

/// `placeholder` is what stands between the braces: index[,width][:style].
std::string Fill(std::string_view placeholder, std::span<const FormatArg> args) {
    const auto [position, style] = SplitOnce(placeholder, ':');
    const auto [indexText, widthText] = SplitOnce(position, ',');
    const auto index = ParseInteger<size_t>(indexText);
    const auto width = widthText.empty() ? 0 : ParseInteger<int>(widthText);
    if (!index || *index >= args.size() || !width || *width < -kMaxWidth || *width > kMaxWidth) Refuse(placeholder);

    const std::string text = std::visit([&](const auto& value) { return Styled(value, style); }, args[*index].value);
    if (*width == 0) return text;
    return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

}  // namespace

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string result;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char letter = pattern[at];
        if (letter != '{' && letter != '}') {
            result += letter;
        } else if (at + 1 < pattern.size() && pattern[at + 1] == letter) {
            result += pattern[++at];
        } else {
            const size_t close = pattern.find('}', at);
            if (letter == '}' || close == pattern.npos) Refuse(pattern);
            result += Fill(pattern.substr(at + 1, close - at - 1), args);
            at = close;
        }
    }
    return result;
}

}  // namespace Engine
