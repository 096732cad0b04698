#include "pack/file_trees.h"

#include "engine/core/exception.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Zentho::Pack {

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> PathsBelow(const fs::path& folder) {
    std::vector<std::string> paths;
    if (!fs::exists(folder)) return paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(folder).generic_string());
    }
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

void Fail(std::string_view origin, std::string_view reason) {
    throw Exception(Format("{0}: {1}", origin, reason));
}

bool IsAtOrBelow(std::string_view path, std::string_view place) {
    place = Trim(place, "/");
    return path.starts_with(place) && (path.size() == place.size() || path[place.size()] == '/');
}

SourceFile SourceFile::Generated(std::string folder, std::string path, std::string_view text) {
    std::string origin = folder + "/" + path;
    return {std::move(folder), std::move(path), std::move(origin), ToBytes(text)};
}

std::vector<SourceFile> ReadSources(const fs::path& sources, const std::string& folder) {
    std::vector<SourceFile> files;
    for (const std::string& path : PathsBelow(sources / folder)) {
        const std::string origin = Format("{0}/{1}", folder, path);
        if (Contains(origin, "/.")) continue;
        if (!IsValidUtf8(path) || path.find_first_of("#?%\\") != path.npos) {
            Fail(origin, "a name must be UTF-8 and hold none of # ? % \\");
        }
        files.push_back({folder, path, origin, ReadWholeFile(sources / origin)});
    }
    return files;
}

void OutputTree::Add(const std::string& path, Bytes bytes) {
    if (!IsContainedPath(path)) Fail(path, "it would lie outside the output folder");
    if (!mFiles.emplace(path, std::move(bytes)).second) Fail(path, "two sources give this file");
}

void OutputTree::WriteTo(const fs::path& folder) const {
    for (const std::string& path : PathsBelow(folder)) {
        if (!mFiles.contains(path)) fs::remove(folder / path);
    }
    for (const auto& [path, bytes] : mFiles) {
        const fs::path file = folder / path;
        if (!fs::exists(file) || ReadWholeFile(file) != bytes) WriteFileAtomically(file, bytes);
    }
}

}  // namespace Zentho::Pack
