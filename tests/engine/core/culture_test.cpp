/*
 * Formats numbers and dates and compares the text, both for a culture named in the call and for
 * the current one. Rows built with In name their culture, while those built with Format depend on
 * the culture in force, which is zh-CN until something sets another. The last test changes that
 * state for the thread and the process, so its order of calls matters.
 */
#include "engine/core/culture.h"

#include <thread>

#include <gmock/gmock.h>

#include "engine/core/date_time.h"
#include "engine/core/exception.h"
#include "engine/core/format.h"

namespace Engine {
namespace {

struct Case {
    const char* culture;
    std::string pattern;
    std::string expected;
};

// Formats in the named culture without touching the current one. The arguments live only as long
// as the call, and the result owns its text.
template <class... Args>
std::string In(const char* culture, std::string_view pattern, const Args&... args) {
    return FormatList(Culture::Specific(culture), pattern, std::initializer_list<FormatArg>{FormatArg(args)...});
}

TEST(Culture, WritesNumbersWithItsOwnSeparators) {
    // Plain {0} takes the culture's decimal sign but no grouping. Hindi groups three digits and
    // then twos, even under the picture #,##0. The German currency and percent signs follow a
    // no-break space, which looks like a plain one in a failure message.
    const Case cases[] = {
        {"zh-CN", In("zh-CN", "{0:N2}|{0:f1}|{0}|{0:C}", 1234.5), "1,234.50|1234.5|1234.5|¥1,234.50"},
        {"de-DE", In("de-DE", "{0:N2}|{0:f1}|{0}|{0:C}", 1234.5), "1.234,50|1234,5|1234,5|1.234,50\u00a0€"},
        {"en-US", In("en-US", "{0:C}|{1:C0}|{2:P1}", -3, 1234.5, 0.256), "-$3.00|$1,235|25.6%"},
        {"de-DE", In("de-DE", "{0:P1}|{1:N0}", 0.256, -1234567), "25,6\u00a0%|-1.234.567"},
        {"hi-IN", In("hi-IN", "{0:N0}|{0:#,##0}", 123456789), "12,34,56,789|12,34,56,789"},
        {"", In("", "{0:N2}|{1:P0}|{2}", 1234.5, 0.5, 1.0 / 0), "1,234.50|50 %|Infinity"},
    };
    for (const auto& [culture, actual, expected] : cases) EXPECT_EQ(actual, expected) << culture;
}

TEST(Format, KnowsTheStandardNumberStyles) {
    // Rounding works on the shortest decimal digits: the double 1.005 is slightly below its
    // written value, yet F2 gives 1.01. A carry may add a digit, as 9.96 becomes 10.0, or raise
    // the exponent, as in 1.0E+001. A value that rounds to zero loses its minus sign, so -0.4
    // gives 0.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{0:G}|{0:E2}|{0:e}|{0:G3}|{0:R}", 1234.5), "1234.5|1.23E+003|1.234500e+003|1.23E+03|1234.5"},
        {Format("{0}|{1}|{2}|{3:G}", 1e16, 0.00001, 0.0001, 123456789012345.0), "1E+16|1E-05|0.0001|123456789012345"},
        {Format("{0:G}|{0:G2}|{0:E0}|{0:F1}", 123456), "123456|1.2E+05|1E+005|123456.0"},
        {Format("{0:F2}|{1:N1}|{2:E1}|{3:F0}", 1.005, 9.96, 9.96, -0.4), "1.01|10.0|1.0E+001|0"},
        {Format("{0}|{1:G}", 1e7f, 1234567.0f), "1E+07|1234567"},
        {Format("{0:C}|{1:P}", 0, -0.001), "¥0.00|-0.10%"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // D and X are for integers, so they are refused for 1.5, as are a precision after R and an
    // unknown letter.
    for (const char* pattern : {"{0:D}", "{0:X2}", "{0:R2}", "{0:K}"}) {
        EXPECT_THROW(Format(pattern, 1.5), Exception) << pattern;
    }
}

TEST(Format, FollowsNumberPictures) {
    // Sections stand for positive, negative and zero, and an empty one falls back on the first. A
    // comma just before the decimal point divides by 1000: 1234567 under 0,.0 gives 1234.6. Quoted
    // or escaped signs are plain text, so an escaped percent sign does not multiply by 100.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{0:#,##0.00;(#,##0.00);zero}|{1:#,##0.00;(#,##0.00);zero}|{2:#,##0.00;(#,##0.00);zero}", -1234.5, 0,
                1234.5),
         "(1,234.50)|zero|1,234.50"},
        {Format("{0:0.0%}|{1:0.##‰}|{2:#,##0,,}|{3:0,.0}", 0.1234, 0.0125, 1234567890, 1234567),
         "12.3%|12.5‰|1,235|1234.6"},
        {Format("{0:0.###E+0}|{0:00.0e-00}|{1:0E+00}", 12345, 0.00012), "1.235E+4|12.3e03|1E-04"},
        {Format("{0:00.00}|{1:#}|{1:0}|{2:'#'0\\%}|{3:(###) ###-####}", -1.5, 0, 5, 5551234567LL),
         "-01.50||0|#5%|(555) 123-4567"},
        {Format("{0:0.00;;}|{1:#.#;minus #.#}|{2:#,#}", -0.001, -2.25, 1234567), "0.00|minus 2.3|1,234,567"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, WritesDatesInTheCulture) {
    const DateTime time(2026, 12, 29, 8, 5, 3, 40);
    // A slash stands for the culture's own date separator, hence 2026.12.29 in German. A letter
    // alone, such as d, names a whole standard pattern; inside a longer pattern it is just one
    // part of the date.
    const Case cases[] = {
        {"zh-CN", In("zh-CN", "{0:yyyy/MM/dd}|{0:d}|{0:HH:mm:ss.fff}|{0:yy-M-d h tt}", time),
         "2026/12/29|2026/12/29|08:05:03.040|26-12-29 8 上午"},
        {"de-DE", In("de-DE", "{0:yyyy/MM/dd}|{0:d}|{0:dddd, d. MMMM}|{0:ddd MMM}", time),
         "2026.12.29|29.12.2026|Dienstag, 29. Dezember|Di. Dez."},
        {"en-US", In("en-US", "{0:D}|{0:M}|{0:Y}|{0:s}|{0:'d'\\M}", time),
         "Tuesday, December 29, 2026|December 29|December 2026|2026-12-29T08:05:03|dM"},
        {"", In("", "{0}|{0:o}|{0:R}", time),
         "12/29/2026 08:05:03|2026-12-29T08:05:03.0400000|Tue, 29 Dec 2026 08:05:03 GMT"},
    };
    for (const auto& [culture, actual, expected] : cases) EXPECT_EQ(actual, expected) << culture;
    EXPECT_THROW(In("zh-CN", "{0:Q}", time), Exception);
    // Seven f's, a tick of 100 ns, are the finest fraction; eight are refused.
    EXPECT_THROW(In("zh-CN", "{0:ffffffff}", time), Exception);
}

TEST(Culture, IsFoundByNameOrRefused) {
    EXPECT_EQ(Culture::Specific("de").name, "de-DE");
    EXPECT_EQ(Culture::Specific("zh-Hant-TW").name, "zh-Hant-TW");
    // The addresses are compared: asking twice must give the same shared object, not an equal
    // copy.
    EXPECT_EQ(&Culture::Specific("de-DE"), &Culture::Specific("de-DE"));
    EXPECT_EQ(&Culture::Specific(""), &Culture::Invariant());
    for (const char* name : {"xx-YY", "de-ZZ", "not a name", "de_DE_", "-", "zh-CN-x-private"}) {
        EXPECT_THROW(Culture::Specific(name), Exception) << name;
    }
}

TEST(Culture, ChangesWhatTheWholeProcessWrites) {
    // Needs a process in which no culture has been set yet.
    EXPECT_EQ(Culture::Current().name, "zh-CN");
    EXPECT_EQ(Format("{0:N2}", 1234.5), "1,234.50");

    Culture::SetDefault(Culture::Specific("de-DE"));
    EXPECT_EQ(Format("{0:N2}", 1234.5), "1.234,50");
    std::string elsewhere;
    // The join comes before the string is read, so the two threads never use it at once.
    std::thread([&] { elsewhere = Format("{0:f1}", 1234.5); }).join();
    EXPECT_EQ(elsewhere, "1234,5");

    // From here this thread has a culture of its own, while a new thread still starts with the
    // default, German.
    Culture::SetCurrent(Culture::Specific("zh-CN"));
    EXPECT_EQ(Format("{0:f1}", 1234.5), "1234.5");
    std::thread([&] { elsewhere = Format("{0:f1}", 1234.5); }).join();
    EXPECT_EQ(elsewhere, "1234,5");
}

}  // namespace
}  // namespace Engine
