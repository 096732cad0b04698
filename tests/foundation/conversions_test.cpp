/*
 * Pins down the small conversions: Base64, hexadecimal, colours, bit flags, seeded random numbers,
 * ids and lenient number parsing. ConvertUtil throws on malformed text, whereas Extensions answers
 * zero, and the tests keep the two apart.
 */
#include "foundation/bit_flag_set_proxy.h"
#include "foundation/convert_util.h"
#include "foundation/extensions.h"
#include "foundation/guid64.h"
#include "foundation/rand_gen.h"
#include "foundation/tuple.h"

using namespace Engine;
using namespace Zentho::Base::Extensions;
using namespace Zentho::Utilities;
using namespace Zentho::Utils;
using testing::ElementsAre;

namespace {

TEST(ConvertUtil, Base64FollowsTheStandardAndRefusesTheRest) {
    for (const auto& [text, coded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(ConvertUtil::Base64Encode(text), coded);
        EXPECT_EQ(ConvertUtil::Base64Decode(coded), text);
    }
    EXPECT_EQ(ConvertUtil::Base64Decode("Zm9v\r\nYg =="), "foob");
    // The emoji is the surrogate pair D83D DE00, stored low byte first as 3D D8 00 DE.
    EXPECT_EQ(ConvertUtil::Base64Encode(Zentho::TextEncoding::UTF16LE, "😀"), "PdgA3g==");
    for (const char* bad : {"Zg", "Zg=a", "====", "Z===", "Zg==Zg==", "Zm9*"}) {
        EXPECT_THROW(ConvertUtil::Base64DecodeToBytes(bad), Exception) << bad;
    }
}

TEST(ConvertUtil, HexadecimalIsDigitsAndNothingElse) {
    // Spaces are dropped before the digits are paired, so the input reads 0A FF 10. An odd count
    // of digits throws.
    EXPECT_EQ(ConvertUtil::byteToHexStr(ConvertUtil::strToHexByte("0A f f10")), "0AFF10");
    for (const char* bad : {"abc", "0g", "+1", "-1", "0\t", "0x"})
        EXPECT_THROW(ConvertUtil::strToHexByte(bad), Exception);

    // The digits are ARGB, but the 80 in front is not used and the colour comes out opaque.
    EXPECT_EQ(ConvertUtil::StringToColor("80FF8000"), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(ConvertUtil::StringToColor(""), kClear);
    for (const char* bad : {"#FF8000", "0xFF", " FF", "+F", "100000000"})
        EXPECT_THROW(ConvertUtil::StringToColor(bad), Exception);
}

TEST(BitFlagSet, CountsFromTheLowestBitAndKeepsPaddingWhenItGrows) {
    BitFlagSetProxy set = BitFlagSetProxy::FromInt(5);
    EXPECT_TRUE(set.MarkFlagByIndex(9) && set.ClearFlagByIndex(0));
    EXPECT_FALSE(set.MarkFlagByIndex(32) || set.Create(0) || set.Init(nullptr));
    // 5 sets bits 0 and 2. Clearing bit 0 leaves 4 in the first byte, and flag 9 is bit 1 of the
    // second, hence 2. The refused calls above change nothing.
    EXPECT_THAT(*set.GetBitFlags(), ElementsAre(4, 2, 0, 0));

    set.Create(10);
    set.MarkAllFlags();
    EXPECT_FALSE(set.GetFlagByIndex(10));
    // Ten flags occupy two bytes, and MarkAllFlags fills both. Flags 10 to 15 therefore turn up as
    // set once the count covers them, while flag 16 lies in a new byte and is clear.
    set.Extend(17);
    EXPECT_TRUE(set.GetFlagByIndex(15) && !set.GetFlagByIndex(16));
    EXPECT_THROW(set.Extend(INT_MAX), Exception);

    set.CleanUp();
    set.MarkAllFlags();
    EXPECT_FALSE(set.IsHaveFlagMarked());
}

TEST(RandGen, DrawsTheAgreedSequence) {
    RandGen random(12345);
    for (const int expected : {74, 63, 55, 51, 3}) EXPECT_EQ(random.Rand100(), expected);

    std::array<int, 3> sample;
    EXPECT_EQ(RandGen(12345).random_sample_n(0, 10, sample, 3), 3);
    EXPECT_THAT(sample, ElementsAre(3, 4, 6));
    RandGen(12344).random_sample_n(10, 0, sample, 3);
    // With the bounds swapped the values count down from 10: 7, 6 and 4 mirror 3, 4 and 6.
    EXPECT_THAT(sample, ElementsAre(7, 6, 4));
    // The range holds two values, so the request for nine shrinks to two and fits the array. Nine
    // out of nine would not fit, and throws.
    EXPECT_EQ(random.random_sample_n(0, 2, sample, 9), 2);
    EXPECT_THROW(random.random_sample_n(0, 9, sample, 9), Exception);
}

TEST(SmallValues, KeepTheirParts) {
    // The first part is the high half: 1 * 2^32 + 2.
    EXPECT_EQ(Guid64(1, 2).ToLongString(), "4294967298");
    EXPECT_EQ(Guid64::FromNumString("18446744073709551614"), Guid64(-1, -2));
    EXPECT_EQ(Guid64::FromNumString("-1"), Guid64());
    // Characters come from the lowest byte up, each byte being one Latin-1 character, so FF gives
    // ÿ.
    EXPECT_EQ(Guid64(0x68676665, 0x646362FF).num64ToString(), "ÿbcdefgh");
    EXPECT_EQ(Tuple<>::Create(1, 'b', 3.0).item2, 'b');
}

TEST(Extensions, GiveZeroForWhatIsNoNumber) {
    EXPECT_EQ(Extensions::ToInt32(" +12 "), 12);
    EXPECT_EQ(Extensions::ToInt32("12x"), 0);
    EXPECT_EQ(Extensions::ToByte("256"), 0);
    EXPECT_EQ(Extensions::ToFloat("-1,234.5e1"), -12345);
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. What does not fit an int
    // gives 0.
    for (const auto& [value, expected] : {std::pair{Value(2.5), 2},
                                          {Value(3.5), 4},
                                          {Value(true), 1},
                                          {Value("7"), 7},
                                          {Value(1e10), 0},
                                          {Value(std::nan("")), 0},
                                          {Value(), 0}}) {
        EXPECT_EQ(Extensions::ToInt32(value), expected);
    }
    EXPECT_EQ(StringExtensions::CamelCaseToUnderscore("PlayerName2 ABC_D"), "player_name_2 a_b_c_d");
}

}  // namespace
