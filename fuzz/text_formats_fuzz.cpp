// Feeds the input to each decoder of outside text and data that the foundation has: LZMA-alone and zlib streams, the
// string table and its key = value form, table times, hexadecimal, Base64, colours, numbers and the patterns that a
// table's texts are. The first byte picks
// the decoder, so that each mutation keeps to one of them.

#include "engine/core/culture.h"
#include "engine/core/date_time.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "foundation/byte_reader.h"
#include "foundation/convert_util.h"
#include "foundation/extensions.h"
#include "foundation/file_system.h"
#include "foundation/game_clock.h"
#include "foundation/guid64.h"
#include "foundation/utf8_dictionary.h"
#include "foundation/zip_lib_utils.h"

using namespace Engine;
using namespace Zentho;

namespace {

void ReadStringTable(ByteView input) {
    Locale::UTF8Dictionary::LoadCSV(input, input.size() % 2 == 1);
    // A look-up may empty the table, so the keys are copied first.
    std::vector<std::string> keys;
    for (const auto& [key, row] : Locale::UTF8Dictionary::dictionary()) keys.push_back(key);
    for (const std::string& key : keys) Locale::UTF8Dictionary::Get(key);
    Utilities::ByteReader(input).ReadDictionary();
}

void ReadWords(ByteView input) {
    const std::string_view text = AsText(input);
    Base::GameClock::ParseTableTimeToTS(text);
    Base::Extensions::Extensions::ToFloat(text);
    Base::Extensions::Extensions::ToInt64(text);
    Utils::Guid64::FromNumString(text);
    for (const auto decode : {&Utils::ConvertUtil::strToHexByte, &Utils::ConvertUtil::Base64DecodeToBytes}) {
        try {
            decode(text);
        } catch (const Exception&) {
        }
    }
    try {
        Utils::ConvertUtil::StringToColor(text);
    } catch (const Exception&) {
    }
}

/// Any text of a downloaded table may be a pattern that fills in numbers, dates and text.
void FormatTableText(ByteView input) {
    const FormatArg args[] = {1234.5, -7, DateTime(2026, 12, 29, 8, 5, 3), "text", 1e300};
    for (const char* culture : {"zh-CN", "de-DE"}) {
        try {
            FormatList(Culture::Specific(culture), AsText(input), args);
        } catch (const Exception&) {
        }
    }
}

constexpr void (*kDecoders[])(ByteView) = {
    [](ByteView input) {
        std::optional<Bytes> plain;
        IO::FileSystem::DecompressZipFile(input, plain);
    },
    [](ByteView input) { Utilities::ZipLibUtils::Uncompress(input); },
    ReadStringTable,
    ReadWords,
    FormatTableText,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    Log::SetSink(nullptr);
    if (size == 0) return 0;
    try {
        kDecoders[data[0] % std::size(kDecoders)]({data + 1, size - 1});
    } catch (const Exception&) {
        // Refusing is the right answer to most input.
    }
    return 0;
}
