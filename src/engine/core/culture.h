#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// How one culture writes numbers and dates: the symbols, the groupings and the date patterns that the formatter
/// fills. Date patterns use the formatter's own letters ("yyyy/M/d", "dddd", "tt").
///
/// Cultures are made once and live as long as the process, so a reference to one stays valid.
struct Culture {
    /// Text around a formatted number; `number` stands for it.
    struct Affixes {
        std::string prefix;
        std::string suffix;
    };

    /// "de-DE"; empty for the invariant culture.
    std::string name;

    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "‰";
    std::string nanSymbol = "NaN";
    std::string infinitySymbol = "Infinity";
    /// From the units up; the last size repeats. Empty: no grouping.
    std::vector<int> groupSizes = {3};
    Affixes percent = {"", " %"};

    std::string currencySymbol = "¤";
    int currencyDecimals = 2;
    Affixes currency = {"¤", ""};

    /// What "/" and ":" stand for in a date pattern.
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDate = "MM/dd/yyyy";
    std::string longDate = "dddd, dd MMMM yyyy";
    std::string shortTime = "HH:mm";
    std::string longTime = "HH:mm:ss";
    std::string monthDay = "MMMM dd";
    std::string yearMonth = "yyyy MMMM";
    std::array<std::string, 12> monthNames = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    std::array<std::string, 12> monthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    /// Sunday first.
    std::array<std::string, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> dayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::string am = "AM";
    std::string pm = "PM";

    /// The culture that belongs to no country; it writes the same everywhere.
    static const Culture& Invariant();

    /// The specific culture of `name` ("de-DE", or "de" for the country where the language is mostly spoken);
    /// empty names the invariant culture. Throws for a name that no culture has.
    static const Culture& Specific(std::string_view name);

    /// The culture that formats on the calling thread: its own if it was given one, else the process's default.
    /// Until a default is named, that is zh-CN.
    static const Culture& Current();
    /// The culture of threads that were given none, the running ones included.
    static void SetDefault(const Culture& culture);
    /// Only the calling thread's.
    static void SetCurrent(const Culture& culture);
};

}  // namespace Engine
