/*
 * Turns an asset path into the name of its bundle, by way of folder groups that are parsed from a
 * text list. A group that fits names the bundle after a folder, and a path outside all groups
 * keeps its own name with the extension swapped.
 */
#include "assets/bundle_naming.h"

#include "engine/content/bundle_archive.h"
#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Zentho::Asset {

using namespace Engine;

namespace {

constexpr std::pair<std::string_view, AssetGroupType> kGroupTypes[] = {
    {"All", AssetGroupType::All},
    {"Sub", AssetGroupType::Sub},
    {"Texture", AssetGroupType::Texture},
};

std::string_view FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return path.substr(0, slash == path.npos ? 0 : slash);
}

}  // namespace

void ParseAssetGroups(std::string_view list, std::vector<AssetGroupFolderData>& groups) {
    if (Trim(list).empty()) return;
    for (const std::string_view entry : Split(list, ',')) {
        const auto [path, rest] = SplitOnce(Trim(entry), '&');
        // The type name must match in letter case too. What follows a second & is ignored.
        const std::string_view typeName = Trim(SplitOnce(rest, '&').first);
        const auto* type = std::ranges::find(kGroupTypes, typeName, [](const auto& row) { return row.first; });
        if (type == std::end(kGroupTypes)) {
            // Groups from the entries before this one have already been appended.
            throw Exception(Format("The bundle group \"{0}\" ends in none of &All, &Sub and &Texture", entry));
        }
        groups.push_back({ReplaceAll(path, "\\", "/"), type->second});
    }
}

std::string BundleNameOf(std::string_view assetPath, std::span<const AssetGroupFolderData> groups,
                         std::string_view extension) {
    if (assetPath == kManifestBundleName) return std::string(assetPath);

    std::string path = NormalizedPath(assetPath);
    for (const AssetGroupFolderData& group : groups) {
        // A path shorter than the group's gives a shorter start, which cannot match.
        const std::string_view start = std::string_view(path).substr(0, group.path.size());
        if (!EqualsIgnoreCase(start, group.path)) continue;
        // For a Sub group on "Shader", "Shader/Lit/a.shader" gives the folder "Shader/Lit", where
        // All would give "Shader".
        const std::string_view folder = group.type == AssetGroupType::Sub ? FolderOf(path) : start;
        // The folder's last part is repeated as the file name: "Shader/Lit" with ".ab" gives
        // "Shader/Lit/Lit.ab". Without a slash, npos + 1 wraps to 0 and the whole folder name is
        // taken.
        return fmt::format("{}/{}{}", folder, folder.substr(folder.rfind('/') + 1), extension);
    }

    if (path.ends_with(extension)) return path;
    // "Music/theme.ogg" becomes "Music/theme" here. A dot at the very start is no extension and
    // stays.
    if (const size_t dot = path.rfind('.'); dot != 0 && dot != path.npos) path.resize(dot);
    return path.append(extension);
}

}  // namespace Zentho::Asset
