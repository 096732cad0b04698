#pragma once

#include "assets/path_config.h"
#include "pack/references.h"

namespace Zentho::Pack {

/// The assets of the bundle folders, each with its bundle's name. The path configuration and the atlas configuration
/// are always among them, and the latter is filled in.
std::vector<PackedAsset> ImportBundled(const std::filesystem::path& sources, const Asset::PathConfigData& config);

/// The bundle files, and that of the manifest.
std::vector<ContentFile> PackBundles(const std::vector<PackedAsset>& assets, const Graph& dependencies);

}  // namespace Zentho::Pack
