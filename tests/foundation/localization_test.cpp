/*
 * Checks the text tables, from the CSV reader up to language choice, culture and formatting. Load
 * feeds a table to UTF8Dictionary, SetLanguage picks a column, and Get looks up a key with
 * fallbacks. Language, table and listener are static, so each test sets up what it relies on, and
 * the order of its calls matters.
 */
#include "foundation/localization.h"

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/player_prefs.h"
#include "foundation/byte_reader.h"
#include "foundation/utf8_dictionary.h"
#include "support/captured_log.h"

using namespace Engine;
using namespace Zentho::Locale;
using testing::ElementsAre, testing::UnorderedElementsAre, testing::Pair;
using Zentho::Utilities::ByteReader;

namespace {

bool Load(const std::string& records, bool merge = false) {
    // The loader passes over a byte order mark and four lines, so records has to begin with the
    // header row.
    return UTF8Dictionary::LoadCSV(AsBytes("\xEF\xBB\xBFnote\n2\n3\n4\n" + records), merge);
}

TEST(ByteReader, ReadsCsvRecords) {
    // Commas and tabs both separate cells, and a comma at the end adds none. Quotes count only at
    // the start of a cell, so c""d stays as written. Inside quotes, CR and LF each become a
    // newline. A quote with nothing after it on its line opens no cell, and a record whose quote
    // never closes is dropped.
    const std::pair<std::string, std::vector<ByteReader::Cells>> cases[] = {
        {"a,\"b,c\"\td", {{"a", "b,c", "d"}}},
        {R"("a""b",c""d,"","e"f")", {{"a\"b", "c\"\"d", "", "e\"f"}}},
        {"\"a\nb\"\r\n\r\n\"a\r\nb\"", {{"a\nb"}, {"a\n\nb"}}},
        {"a,,b,\n\t c\\nd", {{"a", "", "b"}, {" c\nd"}}},
        {"a,\"\nb\n\"", {{"a"}, {"b"}, {}}},
        {"a\nb,\"never\ncloses", {{"a"}}},
    };
    for (const auto& [text, expected] : cases) {
        ByteReader reader(AsBytes(text));
        std::vector<ByteReader::Cells> records;
        while (const auto* cells = reader.ReadCSV()) records.push_back(*cells);
        EXPECT_EQ(records, expected) << text;
    }
}

TEST(ByteReader, ReadsKeysAndValues) {
    // Comments, lines without an equals sign and empty values are skipped. Extra signs around the
    // key are ignored, but the one inside the value stays. The later a replaces the earlier.
    EXPECT_THAT(ByteReader(AsBytes("a=0\n//c=1\nlone\nempty=\n=b== x=y\\nz \r\n a = 1")).ReadDictionary(),
                UnorderedElementsAre(Pair("a", "1"), Pair("b", "x=y\nz")));
}

TEST(Localization, TheDevicesLanguagePicksTheColumn) {
    const CapturedLog log;
    Application::systemLanguage = SystemLanguage::ChineseTraditional;
    Localization::Initialize(0);
    EXPECT_EQ(Localization::localePostFix() + Localization::regionPostFix(), "@lang_zh_cn@region_cn");
    EXPECT_THAT(log.Infos(), ElementsAre("systemLanguage:ChineseTraditional, locale:LANG_ZH_CN"));

    UTF8Dictionary::SetLanguage(Localization::localeName());
    EXPECT_EQ(UTF8Dictionary::Get("hi"), std::nullopt);
    ASSERT_TRUE(Load("KEY,lang_en,lang_zh_cn\nhi,Hello,你好\nbye,Bye\nx Mobile,x\n"));
    EXPECT_EQ(UTF8Dictionary::Get("hi"), "你好");
    // The row has no Chinese cell, so the first language stands in. The row "x Mobile" is stored
    // under "x".
    EXPECT_EQ(UTF8Dictionary::Get("bye"), "Bye");
    EXPECT_EQ(UTF8Dictionary::Get("x"), "x");
    EXPECT_TRUE(UTF8Dictionary::Exists("x"));
    // Choosing a language before a table is loaded saves no preference; the choice below does.
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));

    UTF8Dictionary::SetLanguage("lang_en");
    EXPECT_EQ(UTF8Dictionary::Get("hi"), "Hello");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "lang_en");
}

TEST(Localization, TheNamedCultureWritesNumbersUntilStartUpNamesItsOwn) {
    const CapturedLog log;
    Localization::SetDefaultCulture("de-DE");
    EXPECT_EQ(Format("{0:N2} {0:f1} {1:d}", 1234.5, DateTime(2026, 12, 29)), "1.234,50 1234,5 29.12.2026");
    EXPECT_THROW(Localization::SetDefaultCulture("no such culture"), Exception);
    // The failed call logs and throws, and leaves the German format in force.
    EXPECT_EQ(Format("{0:N2}", 1234.5), "1.234,50");

    Localization::Initialize(0);
    EXPECT_EQ(Format("{0:N2} {0:f1} {1:d}", 1234.5, DateTime(2026, 12, 29)), "1,234.50 1234.5 2026/12/29");
    EXPECT_THAT(log.Errors(), ElementsAre(testing::StartsWith("CreateSpecificCulture===修改语言文化错误====")));
}

TEST(UTF8Dictionary, FallsBackWhenTheLanguageIsMissing) {
    const CapturedLog log;
    UTF8Dictionary::SetLanguage("fr");
    Load("KEY,en,fr\nk,E,F");
    Load("KEY,en,de\nk,E,D");
    // The second table has no fr column, so both lookups use the first language, yet the warning
    // comes once.
    EXPECT_EQ(UTF8Dictionary::Get("k").value() + UTF8Dictionary::Get("k").value(), "EE");
    EXPECT_THAT(log.Warnings(), ElementsAre("Language not found: fr"));

    UTF8Dictionary::SetLanguage("fr");
    EXPECT_EQ(UTF8Dictionary::Get("k"), "k");
    // Set adds the language from key and value lines and also selects it.
    UTF8Dictionary::Set("it", AsBytes("k = I"));
    EXPECT_EQ(UTF8Dictionary::Get("k"), "I");
}

TEST(UTF8Dictionary, ABadHeaderChangesNothing) {
    Load("KEY,en\nk,E");
    // An empty table and a header without a language are refused with false, and a language named
    // twice throws. The old table must outlast all three.
    EXPECT_FALSE(Load("") || Load("KEY\nk,x"));
    EXPECT_THROW(Load("KEY,de,de\nk,x,y"), Exception);
    EXPECT_EQ(UTF8Dictionary::Get("k"), "E");
}

TEST(UTF8Dictionary, AListenersLoadMergesQuietlyAndItsFailureIsSurvived) {
    int heard = 0;
    UTF8Dictionary::onLocalize() = [&] {
        // Loading from inside the listener merges even without the flag and does not call the
        // listener again, so two outer loads give a count of 2.
        Load("KEY,fr,de\nb,bF\nc,cF,cD");
        if (++heard == 1) throw Exception("broken");
    };
    const std::string first = "KEY,en,de\na,aE,aD\nb,bE,bD";
    EXPECT_THROW(Load(first), Exception);
    // The exception passed through the first Load. If that had left the dictionary in its
    // notifying state, this call would merge silently and heard would stay at 1.
    Load(first);
    EXPECT_EQ(heard, 2);
    // Columns are matched by name, in the order en, de, fr. The gap for a in fr is filled from en,
    // while c has no en text and keeps an empty cell there.
    EXPECT_THAT(UTF8Dictionary::dictionary(),
                UnorderedElementsAre(Pair("a", ElementsAre("aE", "aD", "aE")), Pair("b", ElementsAre("bE", "bD", "bF")),
                                     Pair("c", ElementsAre("", "cD", "cF"))));
}

TEST(UTF8Dictionary, FormatsWithParametersThatAreKeysThemselves) {
    Load("KEY,en\ngot,{0:D2} {1} {2}\nD_coin,coins");
    std::vector parameters = {Value(3.0), Value("D_coin"), Value(0.5)};
    // Copied before the call below, which replaces a parameter that is a key with its text in
    // place. These copies still hold "D_coin" for the second call.
    const Value loose[] = {Value("got"), parameters[0], parameters[1], parameters[2]};
    // D2 needs an integer, and 3.0 counts as one, giving 03.
    EXPECT_EQ(UTF8Dictionary::Format("got", parameters), "03 coins 0.5");
    EXPECT_EQ(FromValue<std::string>(parameters[1]), "coins");
    EXPECT_EQ(FromValue<std::string>(TypeOf<UTF8Dictionary>().FindMethod("Format", 4)->Invoke({}, loose)),
              "03 coins 0.5");
}

}  // namespace
