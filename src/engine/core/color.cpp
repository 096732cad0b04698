/*
 * Reads colours from names or hash codes and converts floating-point colours to bytes. Parse swaps
 * a known name for its code, then brings each code to eight hex digits, so that one path unpacks
 * them all.
 */
#include "engine/core/color.h"

#include <cstdint>
#include <string>

#include "engine/core/maths.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"black", "#000"},     {"blue", "#00f"},      {"brown", "#a52a2a"}, {"clear", "#0000"}, {"cyan", "#0ff"},
    {"gray", "#808080"},   {"green", "#008000"},  {"grey", "#808080"},  {"lime", "#0f0"},   {"magenta", "#f0f"},
    {"orange", "#ffa500"}, {"purple", "#800080"}, {"red", "#f00"},      {"white", "#fff"},  {"yellow", "#ff0"},
};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, code] : kNamedColors) {
        if (EqualsIgnoreCase(text, name)) text = code;
    }
    if (!text.starts_with('#') || text.find_first_not_of("0123456789abcdefABCDEF", 1) != text.npos) return std::nullopt;

    std::string digits;
    // Short codes have their digits doubled: "#0ff" becomes "00ffff", and the next line adds "ff"
    // as alpha. "#12345" gives five digits and is refused.
    for (const char digit : text.substr(1)) digits.append(text.size() <= 5 ? 2 : 1, digit);
    if (digits.size() == 6) digits += "ff";
    if (digits.size() != 8) return std::nullopt;

    // Exactly eight hex digits are left, so they fill 32 bits without overflow.
    const std::uint32_t bits = ParseInteger<std::uint32_t>(digits, 16).value();
    const auto channel = [bits](int shift) { return static_cast<unsigned char>(bits >> shift); };
    return Color32{channel(24), channel(16), channel(8), channel(0)}.ToColor();
}

Color32 Color32::From(Color color) {
    // Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    const auto channel = [](float value) { return ToInt<unsigned char>(value * 255 + 0.5f); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

}  // namespace Engine
