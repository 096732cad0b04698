#include "foundation/extensions.h"

#include "engine/core/text.h"
#include "engine/reflect/convert.h"

using namespace Engine;

namespace Zentho::Utilities::StringExtensions {

std::string CamelCaseToUnderscore(std::string_view str) {
    std::string spaced;
    bool inWord = false;
    for (const char letter : str) {
        const bool startsWord = (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9');
        if (inWord && startsWord) spaced += '_';
        spaced += letter;
        inWord = startsWord || (letter >= 'a' && letter <= 'z');
    }
    return ToLower(spaced);
}

}  // namespace Zentho::Utilities::StringExtensions

namespace Zentho::Base::Extensions::Extensions {

std::uint8_t ToByte(std::string_view val) {
    return ParseInteger<std::uint8_t>(val).value_or(0);
}

int ToInt32(std::string_view str) {
    return ParseInteger<int>(str).value_or(0);
}

std::int64_t ToInt64(std::string_view val) {
    return ParseInteger<std::int64_t>(val).value_or(0);
}

float ToFloat(std::string_view val) {
    const std::string_view whole = val.substr(0, val.find_first_of(".eE"));
    const float number = ParseReal<float>(ReplaceAll(whole, ",", "").append(val.substr(whole.size()))).value_or(0);
    return std::isfinite(number) ? number : 0;
}

int ToInt32(const Value& obj) {
    if (const auto* text = obj.If<std::string_view>()) return ToInt32(*text);
    if (const auto* flag = obj.If<bool>()) return *flag;
    if (obj.kind() != Kind::Integer && obj.kind() != Kind::Number) return 0;
    const double rounded = std::nearbyint(FromValue<double>(obj));
    return ToInt(rounded) == rounded ? ToInt(rounded) : 0;
}

}  // namespace Zentho::Base::Extensions::Extensions
