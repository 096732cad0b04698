#pragma once

#include <string>
#include <vector>

#include "engine/content/settings_object.h"

namespace Zentho::Asset {

/// The settings that start-up reads from the bundle "pathconfig.vq", and that an update can therefore change.
class PathConfig final : public Engine::SettingsObject {
public:
    static void Describe(Engine::TypeBuilder<PathConfig>& type);

    /// See `ParseAssetGroups`.
    std::string AssetBundleGroupFolders = "Shader&Sub,Scene/MapLightData&Sub,UI/Fonts&Sub";
    std::string SceneBundlePath = "scene/scenes";
    std::string AtlasConfigPath = "Textures/atlas_config.asset";
    /// Loaded at start-up and kept.
    std::vector<std::string> PreloadedAssetBundles;
    /// The same, and their text assets then stand in for raw data files.
    std::vector<std::string> PreloadTextAssets;
    /// A bundle whose name contains one of these is let go as soon as an asset has been loaded from it.
    std::vector<std::string> ImmediatelyDisposeBundles;
};

/// The built-in text resource "PathConfig". The lists are separated by commas.
struct PathConfigData {
    static void Describe(Engine::TypeBuilder<PathConfigData>& type);

    /// Throws for what is no JSON object. Unknown members are passed over.
    static PathConfigData Parse(std::string_view json, const std::string& source);

    std::string DataPath;
    std::string DeployPath;
    std::string KeyStorePath;
    std::string HyperFolder;
    std::string AssetBundleExt;
    std::string BundleFileExts;
    std::string BundleFolders;
    std::string NoBundleFolders;
    std::string NoBundleFilePatterns;
    std::string UpdateListFolders;
    std::string BuildScenes;
    std::string OptionalResourcesFolders;
};

}  // namespace Zentho::Asset
