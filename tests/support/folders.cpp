/*
 * Answers the two paths that the build defines as macros, and ties a uniquely named temporary
 * folder to the lifetime of a `TempFolder`.
 */
#include "support/folders.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/exception.h"
#include "engine/core/files.h"

namespace fs = std::filesystem;

fs::path SourceFolder() {
    return ZENTHO_SOURCE_DIR;
}

fs::path BuildFolder() {
    return ZENTHO_BUILD_DIR;
}

TempFolder::TempFolder() {
    std::string pattern = fs::temp_directory_path() / "zentho-XXXXXX";
    // mkdtemp replaces the six X in place, so `pattern` holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw Engine::Exception("Cannot make a temporary folder");
    mPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(mPath, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
    const fs::path path = mPath / name;
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the content can be read as soon
    // as the path is returned. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string TempFolder::Read(std::string_view name) const {
    return std::string(Engine::AsText(Engine::ReadWholeFile(mPath / name)));
}
