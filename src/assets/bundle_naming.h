#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Which bundle holds an asset. The client and the packer both go by these rules.

namespace Zentho::Asset {

inline constexpr std::string_view kManifestBundleName = "AssetBundles";

enum class AssetGroupType {
    /// One bundle for all below the folder.
    All,
    /// One bundle for each folder.
    Sub,
    /// As `All`.
    Texture,
};

/// Assets whose path starts with `path`, in any letter case, share bundles. Any other asset has one of its own.
struct AssetGroupFolderData {
    std::string path;
    AssetGroupType type = AssetGroupType::All;
};

/// Appends the groups of a list such as "Shader&Sub,UI/Fonts&All". Throws at the first malformed one.
void ParseAssetGroups(std::string_view list, std::vector<AssetGroupFolderData>& groups);

/// The first group that fits decides. A bundle's own name gives that name again.
std::string BundleNameOf(std::string_view assetPath, std::span<const AssetGroupFolderData> groups,
                         std::string_view extension);

}  // namespace Zentho::Asset
