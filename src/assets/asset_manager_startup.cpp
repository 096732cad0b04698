// The start-up routines of `AssetManager`, and the raw data files that they index.

#include "assets/asset_bundle_loader.h"
#include "assets/asset_manager.h"
#include "assets/assets_types.h"
#include "assets/hot_bytes_loader.h"
#include "assets/path_config_manager.h"
#include "engine/content/text_asset.h"
#include "engine/core/immortal.h"
#include "engine/core/log.h"

namespace Zentho::Asset {

using namespace Engine;

namespace {

// Holds the bundle rather than the text, which LoadData takes out anew on each call.
struct PreloadedText {
    std::string assetName;
    std::shared_ptr<AssetBundle> bundle;
};

/// By the lower-case path of the data file that each stands in for.
using TextAssetIndex = TextMap<PreloadedText>;

/// Stays loaded for the rest of the run, like the preloaded bundles.
struct PathConfigBundle {
    std::shared_ptr<AssetBundle> bundle;
};

void IndexTextAssets(const std::shared_ptr<AssetBundle>& bundle) {
    std::vector<std::string> prefixes = PathConfigManager::BundleAssetPaths();
    // Comes last because the first match wins, so a configured folder takes precedence over the
    // general one. With assets/res/ configured, assets/res/cfg/items.bytes is filed as
    // cfg/items.bytes, which is what LoadData looks up for Cfg and Items. The slash added below
    // keeps assets2/ from matching.
    prefixes.emplace_back("Assets");
    for (std::string& prefix : prefixes) prefix = ToLower(prefix) + "/";

    for (const std::string& name : bundle->GetAllAssetNames()) {
        const auto prefix = std::ranges::find_if(prefixes, [&](const auto& each) { return name.starts_with(each); });
        if (prefix == prefixes.end()) continue;
        // try_emplace keeps an existing entry, so of two bundles with the same data path the one
        // indexed first is used.
        Immortal<TextAssetIndex>().try_emplace(ReplaceAll(name, *prefix, ""), PreloadedText{name, bundle});
    }
}

/// Ends when each has been loaded or has failed.
Routine LoadAndKeep(std::vector<std::string> paths, void (*onLoaded)(const std::shared_ptr<AssetBundle>&)) {
    // Shared, because every copy of the delegate must raise the same counter, and a copy may
    // outlive this routine's frame.
    const auto finished = std::make_shared<size_t>();
    const LoaderDelgate count = [finished, onLoaded](bool, const LoadResult& result) {
        // Failures count as well, or the loop below would never end. An empty list ends at once.
        ++*finished;
        if (const auto bundle = AsAsset<AssetBundle>(result.AsObject()); bundle && onLoaded) onLoaded(bundle);
    };
    // No release is asked for, so the hold taken here is never returned and the bundle stays
    // loaded.
    for (const std::string& path : paths) AssetManager::LoadAssetBundle(path, count);
    while (*finished < paths.size()) co_yield NextFrame;
}

std::shared_ptr<const Bytes> TakeBytes(HotBytesLoader& loader) {
    // The bytes are shared out before the loader is disposed, so they outlive it; they are null if
    // the load failed.
    std::shared_ptr<const Bytes> bytes = loader.Bytes();
    loader.DisposeImmediately(true);
    return bytes;
}

Routine LoadPathConfigAsset() {
    if (PathConfigManager::PathConfigAsset) co_return;
    const auto loader = HotBytesLoader::Load(
        PathConfigManager::GetAssetBundlePath(PathConfigManager::PathConfigBundleName), LoaderMode::Async);
    if (loader->IsPending()) co_yield loader->AsyncLoadOperation();

    const auto bytes = TakeBytes(*loader);
    // Separates a file that could not be read from one that was read but yields no path
    // configuration, which the second exception reports.
    if (!bytes) throw StartupFailure("PathConfig Load Failed");
    auto& bundle = Immortal<PathConfigBundle>().bundle;
    bundle = AssetBundle::LoadFromMemory(*bytes);
    if (bundle) PathConfigManager::PathConfigAsset = AsAsset<PathConfig>(bundle->LoadAsset("pathconfig"));
    if (!PathConfigManager::PathConfigAsset) throw StartupFailure("PathConfig Asset Load Failed");
    Log::Info("PathConfig Load Finish");
}

}  // namespace

Routine AssetManager::Initialize() {
    RegisterAssetsTypes();
    sForceAsync = Application::platform == RuntimePlatform::WebPlayer;
    // The configuration comes first because the manifest's location is worked out by
    // PathConfigManager. Its failure throws and ends start-up here, whereas a missing manifest is
    // only logged.
    co_yield LoadPathConfigAsset();
    if (ForceBundle) co_yield AssetBundleLoader::PreLoadManifest();
    Log::Info("AssetManager Initialize Finish");
}

Routine AssetManager::Preload(std::vector<std::string> preloadAssetBundles,
                              std::vector<std::string> preloadTextAssets) {
    if (ForceBundle) {
        co_yield LoadAndKeep(std::move(preloadAssetBundles), nullptr);
        // Starts after the whole first list has finished, and indexes each bundle as it arrives.
        co_yield LoadAndKeep(std::move(preloadTextAssets), IndexTextAssets);
    }
    Log::Info("AssetManager Preload Finish");
}

std::optional<Bytes> AssetManager::LoadData(std::string_view folderName, std::string_view subPath,
                                            std::optional<std::string_view> postFix) {
    // Backslashes are replaced because the index keys use forward slashes.
    const std::string path = ReplaceAll(PathConfigManager::Join(folderName, subPath), "\\", "/");
    const std::string extension(postFix.value_or(DefaultDataExtension));

    const auto& index = Immortal<TextAssetIndex>();
    if (const auto found = index.find(ToLower(path) + extension); found != index.end()) {
        const Held<TextAsset> text = found->second.bundle->LoadAsset<TextAsset>(found->second.assetName);
        // An indexed text is final: if it cannot be loaded the answer is none, and the raw file is
        // not tried.
        return text ? std::optional(text->bytes()) : std::nullopt;
    }
    // On the web player only preloaded texts can answer, as the blocking read below is not
    // attempted there.
    if (Application::platform == RuntimePlatform::WebPlayer) return std::nullopt;

    // The file path keeps its letter case, unlike the key used for the index.
    const std::string file = PathConfigManager::DataFolder + "/" + path + extension;
    const auto bytes = TakeBytes(*HotBytesLoader::Load(file, LoaderMode::Sync));
    return bytes ? std::optional(*bytes) : std::nullopt;
}

std::optional<std::string> AssetManager::LoadDataString(std::string_view folderName, std::string_view subPath,
                                                        std::optional<std::string_view> postFix) {
    const std::optional<Bytes> bytes = LoadData(folderName, subPath, postFix);
    // An empty file gives an empty string, and only a failed read gives none.
    return bytes ? std::optional<std::string>(AsText(*bytes)) : std::nullopt;
}

}  // namespace Zentho::Asset
