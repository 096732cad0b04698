/*
 * Builds the number and date conventions of named cultures from ICU's locale data and hands out
 * shared references to them. A name is checked and completed to a language and country, then that
 * locale's symbols and patterns are read into a `Culture`, with date patterns rewritten in the
 * formatter's letters. Finished cultures stay in a registry under one mutex. A thread's own
 * culture comes before the process default, which is an atomic pointer and so is read without the
 * lock.
 */
#include "engine/core/culture.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <fmt/format.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>

#include "engine/core/exception.h"
#include "engine/core/immortal.h"

namespace Engine {
namespace {

constexpr std::string_view kStartingCulture = "zh-CN";

std::string Utf8(const icu::UnicodeString& text) {
    std::string bytes;
    return text.toUTF8String(bytes);
}

void Check(UErrorCode status, std::string_view what) {
    if (U_FAILURE(status)) throw Exception(fmt::format("The culture data has no {}: {}", what, u_errorName(status)));
}

/// The likely full form of a locale, "de_Latn_DE" for "de", by which two spellings of one culture compare equal.
std::string Maximised(icu::Locale locale) {
    UErrorCode status = U_ZERO_ERROR;
    locale.addLikelySubtags(status);
    return U_FAILURE(status) ? "" : locale.getBaseName();
}

const std::set<std::string>& KnownLocales() {
    // Built once on the first call, even when threads race, and never deleted, so it can still be
    // read while statics are destroyed at exit.
    static const auto* known = [] {
        auto* names = new std::set<std::string>;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) names->insert(Maximised(locales[i]));
        return names;
    }();
    return *known;
}

[[noreturn]] void RefuseName(std::string_view name) {
    throw Exception(fmt::format("Culture is not supported: \"{0}\" is not a known culture", name));
}

/// The locale and the culture's own name, with the country filled in for a language alone.
std::pair<icu::Locale, std::string> SpecificLocale(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale =
        icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
    // ICU calls do nothing once `status` holds an error, so the test below covers both calls. An
    // extended tag such as "de-u-nu-latn" yields keywords and is refused.
    const std::unique_ptr<icu::StringEnumeration> keywords(locale.createKeywords(status));
    const bool extended = keywords && keywords->count(status) > 0;
    if (U_FAILURE(status) || locale.isBogus() || *locale.getLanguage() == '\0' || *locale.getVariant() != '\0' ||
        extended) {
        RefuseName(name);
    }
    icu::Locale full = locale;
    // "de" becomes "de_Latn_DE" and "zh-TW" becomes "zh_Hant_TW", the form in which the known
    // names are kept. A country that was given must come through unchanged.
    full.addLikelySubtags(status);
    const bool known = !U_FAILURE(status) && KnownLocales().contains(full.getBaseName());
    const bool sameCountry = *locale.getCountry() == '\0' || std::string_view(locale.getCountry()) == full.getCountry();
    if (!known || !sameCountry || *full.getCountry() == '\0') RefuseName(name);

    // The script enters the name only if the caller wrote it: "de" gives "de-DE", "zh-Hant" gives
    // "zh-Hant-TW", and "zh-TW" stays as it is. "zh-TW" and "zh-Hant-TW" are therefore separate
    // cultures in the registry.
    std::string own = locale.getLanguage();
    if (*locale.getScript() != '\0') own += fmt::format("-{}", locale.getScript());
    own += fmt::format("-{}", full.getCountry());
    icu::Locale specific(locale.getLanguage(), full.getCountry(), nullptr, nullptr);
    if (*locale.getScript() != '\0')
        specific =
            icu::Locale(fmt::format("{}_{}_{}", locale.getLanguage(), locale.getScript(), full.getCountry()).c_str());
    // Digits are always 0 to 9, whatever the country's own script.
    specific.setKeywordValue("numbers", "latn", status);
    Check(status, "Latin digits");
    return {specific, own};
}

/// A number pattern such as "#,##0 %" or "¤#,##0.00": the text before and after its digits, symbols filled in.
Culture::Affixes AffixesOf(const icu::UnicodeString& pattern, const Culture& culture) {
    // What follows a ";" is the pattern for negative numbers and is cut off. In "#,##0.00 ¤" the
    // digits run from the first "#" to the last "0", leaving an empty prefix and a suffix of a
    // space and the currency symbol.
    const std::string text = Utf8(pattern).substr(0, Utf8(pattern).find(';'));
    const size_t first = text.find_first_of("#0,.");
    const size_t last = text.find_last_of("#0,.");
    if (first == std::string::npos) return {};
    const auto fill = [&](std::string affix) {
        std::string filled;
        for (size_t at = 0; at < affix.size(); ++at) {
            // "¤" is two bytes in UTF-8, hence the comparison of two and the extra step.
            if (affix.compare(at, 2, "¤") == 0) {
                filled += culture.currencySymbol;
                ++at;
            } else if (affix[at] == '%') {
                filled += culture.percentSymbol;
            } else if (affix[at] != '\'') {
                filled += affix[at];
            }
        }
        return filled;
    };
    return {fill(text.substr(0, first)), fill(text.substr(last + 1))};
}

/// The culture's date letters in the formatter's own: "y" is the whole year, "E" a day name, "a" the half of day.
/// Every other character is quoted, so that a "/" of the data is not read as the date separator.
std::string DatePatternOf(const icu::UnicodeString& given) {
    const std::string pattern = Utf8(given);
    std::string result;
    const auto literal = [&](std::string_view text) {
        for (const char letter : text) result += letter == '\'' ? std::string("\\'") : std::string(1, letter);
    };
    // Each turn consumes one quoted stretch or one run of equal bytes, so "d.M.y" becomes
    // "d'.'M'.'yyyy". Bytes outside ASCII reach the default case and come out quoted, in order.
    for (size_t at = 0; at < pattern.size();) {
        const char letter = pattern[at];
        if (letter == '\'') {
            // An empty pair of quotes is a literal apostrophe. Without a closing quote the text
            // runs to the end of the pattern, and `at` then lies past it, which ends the loop.
            const size_t close = pattern.find('\'', at + 1);
            const size_t end = close == std::string::npos ? pattern.size() : close;
            if (end == at + 1) {
                result += "\\'";
            } else {
                result += "'" + pattern.substr(at + 1, end - at - 1) + "'";
            }
            at = end + 1;
            continue;
        }
        size_t run = 1;
        while (at + run < pattern.size() && pattern[at + run] == letter) ++run;
        at += run;
        switch (letter) {
            case 'y':
            case 'u':
            case 'Y': result += run == 2 ? "yy" : "yyyy"; break;
            case 'M':
            case 'L': result += std::string(std::min<size_t>(run, 4), 'M'); break;
            case 'd': result += std::string(std::min<size_t>(run, 2), 'd'); break;
            case 'E':
            case 'c':
            case 'e': result += run >= 4 ? "dddd" : "ddd"; break;
            case 'a':
            case 'b':
            case 'B': result += "tt"; break;
            case 'H':
            case 'k': result += std::string(std::min<size_t>(run, 2), 'H'); break;
            case 'h':
            case 'K': result += std::string(std::min<size_t>(run, 2), 'h'); break;
            case 'm':
            case 's': result += std::string(std::min<size_t>(run, 2), letter); break;
            case 'S': result += std::string(std::min<size_t>(run, 7), 'f'); break;
            default:
                if ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')) break;
                result += "'";
                literal(std::string(run, letter));
                result += "'";
        }
    }
    return result;
}

/// The first text between two fields of a pattern, such as the "." of "d.M.y".
std::string SeparatorOf(const icu::UnicodeString& pattern, std::string_view fallback) {
    // Skips the first field and takes what stands before the next letter or quote: "d. M. y" gives
    // ". " with its space. Quoted text right after the first field leads to the fallback.
    const std::string text = Utf8(pattern);
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    size_t at = 0;
    while (at < text.size() && isLetter(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !isLetter(text[end]) && text[end] != '\'') ++end;
    const std::string separator = text.substr(at, end - at);
    return separator.empty() ? std::string(fallback) : separator;
}

template <size_t N>
void Names(const icu::UnicodeString* names, int32_t count, int32_t first, std::array<std::string, N>& into) {
    for (size_t i = 0; i < N && first + static_cast<int32_t>(i) < count; ++i) into[i] = Utf8(names[first + i]);
}

void ReadNumbers(const icu::Locale& locale, Culture& culture) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    Check(status, "number symbols");
    using Symbol = icu::DecimalFormatSymbols;
    // The symbols must be read first, because `AffixesOf` puts `percentSymbol` and
    // `currencySymbol` into the patterns below.
    culture.decimalSeparator = Utf8(symbols.getSymbol(Symbol::kDecimalSeparatorSymbol));
    culture.groupSeparator = Utf8(symbols.getSymbol(Symbol::kGroupingSeparatorSymbol));
    culture.negativeSign = Utf8(symbols.getSymbol(Symbol::kMinusSignSymbol));
    culture.percentSymbol = Utf8(symbols.getSymbol(Symbol::kPercentSymbol));
    culture.perMilleSymbol = Utf8(symbols.getSymbol(Symbol::kPerMillSymbol));
    culture.nanSymbol = Utf8(symbols.getSymbol(Symbol::kNaNSymbol));
    culture.infinitySymbol = Utf8(symbols.getSymbol(Symbol::kInfinitySymbol));
    culture.currencySymbol = Utf8(symbols.getSymbol(Symbol::kCurrencySymbol));

    icu::UnicodeString pattern;
    const std::unique_ptr<icu::NumberFormat> decimal(icu::NumberFormat::createInstance(locale, status));
    Check(status, "number pattern");
    if (const auto* format = dynamic_cast<const icu::DecimalFormat*>(decimal.get())) {
        // Clearing drops the default of 3, so a locale without grouping ends with no sizes. The
        // pattern "#,##,##0.###" gives 3 and 2, which groups 1234567 as 12,34,567.
        culture.groupSizes.clear();
        if (format->getGroupingSize() > 0) culture.groupSizes.push_back(format->getGroupingSize());
        if (format->getSecondaryGroupingSize() > 0) culture.groupSizes.push_back(format->getSecondaryGroupingSize());
    }
    const std::unique_ptr<icu::NumberFormat> percent(icu::NumberFormat::createPercentInstance(locale, status));
    Check(status, "percent pattern");
    if (const auto* format = dynamic_cast<const icu::DecimalFormat*>(percent.get())) {
        culture.percent = AffixesOf(format->toPattern(pattern), culture);
    }
    const std::unique_ptr<icu::NumberFormat> currency(icu::NumberFormat::createCurrencyInstance(locale, status));
    Check(status, "currency pattern");
    if (const auto* format = dynamic_cast<const icu::DecimalFormat*>(currency.get())) {
        culture.currency = AffixesOf(format->toPattern(pattern.remove()), culture);
        // This follows the locale's currency: 2 for the euro, 0 for the yen.
        culture.currencyDecimals = format->getMinimumFractionDigits();
    }
}

void ReadDates(const icu::Locale& locale, Culture& culture) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    Check(status, "date patterns");
    // A skeleton names the wanted fields, and ICU answers with the locale's order and punctuation;
    // "j" is the hour in the 12 or 24 hour form the locale prefers. An error stays in `status`
    // until the check after the last call.
    const auto best = [&](const char* skeleton) { return patterns->getBestPattern(skeleton, status); };
    culture.shortDate = DatePatternOf(best("yMd"));
    culture.dateSeparator = SeparatorOf(best("yMd"), "/");
    culture.longDate = DatePatternOf(best("yMMMMEEEEd"));
    culture.shortTime = DatePatternOf(best("jm"));
    culture.timeSeparator = SeparatorOf(best("jm"), ":");
    culture.longTime = DatePatternOf(best("jms"));
    culture.monthDay = DatePatternOf(best("MMMMd"));
    culture.yearMonth = DatePatternOf(best("yMMMM"));
    Check(status, "date patterns");

    const icu::DateFormatSymbols symbols(locale, status);
    Check(status, "date names");
    using Symbols = icu::DateFormatSymbols;
    int32_t count = 0;
    Names(symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE), count, 0, culture.monthNames);
    Names(symbols.getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED), count, 0, culture.monthAbbreviations);
    // Day names are counted from 1, Sunday.
    Names(symbols.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE), count, 1, culture.dayNames);
    Names(symbols.getWeekdays(count, Symbols::FORMAT, Symbols::ABBREVIATED), count, 1, culture.dayAbbreviations);
    const icu::UnicodeString* halves = symbols.getAmPmStrings(count);
    if (count >= 2) {
        culture.am = Utf8(halves[0]);
        culture.pm = Utf8(halves[1]);
    }
}

struct Registry {
    std::mutex lock;
    // Entries are neither erased nor replaced, which keeps the references from `Specific` valid.
    // `std::less<>` lets a `string_view` be looked up without making a string.
    std::map<std::string, std::unique_ptr<Culture>, std::less<>> made;  // guarded by lock
    std::atomic<const Culture*> fallback = nullptr;
};

Registry& Cultures() {
    return Immortal<Registry>();
}

thread_local const Culture* tCurrent = nullptr;

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

const Culture& Culture::Specific(std::string_view name) {
    if (name.empty()) return Invariant();
    Registry& cultures = Cultures();
    // Held while a culture is built, so two threads cannot build the same one twice. If reading
    // the data throws, nothing has been entered and the next call tries again.
    const std::lock_guard guard(cultures.lock);
    if (const auto found = cultures.made.find(name); found != cultures.made.end()) return *found->second;

    auto [locale, own] = SpecificLocale(name);
    if (const auto found = cultures.made.find(own); found != cultures.made.end()) return *found->second;
    auto culture = std::make_unique<Culture>();
    culture->name = own;
    ReadNumbers(locale, *culture);
    ReadDates(locale, *culture);
    const Culture& made = *culture;
    cultures.made.emplace(own, std::move(culture));
    // If "de" is asked for before "de-DE", both names get an entry, and later lookups of either
    // need no ICU. The second entry is a copy with its own address, so compare cultures by `name`,
    // not by pointer.
    if (own != name) cultures.made.emplace(std::string(name), std::make_unique<Culture>(made));
    return made;
}

const Culture& Culture::Current() {
    if (tCurrent) return *tCurrent;
    const Culture* fallback = Cultures().fallback.load(std::memory_order_acquire);
    if (fallback) return *fallback;
    const Culture& starting = Specific(kStartingCulture);
    const Culture* none = nullptr;
    // Stores only if the default is still null, so a `SetDefault` from another thread in the
    // meantime wins and the load below answers it. Release and acquire ordering make the finished
    // culture visible along with its pointer.
    Cultures().fallback.compare_exchange_strong(none, &starting, std::memory_order_acq_rel);
    return *Cultures().fallback.load(std::memory_order_acquire);
}

void Culture::SetDefault(const Culture& culture) {
    // Only the address is kept, here and in `SetCurrent`, so the culture must outlive its use:
    // pass one from `Specific` or `Invariant`, not a local copy.
    Cultures().fallback.store(&culture, std::memory_order_release);
}

void Culture::SetCurrent(const Culture& culture) {
    tCurrent = &culture;
}

}  // namespace Engine
