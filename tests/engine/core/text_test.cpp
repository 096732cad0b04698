/*
 * Checks the text layer: Format, number parsing, UTF-8 decoding and colour codes. Most cases are
 * rows of a table or list walked by a loop, so a new case is a new row. Text that cannot be parsed
 * gives nullopt, while a bad format pattern throws.
 */
#include "engine/core/text.h"

#include <gmock/gmock.h>

#include "engine/core/color.h"
#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/maths.h"

namespace Engine {
namespace {

TEST(Format, FillsNumberedPlaceholders) {
    // Halves round away from zero: 0.125 gives 0.13 and 2.5 gives 3. A negative number that rounds
    // to zero loses its sign, so -0.01 gives 0.0.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{1}{0}{1} {{}}", "a", 'b'), "bab {}"},
        {Format("{0:f2} {1:F0} {2:f1}", 0.125, 2.5f, -0.01), "0.13 3 0.0"},
        {Format("{0:D3} {1:D3} {2}", 7, -7, INT64_MIN), "007 -007 -9223372036854775808"},
        {Format("{0:X} {1:X} {2:x4}", 255, -1, 171), "FF FFFFFFFF 00ab"},
        {Format("{0:N0} {1:P1}", -1234567, 0.256), "-1,234,567 25.6%"},
        {Format("{0:0.##} {1:00} {2:0.00}", 1.5, 3, 2), "1.5 03 2.00"},
        {Format("[{0,4}|{0,-4}]", 12), "[  12|12  ]"},
        {Format("{0} {1} {2} {3}", 0.1f, 3.0, true, NAN), "0.1 3 True NaN"},
        {Format("{0}", Vector2(1, 2)), "(1.0, 2.0)"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // Only argument 0 is passed, so {1} is out of range. The last two ask for a precision and a
    // width too large to accept.
    for (const char* pattern : {"{", "}", "{1}", "{x}", "{0:Q}", "{0:f1000}", "{0,99999999}"}) {
        EXPECT_THROW(Format(pattern, 1), Exception) << pattern;
    }
}

TEST(Text, ParsesOnlyWholeNumbersInRange) {
    EXPECT_EQ(ParseInteger<int>(" +12\n"), 12);
    EXPECT_EQ(ParseReal<float>("-1.5e2"), -150);
    // 2147483648 is one more than a 32-bit int can hold and must fail, not wrap.
    for (const char* text : {"", "1x", "+-1", "1.5", "2147483648"})
        EXPECT_EQ(ParseInteger<int>(text), std::nullopt) << text;
}

TEST(Text, DecodesUtf8AndReplacesWhatIsMalformed) {
    // E4 B8 lacks its third byte: each of the two is replaced on its own and the z after them
    // survives.
    const std::pair<std::string_view, std::u32string> cases[] = {{"aé中😀", U"aé中😀"},
                                                                 {"\xC0\xAF", U"\uFFFD\uFFFD"},
                                                                 {"\xE4\xB8z", U"\uFFFD\uFFFDz"},
                                                                 {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}};
    for (const auto& [bytes, expected] : cases) {
        std::u32string decoded;
        std::string encoded;
        // TakeCodePoint must shorten rest on each call, or the loop would not end. Each character
        // goes into both strings, so encoded equals the input only if nothing was replaced.
        for (std::string_view rest = bytes; !rest.empty();)
            AppendCodePoint(encoded, decoded.append(1, TakeCodePoint(rest)).back());
        EXPECT_EQ(decoded, expected);
        EXPECT_EQ(IsValidUtf8(bytes), encoded == bytes);
    }
}

TEST(Color, ParsesCodesAndNames) {
    EXPECT_EQ(Color32::From(*Color::Parse("#1A2b3c")), (Color32{0x1A, 0x2B, 0x3C, 0xFF}));
    // Each short digit is doubled: f becomes FF and 8 becomes 88.
    EXPECT_EQ(Color32::From(*Color::Parse("#f008")), (Color32{0xFF, 0, 0, 0x88}));
    EXPECT_EQ(Color::Parse("White"), kWhite);
    for (const char* text : {"", "#", "#12345", "#ggg", "fff"}) EXPECT_EQ(Color::Parse(text), std::nullopt) << text;
}

}  // namespace
}  // namespace Engine
