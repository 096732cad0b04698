/*
 * Works out where content lives and turns asset paths into file paths and bundle names. The
 * built-in configuration and the bundle groups are read on first use and kept in one shared Paths
 * object, along with a replacement for the streaming folder. Lookups join a relative path to the
 * persistent folder first and fall back to the package root. The editor lookup searches the bundle
 * folders instead.
 */
#include "assets/path_config_manager.h"

#include "engine/content/bundle_archive.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "foundation/file_system.h"

namespace Zentho::Asset {

using namespace Engine;
using IO::FileSystem;

namespace {

// An empty optional means not read yet, or for the last one not replaced. An empty list or string
// counts as a value.
struct Paths {
    std::optional<PathConfigData> config;
    std::optional<std::vector<AssetGroupFolderData>> groups;
    std::optional<std::string> streamingAssetsPath;
};

std::string StreamingAssetsPath() {
    return Immortal<Paths>().streamingAssetsPath.value_or(Application::streamingAssetsPath);
}

/// Percent-encodes what no address may hold; the characters that structure one stay.
std::string EscapeAddress(std::string_view address) {
    std::string escaped;
    for (const char character : address) {
        // Bytes of 0x80 and above may be negative as char, which would spoil both the range test
        // and the hex digits.
        const auto code = static_cast<unsigned char>(character);
        // A space becomes %20, while "/" and ":" stay. The percent sign is encoded too, so an
        // address that is already escaped must not be passed: its %20 would become %2520.
        const bool isAllowed = code > ' ' && code < 0x7F && !Contains("\"%<>\\^`{|}", {&character, 1});
        escaped += isAllowed ? std::string(1, character) : fmt::format("%{:02X}", code);
    }
    return escaped;
}

}  // namespace

// Loads nothing; PathConfigAsset is filled elsewhere.
Routine PathConfigManager::Initialize() {
    if (!PathConfigAsset) Log::Info("PathConfigManager Initialize Finish");
    co_return;
}

const PathConfigData& PathConfigManager::Config() {
    auto& config = Immortal<Paths>().config;
    if (!config) {
        const Held<TextAsset> text = Resources::Load<TextAsset>("PathConfig");
        if (!text) throw Exception("The package lacks the built-in resource PathConfig");
        // Assigned only once parsing has succeeded, so after an exception the next call tries
        // again.
        config = PathConfigData::Parse(FileSystem::UTF8GetString(text->bytes(), true), "PathConfig");
    }
    return *config;
}

std::string PathConfigManager::DeployPath() {
    return Application::dataPath + "/" + Config().DeployPath + "/" + PlatformName();
}

std::string PathConfigManager::InAppStreamingAssetPath() {
    // With a dataPath of "/data/base.apk" this gives "/data/base.apk!assets". A replaced streaming
    // path plays no part in this branch.
    if (Application::platform == RuntimePlatform::Android) return Format("{0}!assets", Application::dataPath);
    return StreamingAssetsPath();
}

std::string PathConfigManager::InAppStreamingAssetPathWithProtocol() {
    switch (Application::platform) {
        case RuntimePlatform::Android: return "jar:" + FileProtocol() + InAppStreamingAssetPath();
        case RuntimePlatform::IPhonePlayer: return EscapeAddress(FileProtocol() + InAppStreamingAssetPath());
        default: return FileProtocol() + InAppStreamingAssetPath();
    }
}

void PathConfigManager::ReplaceStreamingAssetPath(std::string streamingAssetsPath) {
    // The roots are built anew on each call, so this takes effect at once, but not for paths
    // handed out earlier.
    Immortal<Paths>().streamingAssetsPath = std::move(streamingAssetsPath);
}

const std::vector<AssetGroupFolderData>& PathConfigManager::AssetBundleGroupFolders() {
    auto& groups = Immortal<Paths>().groups;
    if (!groups) {
        // Filled before the asset is looked at, so an empty list counts as read.
        groups.emplace();
        if (PathConfigAsset) ParseAssetGroups(PathConfigAsset->AssetBundleGroupFolders, *groups);
    }
    return *groups;
}

std::string PathConfigManager::GetAssetBundleName(std::string_view assetPath) {
    // The manifest bundle goes by its own name, without the group rules or the configured
    // extension.
    if (assetPath == AssetBundleManifestName) return AssetBundleManifestName;
    return BundleNameOf(assetPath, AssetBundleGroupFolders(), AssetBundleExt());
}

std::string PathConfigManager::GetSubAssetPath(std::string_view assetPath) {
    std::string path = ReplaceAll(assetPath, "\\", "/");
    for (const std::string& folder : BundleAssetPaths()) {
        // The slash in the test keeps the folder "Assets/Res" from matching "Assets/Resources/a".
        // The first folder in list order that matches decides; without a match the path comes back
        // with its slashes turned.
        if (path.starts_with(folder + "/")) return ReplaceAll(path, folder + "/", "");
    }
    return path;
}

PathType PathConfigManager::GetFullPath(std::string_view path, bool withFileProtocol, std::string& fullPath) {
    // A failed try has already written to fullPath; the next call overwrites it.
    if (TryGetDocumentFullPath(path, withFileProtocol, fullPath)) return PathType::InDocument;
    TryGetInAppFullPath(path, withFileProtocol, fullPath);
    return PathType::InApp;
}

bool PathConfigManager::TryGetDocumentFullPath(std::string_view path, bool withFileProtocol, std::string& fullPath) {
    const std::string file = Join(DocumentCachePath(), path);
    fullPath = withFileProtocol ? FileProtocol() + file : file;
    // Tests the plain path, since the form with the protocol is an address and no file name.
    return FileSystem::Exists(file);
}

bool PathConfigManager::TryGetInAppFullPath(std::string_view path, bool withFileProtocol, std::string& fullPath) {
    fullPath = Join(withFileProtocol ? InAppStreamingAssetPathWithProtocol() : InAppStreamingAssetPath(), path);
    return true;
}

std::string PathConfigManager::EditorCompletePath(std::string_view path) {
    const std::string slashed = ReplaceAll(path, "\\", "/");
    // A view into slashed, which therefore has to outlive it.
    const std::string_view bare = WithoutExtension(slashed);
    const std::string extension = slashed.substr(bare.size());
    // The bundle extension says nothing about the source file, so a path that ends in it is
    // searched like one without any extension.
    const bool isComplete = !extension.empty() && extension != AssetBundleExt();

    for (const std::string& folder : BundleAssetPaths()) {
        // With the folder Res and the extensions ".png,.prefab", "UI/Main" tries
        // Assets/Res/UI/Main.png and then Main.prefab, whereas "UI/Main.prefab" tries that ending
        // alone. All endings are tried in one folder before the next folder.
        for (const std::string& ending : isComplete ? Names{extension} : BundleFileExts()) {
            if (std::string file = Join(folder, bare) + ending; FileSystem::Exists(file)) return file;
        }
    }
    Log::Error("can not find editor path : {0}", path);
    return std::string(path);
}

PathConfigManager::Names PathConfigManager::GetArrayData(std::string_view str, std::string_view prefix) {
    Names pieces;
    if (str.empty()) return pieces;
    // "Res, ,UI" behind "Assets/" gives "Assets/Res", "Assets/" and "Assets/UI".
    for (const std::string_view piece : Split(str, ',')) pieces.push_back(std::string(prefix).append(Trim(piece)));
    return pieces;
}

std::string PathConfigManager::Join(std::string_view folder, std::string_view path) {
    // A path such as "/x" replaces the folder altogether, so content paths have to come without a
    // leading slash to stay under their root.
    if (folder.empty() || path.starts_with('/')) return std::string(path);
    return std::string(folder).append(folder.ends_with('/') ? "" : "/").append(path);
}

}  // namespace Zentho::Asset
