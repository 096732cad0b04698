#include "engine/core/format.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/date_time.h"
#include "engine/core/exception.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

constexpr int kMaxWidth = 1000;
constexpr int kMaxPrecision = 99;
/// Beyond these exponents the shortest form of a number is written in scientific notation.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
constexpr std::string_view kPerMille = "‰";

[[noreturn]] void Refuse(std::string_view what) {
    throw Exception(fmt::format("The format \"{}\" is not valid", what));
}

/// A number as decimal digits: its magnitude is 0.digits × 10^point. There are neither leading nor trailing
/// zeros, so zero has no digits.
struct Digits {
    std::string digits;
    int point = 0;
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
};

void Trim(Digits& number) {
    const size_t leading = std::min(number.digits.find_first_not_of('0'), number.digits.size());
    number.digits.erase(0, leading);
    number.point -= static_cast<int>(leading);
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.digits.empty()) number.point = 0;
}

/// `shortest` is what the formatting library writes, "-1234.5" or "1.5e-07".
Digits FromShortest(std::string_view shortest) {
    Digits number;
    number.negative = shortest.starts_with('-');
    if (number.negative) shortest.remove_prefix(1);
    const auto [mantissa, exponent] = SplitOnce(shortest, 'e');
    const auto [whole, fraction] = SplitOnce(mantissa, '.');
    number.digits = std::string(whole) + std::string(fraction);
    number.point = static_cast<int>(whole.size()) + (exponent.empty() ? 0 : ParseInteger<int>(exponent).value_or(0));
    Trim(number);
    return number;
}

Digits FromInteger(FormatArg::Integer integer) {
    const bool negative = integer.isSigned && static_cast<std::int64_t>(integer.bits) < 0;
    Digits number{fmt::format("{}", negative ? -integer.bits : integer.bits), 0, negative};
    number.point = static_cast<int>(number.digits.size());
    Trim(number);
    return number;
}

/// Keeps the first `keep` digits; a dropped half rounds away from zero, as people expect of a shown number.
void KeepDigits(Digits& number, int keep) {
    if (keep >= static_cast<int>(number.digits.size())) return;
    if (keep < 0) {
        number.digits.clear();
        number.point = 0;
        return;
    }
    const bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (up) {
        while (!number.digits.empty() && number.digits.back() == '9') number.digits.pop_back();
        if (number.digits.empty()) {
            number.digits = "1";
            ++number.point;
        } else {
            ++number.digits.back();
        }
    }
    Trim(number);
}

void KeepDecimals(Digits& number, int decimals) {
    KeepDigits(number, number.point + decimals);
}

std::string WholePart(const Digits& number) {
    if (number.point <= 0) return "";
    const auto size = static_cast<int>(number.digits.size());
    return number.digits.substr(0, std::min(number.point, size)) + std::string(std::max(number.point - size, 0), '0');
}

std::string FractionPart(const Digits& number, int count) {
    std::string fraction;
    for (int at = number.point; at < number.point + count; ++at) {
        fraction += at >= 0 && at < static_cast<int>(number.digits.size()) ? number.digits[at] : '0';
    }
    return fraction;
}

/// Whether a separator stands before the `right` last digits of a whole number.
bool GroupsBefore(int right, const std::vector<int>& sizes) {
    int boundary = 0;
    for (size_t i = 0; right > boundary && !sizes.empty(); ++i) {
        boundary += sizes[std::min(i, sizes.size() - 1)];
        if (boundary == right) return true;
    }
    return false;
}

std::string Grouped(std::string_view whole, const Culture& culture) {
    std::string text;
    for (size_t at = 0; at < whole.size(); ++at) {
        text += whole[at];
        if (GroupsBefore(static_cast<int>(whole.size() - at - 1), culture.groupSizes)) text += culture.groupSeparator;
    }
    return text;
}

std::string Plain(const Digits& number, int decimals, bool grouped, const Culture& culture) {
    std::string whole = WholePart(number);
    if (whole.empty()) whole = "0";
    std::string text = grouped ? Grouped(whole, culture) : whole;
    if (decimals > 0) text += culture.decimalSeparator + FractionPart(number, decimals);
    return text;
}

std::string Signed(const Digits& number, std::string text, const Culture& culture) {
    return number.negative && !number.IsZero() ? culture.negativeSign + text : text;
}

std::string Scientific(Digits number, int decimals, char letter, int exponentDigits, bool plus,
                       const Culture& culture) {
    KeepDigits(number, decimals + 1);
    const int exponent = number.IsZero() ? 0 : number.point - 1;
    number.point = 1;
    const std::string sign = exponent < 0 ? "-" : plus ? "+" : "";
    const std::string text = fmt::format("{}{}{}{:0>{}}", Plain(number, decimals, false, culture), letter, sign,
                                         std::abs(exponent), exponentDigits);
    return Signed(number, text, culture);
}

/// Fixed notation unless the exponent reaches `shown` or lies below -4.
std::string General(Digits number, int shown, char letter, const Culture& culture) {
    const int exponent = number.point - 1;
    const auto size = static_cast<int>(number.digits.size());
    if (!number.IsZero() && (exponent >= shown || exponent < -4)) {
        return Scientific(std::move(number), size - 1, letter, 2, true, culture);
    }
    return Signed(number, Plain(number, std::max(size - number.point, 0), false, culture), culture);
}

std::string Affixed(const Digits& number, const Culture::Affixes& affixes, std::string text, const Culture& culture) {
    return Signed(number, affixes.prefix + text + affixes.suffix, culture);
}

/// One section of a number picture, such as "#,##0.00" or "0.0E+00": read once, then written for a number.
class Picture {
public:
    explicit Picture(std::string_view section) : mSection(section) { Read(); }

    std::string Write(Digits number, bool sign, const Culture& culture) const;

private:
    /// Calls `each(position, length, kind)` for every token: a placeholder, a literal, a quoted text.
    template <class Each>
    void Walk(Each&& each) const;
    void Read();

    std::string_view mSection;
    int mWholePlaces = 0;
    int mFirstZero = -1;
    int mFractionPlaces = 0;
    int mFractionZeros = 0;
    /// Thousands that commas before the point divide by.
    int mScale = 0;
    /// Powers of ten that "%" and the per-mille sign multiply by.
    int mShift = 0;
    bool mGrouped = false;
    bool mScientific = false;
    int mExponentDigits = 0;
    bool mExponentPlus = false;
};

enum class Token { Digit, Point, Comma, Percent, PerMille, Exponent, Literal, Quoted };

template <class Each>
void Picture::Walk(Each&& each) const {
    const std::string_view text = mSection;
    bool exponentSeen = false;
    for (size_t at = 0; at < text.size();) {
        const char letter = text[at];
        if (letter == '\\') {
            if (at + 1 < text.size()) each(at + 1, 1, Token::Literal);
            at += 2;
        } else if (letter == '\'' || letter == '"') {
            const size_t close = std::min(text.find(letter, at + 1), text.size());
            each(at + 1, close - at - 1, Token::Quoted);
            at = close + 1;
        } else if (letter == '0' || letter == '#') {
            each(at++, 1, Token::Digit);
        } else if (letter == '.') {
            each(at++, 1, Token::Point);
        } else if (letter == ',') {
            each(at++, 1, Token::Comma);
        } else if (letter == '%') {
            each(at++, 1, Token::Percent);
        } else if (text.substr(at).starts_with(kPerMille)) {
            each(at, kPerMille.size(), Token::PerMille);
            at += kPerMille.size();
        } else if ((letter == 'E' || letter == 'e') && !exponentSeen) {
            size_t end = at + 1;
            if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
            const size_t zeros = std::min(text.find_first_not_of('0', end), text.size());
            if (zeros > end) {
                exponentSeen = true;
                each(at, zeros - at, Token::Exponent);
                at = zeros;
            } else {
                each(at++, 1, Token::Literal);
            }
        } else {
            each(at++, 1, Token::Literal);
        }
    }
}

void Picture::Read() {
    bool point = false;
    int commas = 0;
    Walk([&](size_t at, size_t length, Token token) {
        const std::string_view text = mSection.substr(at, length);
        switch (token) {
            case Token::Digit:
                if (mScientific) break;
                if (point) {
                    ++mFractionPlaces;
                    if (text == "0") mFractionZeros = mFractionPlaces;
                } else {
                    if (commas > 0 && mWholePlaces > 0) mGrouped = true;
                    commas = 0;
                    if (text == "0" && mFirstZero < 0) mFirstZero = mWholePlaces;
                    ++mWholePlaces;
                }
                break;
            case Token::Point:
                if (!point && mWholePlaces > 0) mScale += commas;
                commas = 0;
                point = true;
                break;
            case Token::Comma:
                if (!point) ++commas;
                break;
            case Token::Percent: mShift += 2; break;
            case Token::PerMille: mShift += 3; break;
            case Token::Exponent: {
                const bool hasSign = text[1] == '+' || text[1] == '-';
                mScientific = true;
                mExponentPlus = text[1] == '+';
                mExponentDigits = static_cast<int>(text.size()) - (hasSign ? 2 : 1);
                break;
            }
            default: break;
        }
    });
    if (!point && mWholePlaces > 0) mScale += commas;
}

std::string Picture::Write(Digits number, bool sign, const Culture& culture) const {
    if (!number.IsZero()) number.point += mShift - 3 * mScale;

    int exponent = 0;
    if (mScientific) {
        const int wholeDigits = std::max(mWholePlaces, 1);
        KeepDigits(number, wholeDigits + mFractionPlaces);
        exponent = number.IsZero() ? 0 : number.point - wholeDigits;
        if (!number.IsZero()) number.point = wholeDigits;
    } else {
        KeepDecimals(number, mFractionPlaces);
    }

    std::string whole = WholePart(number);
    const int leastWhole = mFirstZero < 0 ? 0 : mWholePlaces - mFirstZero;
    if (static_cast<int>(whole.size()) < leastWhole) whole.insert(0, leastWhole - whole.size(), '0');
    std::string fraction = FractionPart(number, mFractionPlaces);
    while (static_cast<int>(fraction.size()) > mFractionZeros && fraction.back() == '0') fraction.pop_back();

    const auto wholeSize = static_cast<int>(whole.size());
    const auto emitWhole = [&](std::string& text, int from, int to) {
        for (int i = std::max(from, 0); i < to; ++i) {
            text += whole[i];
            if (mGrouped && GroupsBefore(wholeSize - i - 1, culture.groupSizes)) text += culture.groupSeparator;
        }
    };

    std::string text;
    int wholePlace = 0;
    int fractionPlace = 0;
    bool point = false;
    bool exponentDone = false;
    Walk([&](size_t at, size_t length, Token token) {
        const std::string_view piece = mSection.substr(at, length);
        switch (token) {
            case Token::Digit:
                if (exponentDone) break;
                if (point) {
                    if (fractionPlace < static_cast<int>(fraction.size())) text += fraction[fractionPlace];
                    ++fractionPlace;
                } else {
                    const int digit = wholeSize - mWholePlaces + wholePlace;
                    emitWhole(text, wholePlace == 0 ? 0 : digit, digit + 1);
                    ++wholePlace;
                }
                break;
            case Token::Point:
                if (!point) {
                    if (mWholePlaces == 0) emitWhole(text, 0, wholeSize);
                    if (!fraction.empty()) text += culture.decimalSeparator;
                }
                point = true;
                break;
            case Token::Comma: break;
            case Token::Percent: text += culture.percentSymbol; break;
            case Token::PerMille: text += culture.perMilleSymbol; break;
            case Token::Exponent:
                text += fmt::format("{}{}{:0>{}}", piece.front(),
                                    exponent < 0    ? "-"
                                    : mExponentPlus ? "+"
                                                    : "",
                                    std::abs(exponent), mExponentDigits);
                exponentDone = true;
                break;
            case Token::Literal:
            case Token::Quoted: text += piece; break;
        }
    });
    if (mWholePlaces == 0 && !point) emitWhole(text, 0, wholeSize);
    return sign && number.negative && !number.IsZero() ? culture.negativeSign + text : text;
}

/// Splits at the ";" that stand outside quotes.
std::vector<std::string_view> Sections(std::string_view picture) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t at = 0; at < picture.size(); ++at) {
        const char letter = picture[at];
        if (quote) {
            if (letter == quote) quote = 0;
        } else if (letter == '\\') {
            ++at;
        } else if (letter == '\'' || letter == '"') {
            quote = letter;
        } else if (letter == ';' && sections.size() < 2) {
            sections.push_back(picture.substr(start, at - start));
            start = at + 1;
        }
    }
    sections.push_back(picture.substr(start));
    return sections;
}

/// The sections are: all numbers; or positive and zero, then negative; or positive, negative, zero. A negative
/// number written by a section of its own gets no sign from the culture.
std::string Pictured(Digits number, std::string_view picture, const Culture& culture) {
    const auto sections = Sections(picture);
    if (number.IsZero() && sections.size() == 3) return Picture(sections[2]).Write(number, false, culture);
    if (number.negative && sections.size() >= 2 && !sections[1].empty()) {
        return Picture(sections[1]).Write(number, false, culture);
    }
    return Picture(sections[0]).Write(number, true, culture);
}

int Precision(std::string_view style, int fallback) {
    if (style.size() == 1) return fallback;
    const auto digits = ParseInteger<int>(style.substr(1));
    if (!digits || *digits < 0 || *digits > kMaxPrecision) Refuse(style);
    return *digits;
}

bool IsStandard(std::string_view style) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return !style.empty() && ((style[0] | ' ') >= 'a' && (style[0] | ' ') <= 'z') &&
           std::all_of(style.begin() + 1, style.end(), isDigit);
}

/// `integer` is set for whole numbers that came as such, which alone take D and X.
std::string Number(Digits number, std::string_view style, int shortestDigits, const FormatArg::Integer* integer,
                   const Culture& culture) {
    if (style.empty()) style = "G";
    if (!IsStandard(style)) return Pictured(std::move(number), style, culture);
    const char letter = style[0];
    switch (letter | ' ') {
        case 'c': {
            const int decimals = Precision(style, culture.currencyDecimals);
            KeepDecimals(number, decimals);
            return Affixed(number, culture.currency, Plain(number, decimals, true, culture), culture);
        }
        case 'd': {
            if (!integer) Refuse(style);
            const std::string digits = WholePart(number);
            const int width = Precision(style, 1);
            return Signed(number, std::string(std::max(width - static_cast<int>(digits.size()), 0), '0') + digits,
                          culture);
        }
        case 'e': return Scientific(std::move(number), Precision(style, 6), letter, 3, true, culture);
        case 'f':
        case 'n': {
            const int decimals = Precision(style, 2);
            KeepDecimals(number, decimals);
            return Signed(number, Plain(number, decimals, (letter | ' ') == 'n', culture), culture);
        }
        case 'g': {
            const int precision = Precision(style, 0);
            if (precision == 0 && integer) return Signed(number, Plain(number, 0, false, culture), culture);
            if (precision > 0) KeepDigits(number, precision);
            return General(std::move(number), precision > 0 ? precision : shortestDigits, letter == 'g' ? 'e' : 'E',
                           culture);
        }
        case 'p': {
            const int decimals = Precision(style, 2);
            number.point += number.IsZero() ? 0 : 2;
            KeepDecimals(number, decimals);
            return Affixed(number, culture.percent, Plain(number, decimals, true, culture), culture);
        }
        case 'r':
            if (style.size() > 1) Refuse(style);
            return integer ? Signed(number, Plain(number, 0, false, culture), culture)
                           : General(std::move(number), shortestDigits, 'E', culture);
        case 'x': {
            if (!integer) Refuse(style);
            const std::uint64_t pattern = integer->bits & (~std::uint64_t{0} >> (64 - 8 * integer->bytes));
            return letter == 'x' ? fmt::format("{:0>{}x}", pattern, Precision(style, 1))
                                 : fmt::format("{:0>{}X}", pattern, Precision(style, 1));
        }
        default: Refuse(style);
    }
}

template <std::floating_point T>
std::string Styled(T number, std::string_view style, const Culture& culture) {
    if (std::isnan(number)) return culture.nanSymbol;
    if (std::isinf(number)) return number > 0 ? culture.infinitySymbol : culture.negativeSign + culture.infinitySymbol;
    const int shortest = std::same_as<T, float> ? kFloatDigits : kDoubleDigits;
    return Number(FromShortest(fmt::format("{}", number)), style, shortest, nullptr, culture);
}

std::string Styled(FormatArg::Integer number, std::string_view style, const Culture& culture) {
    return Number(FromInteger(number), style, kDoubleDigits, &number, culture);
}

std::string Styled(const std::string& text, std::string_view, const Culture&) {
    return text;
}

/// The first character of a UTF-8 text.
std::string_view FirstCharacter(std::string_view text) {
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, std::min(length, text.size()));
}

std::string OffsetText(int seconds, size_t run) {
    const char* sign = seconds < 0 ? "-" : "+";
    const int minutes = std::abs(seconds) / 60;
    if (run == 1) return fmt::format("{}{}", sign, minutes / 60);
    if (run == 2) return fmt::format("{}{:02}", sign, minutes / 60);
    return fmt::format("{}{:02}:{:02}", sign, minutes / 60, minutes % 60);
}

std::string DatePictured(DateTime time, std::string_view picture, const Culture& culture) {
    std::string text;
    for (size_t at = 0; at < picture.size();) {
        const char letter = picture[at];
        if (letter == '\\') {
            if (at + 1 < picture.size()) text += picture[at + 1];
            at += 2;
            continue;
        }
        if (letter == '\'' || letter == '"') {
            const size_t close = std::min(picture.find(letter, at + 1), picture.size());
            text += picture.substr(at + 1, close - at - 1);
            at = close + 1;
            continue;
        }
        if (letter == '%' && at + 1 < picture.size()) {
            ++at;
            continue;
        }
        const size_t run = std::min(picture.find_first_not_of(letter, at), picture.size()) - at;
        at += run;
        const auto number = [&](int value, size_t least) { text += fmt::format("{:0>{}}", value, least); };
        switch (letter) {
            case 'd':
                if (run <= 2)
                    number(time.Day(), run);
                else
                    text += (run == 3 ? culture.dayAbbreviations : culture.dayNames)[time.DayOfWeek()];
                break;
            case 'M':
                if (run <= 2)
                    number(time.Month(), run);
                else
                    text += (run == 3 ? culture.monthAbbreviations : culture.monthNames)[time.Month() - 1];
                break;
            case 'y':
                if (run <= 2)
                    number(time.Year() % 100, run);
                else
                    number(time.Year(), run);
                break;
            case 'h': number((time.Hour() + 11) % 12 + 1, std::min<size_t>(run, 2)); break;
            case 'H': number(time.Hour(), std::min<size_t>(run, 2)); break;
            case 'm': number(time.Minute(), std::min<size_t>(run, 2)); break;
            case 's': number(time.Second(), std::min<size_t>(run, 2)); break;
            case 'f':
            case 'F': {
                if (run > 7) Refuse(picture);
                std::string fraction = fmt::format("{:07}", time.Ticks() % DateTime::kTicksPerSecond).substr(0, run);
                if (letter == 'F') {
                    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
                    if (fraction.empty() && text.ends_with(culture.decimalSeparator)) {
                        text.resize(text.size() - culture.decimalSeparator.size());
                    }
                }
                text += fraction;
                break;
            }
            case 't': {
                const std::string& half = time.Hour() < 12 ? culture.am : culture.pm;
                text += run == 1 ? std::string(FirstCharacter(half)) : half;
                break;
            }
            case 'g': text += "A.D."; break;
            case 'z': text += OffsetText(time.LocalOffset(), run); break;
            case 'K': break;
            case ':': text += culture.timeSeparator; break;
            case '/': text += culture.dateSeparator; break;
            default: text += picture.substr(at - run, run);
        }
    }
    return text;
}

std::string Styled(FormatArg::Date date, std::string_view style, const Culture& culture) {
    const DateTime time(date.ticks);
    if (style.empty()) style = "G";
    if (style.size() > 1) return DatePictured(time, style, culture);
    const Culture& invariant = Culture::Invariant();
    switch (style[0]) {
        case 'd': return DatePictured(time, culture.shortDate, culture);
        case 'D': return DatePictured(time, culture.longDate, culture);
        case 'f': return DatePictured(time, culture.longDate + " " + culture.shortTime, culture);
        case 'F':
        case 'U': return DatePictured(time, culture.longDate + " " + culture.longTime, culture);
        case 'g': return DatePictured(time, culture.shortDate + " " + culture.shortTime, culture);
        case 'G': return DatePictured(time, culture.shortDate + " " + culture.longTime, culture);
        case 'm':
        case 'M': return DatePictured(time, culture.monthDay, culture);
        case 'o':
        case 'O': return DatePictured(time, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff", invariant);
        case 'r':
        case 'R': return DatePictured(time, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", invariant);
        case 's': return DatePictured(time, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", invariant);
        case 't': return DatePictured(time, culture.shortTime, culture);
        case 'T': return DatePictured(time, culture.longTime, culture);
        case 'u': return DatePictured(time, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'", invariant);
        case 'y':
        case 'Y': return DatePictured(time, culture.yearMonth, culture);
        default: Refuse(style);
    }
}

std::string Styled(const FormatArg& arg, std::string_view style, const Culture& culture) {
    return std::visit([&](const auto& value) { return Styled(value, style, culture); }, arg.value);
}

/// `placeholder` is what stands between the braces: index[,width][:style].
std::string Fill(std::string_view placeholder, std::span<const FormatArg> args, const Culture& culture) {
    const auto [position, style] = SplitOnce(placeholder, ':');
    const auto [indexText, widthText] = SplitOnce(position, ',');
    const auto index = ParseInteger<size_t>(indexText);
    const auto width = widthText.empty() ? 0 : ParseInteger<int>(widthText);
    if (!index || *index >= args.size() || !width || *width < -kMaxWidth || *width > kMaxWidth) Refuse(placeholder);

    const std::string text = Styled(args[*index], style, culture);
    if (*width == 0) return text;
    return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

}  // namespace

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    return FormatList(Culture::Current(), pattern, args);
}

std::string FormatList(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args) {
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
            result += Fill(pattern.substr(at + 1, close - at - 1), args, culture);
            at = close;
        }
    }
    return result;
}

const Culture& InvariantCulture() {
    return Culture::Invariant();
}

std::string FormatOne(const FormatArg& arg, std::string_view style) {
    return Styled(arg, style, Culture::Current());
}

}  // namespace Engine
