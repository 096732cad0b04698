/*
 * Registers the stored fields of the two path settings types and reads the built-in one from JSON.
 * The type builder receives each field under a name, and the JSON reader fills a PathConfigData
 * through that description.
 */
#include "assets/path_config.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/json_mapping.h"

namespace Zentho::Asset {

using namespace Engine;

// The strings tie stored data to the members, so a renamed field no longer matches data saved
// under the old name. All of these are hidden as well as stored.
void PathConfig::Describe(TypeBuilder<PathConfig>& type) {
    type.Field("AssetBundleGroupFolders", &PathConfig::AssetBundleGroupFolders, Stored | Hidden)
        .Field("SceneBundlePath", &PathConfig::SceneBundlePath, Stored | Hidden)
        .Field("AtlasConfigPath", &PathConfig::AtlasConfigPath, Stored | Hidden)
        .Field("PreloadedAssetBundles", &PathConfig::PreloadedAssetBundles, Stored | Hidden)
        .Field("PreloadTextAssets", &PathConfig::PreloadTextAssets, Stored | Hidden)
        .Field("ImmediatelyDisposeBundles", &PathConfig::ImmediatelyDisposeBundles, Stored | Hidden);
}

// A JSON member has to be listed here to reach its field; one that is not counts as unknown.
void PathConfigData::Describe(TypeBuilder<PathConfigData>& type) {
    type.Field("DataPath", &PathConfigData::DataPath, Stored)
        .Field("DeployPath", &PathConfigData::DeployPath, Stored)
        .Field("KeyStorePath", &PathConfigData::KeyStorePath, Stored)
        .Field("HyperFolder", &PathConfigData::HyperFolder, Stored)
        .Field("AssetBundleExt", &PathConfigData::AssetBundleExt, Stored)
        .Field("BundleFileExts", &PathConfigData::BundleFileExts, Stored)
        .Field("BundleFolders", &PathConfigData::BundleFolders, Stored)
        .Field("NoBundleFolders", &PathConfigData::NoBundleFolders, Stored)
        .Field("NoBundleFilePatterns", &PathConfigData::NoBundleFilePatterns, Stored)
        .Field("UpdateListFolders", &PathConfigData::UpdateListFolders, Stored)
        .Field("BuildScenes", &PathConfigData::BuildScenes, Stored)
        .Field("OptionalResourcesFolders", &PathConfigData::OptionalResourcesFolders, Stored);
}

PathConfigData PathConfigData::Parse(std::string_view json, const std::string& source) {
    JsonReader reader(source);
    // Has to be set before Read, so that a file with additional members still loads. The source
    // name goes to both parser and reader.
    reader.ignoreUnknownMembers = true;
    return reader.Read<PathConfigData>(ParseJson(json, source));
}

}  // namespace Zentho::Asset
