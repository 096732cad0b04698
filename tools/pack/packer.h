#pragma once

#include <filesystem>

#include "pack/pack_settings.h"

namespace Zentho::Pack {

/// Turns content sources (see docs/content.md) into the folders "package" and "server" in `output`, which afterwards
/// hold nothing else. The same sources give the same bytes, and a file that is right already is not touched.
///
/// Throws for a fault in the sources, naming the file, before anything is written.
void Pack(const std::filesystem::path& sources, const std::filesystem::path& output, const Variables& variables = {});

}  // namespace Zentho::Pack
