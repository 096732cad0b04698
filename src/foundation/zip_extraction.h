#pragma once

#include <filesystem>
#include <string>

#include "engine/core/bytes.h"

namespace Zentho::IO {

struct ZipExtraction {
    std::string password;
    bool overwrite = true;
    bool restorePermissions = false;
};

/// Writes an archive's files and folders below `folder`. Throws, before it writes anything, when an entry's path would
/// lead out of it. An entry that turns out to be damaged leaves no file behind.
void ExtractZip(Engine::ByteView archive, const std::filesystem::path& folder, const ZipExtraction& how = {});

}  // namespace Zentho::IO
