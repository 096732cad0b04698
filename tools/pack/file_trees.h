#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/bytes.h"

namespace Zentho::Pack {

/// Ends the pack with "origin: reason".
[[noreturn]] void Fail(std::string_view origin, std::string_view reason);

/// Whether `path` is `place` or lies below it.
bool IsAtOrBelow(std::string_view path, std::string_view place);

struct SourceFile {
    /// The top folder of the sources that it is in, and its path below that.
    std::string folder;
    std::string path;
    /// The file as its author knows it, for messages. Compiling changes `path`, but not this.
    std::string origin;
    Engine::Bytes bytes;

    static SourceFile Generated(std::string folder, std::string path, std::string_view text);
};

/// All below `sources`/`folder` in the order of their paths, but for what is hidden. None for a missing folder.
std::vector<SourceFile> ReadSources(const std::filesystem::path& sources, const std::string& folder);

/// A bundle or a raw data file: something that an update can replace.
struct ContentFile {
    std::string path;
    Engine::Bytes bytes;
    /// The sources that it was made of.
    std::vector<std::string> origins;
};

class OutputTree {
public:
    /// Throws for a path that is taken or leads outside.
    void Add(const std::string& path, Engine::Bytes bytes);
    /// Writes the files that differ, and removes those that are not of this tree.
    void WriteTo(const std::filesystem::path& folder) const;

private:
    std::map<std::string, Engine::Bytes> mFiles;
};

}  // namespace Zentho::Pack
