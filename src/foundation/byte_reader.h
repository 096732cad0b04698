#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/text_asset.h"
#include "engine/core/text.h"

namespace Zentho::Utilities {

/// Reads lines, CSV records and key = value pairs out of UTF-8 text. A line ends at every CR and at every LF.
/// In records and values, a backslash followed by "n" stands for a line feed.
class ByteReader {
public:
    using Cells = std::vector<std::string>;

    explicit ByteReader(Engine::ByteView bytes) : mBuffer(bytes.begin(), bytes.end()) {}
    explicit ByteReader(const Engine::TextAsset& asset) : ByteReader(asset.bytes()) {}
    /// Throws when the file cannot be read.
    static ByteReader Open(const std::string& path);

    bool canRead() const { return mOffset < mBuffer.size(); }
    void Reset() { mOffset = 0; }

    /// All of the text, wherever the reader stands.
    std::string ReadString() const;
    /// None at the end. Skipping passes over every control byte, tabs included.
    std::optional<std::string> ReadLine(bool skipEmptyLines = true);
    /// The rest of the text. Lines that begin with "//" are comments, and the last line of a key wins.
    Engine::TextMap<std::string> ReadDictionary();

    /// The next record, good until the next call; null at the end, and for a record whose quotes never close.
    /// Commas and tabs both separate. A cell that begins with a quote may hold them, line breaks and doubled quotes.
    const Cells* ReadCSV();

private:
    /// Takes the cell that opens at `start`, reading on into `line` if need be. Answers where the next cell starts.
    std::optional<size_t> ReadQuotedCell(std::string& line, size_t start);

    Engine::Bytes mBuffer;
    size_t mOffset = 0;
    Cells mCells;
};

/// Turns each backslash that is followed by "n" into a line feed.
inline std::string UnescapeLineFeeds(std::string_view text) {
    return Engine::ReplaceAll(text, "\\n", "\n");
}

}  // namespace Zentho::Utilities
