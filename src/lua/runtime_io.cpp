/*
 * Gives scripts a file mode enumeration and readers that hold their whole text in memory.
 * `StreamReader` loads its file on construction, and from then on `TextReader` only moves a
 * position through the text. Closing moves that position to the end, so later reads find nothing.
 */
#include "lua/runtime_io.h"

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"

using namespace Engine;

namespace Runtime::IO {

void Describe(TypeBuilder<FileMode>& type) {
    using enum FileMode;
    type.Value("CreateNew", CreateNew)
        .Value("Create", Create)
        .Value("Open", Open)
        .Value("OpenOrCreate", OpenOrCreate)
        .Value("Truncate", Truncate)
        .Value("Append", Append);
}

void TextReader::Describe(TypeBuilder<TextReader>& type) {
    type.Base<ByReferenceObject>()
        .Constructor<std::string>()
        .Property("EndOfStream", &TextReader::EndOfStream)
        .Method("ReadLine", &TextReader::ReadLine)
        .Method("ReadToEnd", &TextReader::ReadToEnd)
        .Method("Close", &TextReader::Close);
}

std::optional<std::string> TextReader::ReadLine() {
    if (EndOfStream()) return std::nullopt;
    std::string line(SplitOnce(std::string_view(mText).substr(mPosition), '\n').first);
    // The 1 skips the line feed, and the cap keeps `EndOfStream`, which tests for equality, true
    // after a last line without one. In "a\r\nb" the position goes 0, 3, then 4 rather than 5.
    mPosition = std::min(mText.size(), mPosition + line.size() + 1);
    // Dropped only now, because the position above had to count it.
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

std::string TextReader::ReadToEnd() {
    return mText.substr(std::exchange(mPosition, mText.size()));
}

void StreamReader::Describe(TypeBuilder<StreamReader>& type) {
    type.Base<TextReader>().Constructor<std::string>();
}

StreamReader::StreamReader(const std::string& path)
    : TextReader(std::string(WithoutByteOrderMark(AsText(ReadWholeFile(path))))) {}

}  // namespace Runtime::IO
