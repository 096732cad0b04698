#pragma once

#include <optional>
#include <string>

#include "engine/core/described.h"

namespace Runtime {

/// The base of the language library's classes whose instances are shared, never copied.
class ByReferenceObject {
public:
    virtual ~ByReferenceObject() = default;
};

namespace IO {

enum class FileMode { CreateNew = 1, Create, Open, OpenOrCreate, Truncate, Append };
void Describe(Engine::TypeBuilder<FileMode>& type);

/// Hands out a text, a line at a time or all that is left.
class TextReader : public ByReferenceObject {
public:
    static void Describe(Engine::TypeBuilder<TextReader>& type);

    explicit TextReader(std::string text) : mText(std::move(text)) {}

    bool EndOfStream() const { return mPosition == mText.size(); }
    /// Without its line end; none at the end of the text.
    std::optional<std::string> ReadLine();
    std::string ReadToEnd();
    void Close() { mPosition = mText.size(); }

private:
    std::string mText;
    size_t mPosition = 0;
};

/// Reads a UTF-8 file. Throws when it cannot.
class StreamReader final : public TextReader {
public:
    static void Describe(Engine::TypeBuilder<StreamReader>& type);

    explicit StreamReader(const std::string& path);
};

}  // namespace IO
}  // namespace Runtime
