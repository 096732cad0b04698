#pragma once

#include <map>
#include <set>
#include <string>

#include "pack/importers.h"

namespace Zentho::Pack {

/// What each thing needs, by name.
using Graph = std::map<std::string, std::set<std::string>>;

/// Follows every address in every document, and answers which bundles each bundle needs. Throws for an address that
/// leads nowhere, and for files or bundles that need each other.
Graph CheckReferences(const std::vector<PackedAsset>& builtIn, const std::vector<PackedAsset>& bundled);

}  // namespace Zentho::Pack
