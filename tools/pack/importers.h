#pragma once

#include "engine/content/bundle_archive.h"
#include "pack/file_trees.h"

namespace Zentho::Pack {

inline constexpr std::string_view kSpriteType = "Engine.Sprite";

struct PackedAsset {
    Engine::BundleEntry entry;
    std::string origin;
    /// Empty for what is built in.
    std::string bundle;
};

enum class Scheme { Bundled, BuiltIn };

/// The assets that source files give, going by their extensions, with the settings of their ".import" files.
std::vector<PackedAsset> Import(std::vector<SourceFile> files, Scheme scheme);

}  // namespace Zentho::Pack
