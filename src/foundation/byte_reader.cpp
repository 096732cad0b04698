/*
 * Reads text from a moving offset. `ReadLine` is the step that advances it, and both
 * `ReadDictionary` and `ReadCSV` are built on it, so each call goes on where the last one stopped.
 * `ReadString` ignores the offset.
 */
#include "foundation/byte_reader.h"

#include "engine/core/files.h"
#include "foundation/text_encoding.h"

using namespace Engine;

namespace Zentho::Utilities {
namespace {

constexpr std::string_view kSeparators = ",\t";

// Text made of nothing but `unwanted` gives an empty view: the minimum brings a failed search down
// to the size, which `substr` accepts.
std::string_view WithoutLeading(char unwanted, std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(unwanted), text.size()));
}

}  // namespace

ByteReader ByteReader::Open(const std::string& path) {
    return ByteReader(ReadWholeFile(path));
}

std::string ByteReader::ReadString() const {
    return DecodeText(mBuffer);
}

std::optional<std::string> ByteReader::ReadLine(bool skipEmptyLines) {
    while (skipEmptyLines && canRead() && mBuffer[mOffset] < ' ') ++mOffset;
    if (!canRead()) return std::nullopt;
    const std::string_view rest = AsText(mBuffer).substr(mOffset);
    const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
    // Steps over one line end. After `a`, CR, LF the offset is 2, on the LF, which the next
    // skipping call passes over. On a last line without an end it goes one past the size.
    mOffset += line.size() + 1;
    return DecodeText(AsBytes(line));
}

TextMap<std::string> ByteReader::ReadDictionary() {
    TextMap<std::string> pairs;
    while (const auto line = ReadLine()) {
        if (line->starts_with("//")) continue;
        const auto [key, rest] = SplitOnce(WithoutLeading('=', *line), '=');
        const std::string_view value = WithoutLeading('=', rest);
        // A key with no value adds nothing and leaves an earlier pair standing.
        if (!value.empty()) pairs[std::string(Trim(key))] = UnescapeLineFeeds(Trim(value));
    }
    return pairs;
}

const ByteReader::Cells* ByteReader::ReadCSV() {
    mCells.clear();
    const auto first = ReadLine();
    if (!first) return nullptr;

    std::string line = UnescapeLineFeeds(*first);
    for (size_t start = 0; start < line.size();) {
        if (line[start] != '"') {
            // `a,,b` gives three cells, the middle one empty, while `a,` gives one, as the loop
            // stops at the line's end.
            const size_t end = std::min(line.find_first_of(kSeparators, start), line.size());
            mCells.push_back(line.substr(start, end - start));
            start = end + 1;
        } else if (start + 1 == line.size()) {
            break;
        } else if (const auto next = ReadQuotedCell(line, start)) {
            start = *next;
        } else {
            return nullptr;
        }
    }
    return &mCells;
}

std::optional<size_t> ByteReader::ReadQuotedCell(std::string& line, size_t start) {
    for (size_t at = start + 1;; ++at) {
        if (at == line.size()) {
            const auto next = ReadLine(false);
            if (!next) return std::nullopt;
            line += "\n" + UnescapeLineFeeds(*next);
        }
        if (line[at] != '"') continue;
        if (at + 1 == line.size() || kSeparators.find(line[at + 1]) != kSeparators.npos) {
            mCells.push_back(ReplaceAll(line.substr(start + 1, at - start - 1), "\"\"", "\""));
            return at + 2;
        }
        // In `"a""b",c` the quote at 2 is followed by another, so both are passed; the one at 5
        // closes the cell, and the next starts at 7.
        if (line[at + 1] == '"') ++at;
    }
}

}  // namespace Zentho::Utilities
