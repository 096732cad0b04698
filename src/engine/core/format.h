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

class DateTime;
struct Culture;

/// One value to fill in. Beyond numbers and text it takes whatever has a `ToString()` method or a free `ToString`.
class FormatArg {
public:
    struct Integer {
        std::uint64_t bits;
        int bytes;
        bool isSigned;
    };
    /// A `DateTime`, by its ticks.
    struct Date {
        std::int64_t ticks;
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
        } else if constexpr (std::same_as<T, DateTime>) {
            value = Date{given.Ticks()};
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

    std::variant<std::string, Integer, float, double, Date> value;
};

/// Fills numbered placeholders: "{0}", "{1,-8}" (padded), and after a colon a style. Numbers take the standard
/// styles C, D, E, F, G, N, P, R and X with an optional count ("{0:N2}", "{0:E3}") or a picture such as "0.##",
/// "#,##0.00;(#,##0.00);zero" or "0.0%". Dates take d, D, f, F, g, G, M, O, R, s, t, T, u, U and Y, or a picture
/// such as "yyyy/MM/dd HH:mm" or "dddd, MMMM d". Text ignores its style. "{{" and "}}" are braces.
///
/// Separators, signs and names come from `Culture::Current()`, never from the C locale. Throws for a malformed
/// pattern, and for a style that does not suit the value.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);
std::string FormatList(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args);

/// One value in one style, as "{0:style}" writes it.
std::string FormatOne(const FormatArg& arg, std::string_view style);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, std::initializer_list<FormatArg>{FormatArg(args)...});
}

const Culture& InvariantCulture();

/// `Format` as every culture reads it back: for text that programs read, such as files, documents and addresses.
template <class... Args>
std::string FormatInvariant(std::string_view pattern, const Args&... args) {
    return FormatList(InvariantCulture(), pattern, std::initializer_list<FormatArg>{FormatArg(args)...});
}

}  // namespace Engine
