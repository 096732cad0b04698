#include "pack/bundling.h"

#include <nlohmann/json.hpp>

#include "assets/atlas_config.h"
#include "assets/path_config_manager.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Zentho::Pack {

using namespace Engine;
using Asset::PathConfigManager;

namespace {

/// An asset that start-up cannot do without.
struct RequiredAsset {
    std::string_view path;
    std::string_view type;

    bool IsAt(std::string_view other) const {
        return EqualsIgnoreCase(WithoutExtension(other), WithoutExtension(path));
    }

    /// Adds one with its defaults if the sources have none.
    void Provide(std::vector<SourceFile>& files) const {
        if (std::ranges::any_of(files, [&](const SourceFile& file) { return IsAt(file.path); })) return;
        files.push_back(SourceFile::Generated("Generated", std::string(path), WriteJson({{"$type", type}})));
    }

    PackedAsset& In(std::vector<PackedAsset>& assets) const {
        const auto found = std::ranges::find_if(assets, [&](const PackedAsset& each) { return IsAt(each.entry.path); });
        if (found->entry.type != type) Fail(found->origin, Format("it must be a {0}", type));
        return *found;
    }
};

constexpr RequiredAsset kPathConfig{"pathconfig.asset", "Zentho.Asset.PathConfig"};
constexpr RequiredAsset kAtlasConfig{Asset::AtlasConfig::kPath, "Zentho.Asset.AtlasConfig"};

template <class T>
T MemberOf(const PackedAsset& asset, const char* member, const T& fallback = {}) {
    try {
        return asset.entry.document->value(member, fallback);
    } catch (const Json::exception&) {
        Fail(asset.origin, Format("{0} is of the wrong type", member));
    }
}

void NameBundles(std::vector<PackedAsset>& assets, std::string_view extension) {
    PackedAsset& pathConfig = kPathConfig.In(assets);
    const auto list = MemberOf(pathConfig, "AssetBundleGroupFolders", Asset::PathConfig().AssetBundleGroupFolders);
    std::vector<Asset::AssetGroupFolderData> groups;
    try {
        Asset::ParseAssetGroups(list, groups);
    } catch (const std::exception& failure) {
        Fail(pathConfig.origin, failure.what());
    }

    for (PackedAsset& asset : assets) {
        asset.bundle = Asset::BundleNameOf(asset.entry.path, groups, extension);
        if (!IsContainedPath(asset.bundle) || asset.bundle == Asset::kManifestBundleName) {
            Fail(asset.origin, Format("{0} is no usable name for its bundle", asset.bundle));
        }
    }
    pathConfig.bundle = PathConfigManager::PathConfigBundleName;
}

void FillAtlasConfig(std::vector<PackedAsset>& assets) {
    PackedAsset& config = kAtlasConfig.In(assets);
    const auto atlases = MemberOf<std::vector<std::string>>(config, "AtlasPaths");
    const auto loose = MemberOf<std::vector<std::string>>(config, "SpritePaths");

    Json document = *config.entry.document;
    TextMap<std::string> origins;
    for (const auto& [entry, origin, bundle] : assets) {
        const auto holdsIt = [path = ToLower(entry.path)](const std::string& folder) {
            return IsAtOrBelow(path, ToLower(folder));
        };
        const bool isInAtlas = std::ranges::any_of(atlases, holdsIt);
        if (entry.type != kSpriteType || (!isInAtlas && std::ranges::none_of(loose, holdsIt))) continue;
        if (const auto [first, isNew] = origins.emplace(entry.name, origin); !isNew) {
            Fail(origin, Format("{0} has a sprite named {1} too", first->second, entry.name));
        }
        const std::string address = AssetAddress{false, entry.path, entry.name}.ToString();
        document["_keys"].push_back(entry.name);
        document["_values"].push_back(isInAtlas ? Json{{"atlasPath", bundle}} : Json{{"rawSprite", address}});
    }
    config.entry.document = std::make_shared<const Json>(std::move(document));
}

ContentFile PackBundle(const std::string& name, const std::vector<const PackedAsset*>& assets) {
    ContentFile file{PathConfigManager::GetAssetBundlePath(name)};
    BundleArchive archive{name};
    for (const PackedAsset* asset : assets) {
        if ((asset->entry.type == kSceneEntry) != (assets.front()->entry.type == kSceneEntry)) {
            Fail(asset->origin, Format("it shares a bundle with {0}, and only one is a scene", assets.front()->origin));
        }
        archive.entries.push_back(asset->entry);
        file.origins.push_back(asset->origin);
    }
    file.bytes = archive.Write();
    return file;
}

ContentFile PackManifest(const Graph& dependencies) {
    PackedAsset manifest{{"Assets", "AssetBundleManifest", "AssetBundleManifest", "Engine.AssetBundleManifest"}};
    manifest.entry.document = std::make_shared<const Json>(Json{{"dependencies", dependencies}});
    return PackBundle(PathConfigManager::AssetBundleManifestName, {&manifest});
}

}  // namespace

std::vector<PackedAsset> ImportBundled(const std::filesystem::path& sources, const Asset::PathConfigData& config) {
    std::vector<SourceFile> files;
    for (const std::string& folder : PathConfigManager::GetArrayData(config.BundleFolders)) {
        if (!folder.empty()) std::ranges::move(ReadSources(sources, folder), std::back_inserter(files));
    }
    kPathConfig.Provide(files);
    kAtlasConfig.Provide(files);

    std::vector<PackedAsset> assets = Import(std::move(files), Scheme::Bundled);
    NameBundles(assets, config.AssetBundleExt);
    FillAtlasConfig(assets);
    return assets;
}

std::vector<ContentFile> PackBundles(const std::vector<PackedAsset>& assets, const Graph& dependencies) {
    std::map<std::string, std::vector<const PackedAsset*>> bundles;
    for (const PackedAsset& asset : assets) bundles[asset.bundle].push_back(&asset);

    std::vector<ContentFile> files;
    Graph complete = dependencies;
    for (const auto& [name, members] : bundles) {
        files.push_back(PackBundle(name, members));
        complete.try_emplace(name);
    }
    files.push_back(PackManifest(complete));
    return files;
}

}  // namespace Zentho::Pack
