#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/bundle_naming.h"
#include "assets/path_config.h"
#include "engine/core/application.h"
#include "engine/core/routine.h"

namespace Zentho::Asset {

enum class PathType { Invalid, InApp, InDocument };

/// Where content lives. It has the same layout in the app package and in the persistent data folder, and a file in
/// the latter wins. No root ends in "/".
///
/// What stems from the built-in resource "PathConfig" throws while that is missing or malformed. Main thread only.
class PathConfigManager {
public:
    using Names = std::vector<std::string>;

    static inline const std::string VersionFileName = "ResVersion.info";
    static inline const std::string VersionFilePath = "VersionData/" + VersionFileName;
    static inline const std::string EmbedInfoFileName = "embed.info";
    static inline const std::string UpdateInfoFileName = "update.info";
    static inline const std::string DataFolder = "Data";
    static inline const std::string AssetBundleFolder = "AssetBundles";
    static inline const std::string AssetBundleManifestName{kManifestBundleName};
    static inline const std::string PathConfigBundleName = "pathconfig.vq";

    static std::string PlatformName() { return "Android"; }
    static std::string FileProtocol() { return "file://"; }
    static std::string SceneBundlePath() { return "scene/scenes"; }

    /// None until `AssetManager::Initialize` has loaded it.
    static inline std::shared_ptr<PathConfig> PathConfigAsset;

    static Engine::Routine Initialize();

    static const PathConfigData& Config();
    static const std::string& AssetBundleExt() { return Config().AssetBundleExt; }
    static Names BundleFileExts() { return GetArrayData(Config().BundleFileExts); }
    static Names BundleAssetPaths() { return GetArrayData(Config().BundleFolders, "Assets/"); }
    static Names NoBundleAssetPaths() { return GetArrayData(Config().NoBundleFolders, "Assets/"); }
    static Names NoBundleFilePatterns() { return GetArrayData(Config().NoBundleFilePatterns); }
    static Names UpdateListFolders() { return GetArrayData(Config().UpdateListFolders); }
    static Names BuildScenes() { return GetArrayData(Config().BuildScenes); }
    static Names OptionalResourcesFolders() { return GetArrayData(Config().OptionalResourcesFolders); }

    static std::string DataPath() { return Engine::Application::dataPath + "/" + Config().DataPath; }
    static std::string DeployPath();
    static std::string DeployDataPath() { return DeployPath() + "/" + DataFolder; }
    static std::string DeployAssetBundlePath() { return DeployPath() + "/" + AssetBundleFolder; }
    static std::string CachePath() { return Engine::Application::temporaryCachePath; }
    static std::string DocumentPath() { return Engine::Application::persistentDataPath; }
    /// The root of all downloaded content.
    static std::string DocumentCachePath() { return DocumentPath(); }
    static std::string DocumentCacheDataPath() { return DocumentCachePath() + "/" + DataFolder; }
    static std::string DocumentCacheAssetBundlePath() { return DocumentCachePath() + "/" + AssetBundleFolder; }
    static std::string EditorStreamingAssetPath() { return Engine::Application::streamingAssetsPath; }
    static std::string EditorDataPath() { return EditorStreamingAssetPath() + "/" + DataFolder; }
    static std::string EditorAssetBundlePath() { return EditorStreamingAssetPath() + "/" + AssetBundleFolder; }
    /// The root of the content in the app package.
    static std::string InAppStreamingAssetPath();
    static std::string InAppStreamingAssetPathWithProtocol();
    /// Puts `streamingAssetsPath` in the place of the engine's own in the two roots above.
    static void ReplaceStreamingAssetPath(std::string streamingAssetsPath);

    /// Read from `PathConfigAsset` on first use and never again, so ask for no bundle name before that is loaded.
    static const std::vector<AssetGroupFolderData>& AssetBundleGroupFolders();
    static std::string GetAssetBundleName(std::string_view assetPath);
    /// Relative to either root.
    static std::string GetAssetBundlePath(const std::string& assetBundleName) {
        return AssetBundleFolder + "/" + assetBundleName;
    }
    /// "Assets/Res/Effect/Skill" gives "Effect/Skill" when Res is a bundle folder.
    static std::string GetSubAssetPath(std::string_view assetPath);

    /// The downloaded copy if there is one, else the place in the package, whether or not anything is there.
    static PathType GetFullPath(std::string_view path, bool withFileProtocol, std::string& fullPath);
    static bool TryGetDocumentFullPath(std::string_view path, bool withFileProtocol, std::string& fullPath);
    static bool TryGetInAppFullPath(std::string_view path, bool withFileProtocol, std::string& fullPath);
    /// The source file that an asset path stands for; the path itself, after an error line, when there is none.
    static std::string EditorCompletePath(std::string_view path);

    /// The trimmed pieces of a comma list, empty ones included, each behind `prefix`. None for an empty list.
    static Names GetArrayData(std::string_view str, std::string_view prefix = {});
    /// With one "/" between them; `path` alone when it is absolute or `folder` is empty.
    static std::string Join(std::string_view folder, std::string_view path);
};

}  // namespace Zentho::Asset
