// Feeds the input to each decoder of outside text and data that the foundation has: LZMA-alone and zlib streams, the
// string table and its key = value form, table times, hexadecimal, Base64, colours and numbers. The first byte picks
// the decoder, so that each mutation keeps to one of them.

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

constexpr void (*kDecoders[])(ByteView) = {
    [](ByteView input) {
        std::optional<Bytes> plain;
        IO::FileSystem::DecompressZipFile(input, plain);
    },
    [](ByteView input) { Utilities::ZipLibUtils::Uncompress(input); },
    ReadStringTable,
    ReadWords,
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
