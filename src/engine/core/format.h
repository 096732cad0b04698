#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <fmt/format.h>

namespace Engine {

/// One value to fill in. Beyond numbers and text it takes whatever has a `ToString()` method or a free `ToString`.
class FormatArg {
public:
    struct Integer {
        std::uint64_t bits;
        int bytes;
        bool isSigned;
    };

    template <class T>
    FormatArg(const T& given) {
        if constexpr (std::same_as<T, bool>) {
            value = std::string(given ? "True" : "False");
        } else if constexpr (std::same_as<T, char>) {
            value = std::string(1, given);
        } else if constexpr (std::integral<T>) {
            value = Integer{static_cast<std::uint64_t>(given), sizeof(T), std::is_signed_v<T>};
        } else if constexpr (std::floating_point<T>) {
            value = given;
        } else if constexpr (std::convertible_to<T, std::string_view>) {
            value = std::string(std::string_view(given));
        } else if constexpr (requires { given.ToString(); }) {
            value = given.ToString();
        } else if constexpr (requires { ToString(given); }) {
            value = std::string(ToString(given));
        } else {
            static_assert(std::is_enum_v<T>, "Format does not know this type; give it a ToString");
            *this = FormatArg(static_cast<std::underlying_type_t<T>>(given));
        }
    }

    std::variant<std::string, Integer, float, double> value;
};

/// Fills numbered placeholders: "{0}", "{1,-8}" (padded), "{0:f2}", "{0:D3}", "{1:X}", "{0:N0}", "{0:P1}", "{0:0.##}".
/// "{{" and "}}" are braces. The result never depends on the C locale. Throws for a malformed pattern.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, std::initializer_list<FormatArg>{FormatArg(args)...});
}

}  // namespace Engine
