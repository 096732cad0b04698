/*
 * Turns a bundle name into a loaded bundle, through a web request on the web player and from a
 * file elsewhere. Each routine yields the next one down, and the bundle comes back through a
 * pointer into the frame of the routine that waits. The loaders share one manifest, read by
 * PreLoadManifest or, on first need, by RequireManifest. It tells Init which other loaders must
 * finish before its own bundle is read, and the loader holds those until it is disposed.
 */
#include "assets/asset_bundle_loader.h"

#include "assets/path_config_manager.h"
#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/web/web_request.h"
#include "foundation/game_clock.h"

namespace Zentho::Asset {

using namespace Engine;

namespace {

using BundleHolder = std::shared_ptr<AssetBundle>*;

// The strings are taken by value because the routine can outlive the call that made it, and a view
// could dangle after the first suspension. On failure `holder` is left as it was, so callers point
// it at an empty one.
Routine FetchAssetBundle(std::string url, LoaderMode mode, BundleHolder holder) {
    const auto request = WebRequest::Get(Base::GameClock::ToUrl(url));
    if (mode == LoaderMode::Sync) request->Wait();
    co_yield request->Send();
    if (request->failed()) co_return Log::Error(request->error());

    *holder = AssetBundle::LoadFromMemory(request->data());
    if (!*holder) Log::Warning("Web Request AssetBundle failed : {0}", url);
}

bool IsOnTheWeb() {
    return Application::platform == RuntimePlatform::WebPlayer;
}

Routine LoadAssetBundleAt(std::string path, LoaderMode mode, BundleHolder holder) {
    if (IsOnTheWeb()) {
        co_yield FetchAssetBundle(path, mode, holder);
    } else if (mode == LoaderMode::Sync) {
        *holder = AssetBundle::LoadFromFile(path);
    } else {
        const auto request = AssetBundle::LoadFromFileAsync(path);
        co_yield request;
        *holder = request->assetBundle;
    }
}

Routine LoadAssetBundle(std::string name, LoaderMode mode, BundleHolder holder) {
    std::string path;
    PathConfigManager::GetFullPath(PathConfigManager::GetAssetBundlePath(name), IsOnTheWeb(), path);
    co_yield LoadAssetBundleAt(std::move(path), mode, holder);
}

/// Leaves the manifest empty when the bundle at `path` holds none.
Routine ReadManifest(std::string path, LoaderMode mode, std::shared_ptr<AssetBundleManifest>& manifest) {
    std::shared_ptr<AssetBundle> bundle;
    co_yield LoadAssetBundleAt(path, mode, &bundle);
    if (!bundle) co_return;
    manifest = AsAsset<AssetBundleManifest>(bundle->LoadAsset("AssetBundleManifest"));
    bundle->Unload(false);
}

/// Set once neither copy of the manifest could be read, so that each bundle load does not try again.
bool sManifestMissing = false;

/// An empty one when there is none to be had.
const AssetBundleManifest& RequireManifest() {
    if (!AssetBundleLoader::Manifest() && !sManifestMissing) {
        Coroutine::Start(std::make_shared<Coroutine>(AssetBundleLoader::PreLoadManifest(LoaderMode::Sync)));
    }
    return AssetBundleLoader::Manifest() ? *AssetBundleLoader::Manifest() : Immortal<AssetBundleManifest>();
}

}  // namespace

std::shared_ptr<AssetBundleLoader> AssetBundleLoader::Load(std::string_view url, const LoaderDelgate& callback,
                                                           LoaderMode loaderMode) {
    return AutoNew<AssetBundleLoader>(PathConfigManager::GetAssetBundleName(url), callback, false, {loaderMode});
}

std::string AssetBundleLoader::KeyOf(std::string_view url) {
    return PathConfigManager::GetAssetBundleName(url);
}

Routine AssetBundleLoader::PreLoadManifest(LoaderMode loadMode) {
    // Only success is checked here, so a direct call tries again even after sManifestMissing was
    // set, and clears it on success.
    if (sAssetBundleManifest) co_return;
    const std::string file = PathConfigManager::GetAssetBundlePath(PathConfigManager::AssetBundleManifestName);
    std::string path;
    const bool downloaded = PathConfigManager::GetFullPath(file, IsOnTheWeb(), path) == PathType::InDocument;
    co_yield ReadManifest(path, loadMode, sAssetBundleManifest);
    // A damaged download must not keep every later launch from starting.
    if (!sAssetBundleManifest && downloaded) {
        Log::Warning("The downloaded bundle manifest {0} cannot be read, so the package's copy is used", path);
        // This overwrites `path`, so the error below names the package's copy if both fail.
        PathConfigManager::TryGetInAppFullPath(file, IsOnTheWeb(), path);
        co_yield ReadManifest(path, loadMode, sAssetBundleManifest);
    }
    sManifestMissing = !sAssetBundleManifest;
    if (sManifestMissing) Log::Error("AssetBundleManifest Load Failed: {0}; bundles load without dependencies", path);
}

std::vector<std::string> AssetBundleLoader::GetAllDependencies(std::string_view assetPath,
                                                               std::vector<std::string> allDep) {
    allDep.push_back(PathConfigManager::GetAssetBundleName(assetPath));
    // The manifest is asked about the name just added before anything is inserted that could move
    // it. With x in allDep, and a bundle a that depends on b, the answer is x, a, b; repeated
    // names are kept.
    std::ranges::move(RequireManifest().GetAllDependencies(allDep.back()), std::back_inserter(allDep));
    return allDep;
}

Routine AssetBundleLoader::Init(LoadArguments args) {
    const std::string name = ToLower(Url());
    std::shared_ptr<AssetBundle> bundle;

    // On a cycle the loaders would wait for each other, and hold each other, for ever.
    if (!RequireManifest().DependsOnItself(name)) {
        // Direct dependencies are enough, as each loader runs this same routine: if a needs b and
        // b needs c, the loader of a waits for that of b, which waits for that of c, so they load
        // in the order c, b, a.
        for (const std::string& needed : RequireManifest().GetDirectDependencies(name)) {
            // A name that is not in its plain form could hide a cycle.
            auto loader =
                needed == GetLoadUrl(needed) ? AutoNew<AssetBundleLoader>(needed, {}, false, {args.mode}) : nullptr;
            if (loader) mDepLoaders.push_back(std::move(loader));
        }
        while (std::ranges::any_of(mDepLoaders, &AssetBundleLoader::IsPending)) co_yield NextFrame;
        // A dependency that failed is no longer pending, so the bundle is still read without it.
        co_yield LoadAssetBundle(name, args.mode, &bundle);
    }

    if (bundle) {
        TrackLoadedObject("AssetBundle", bundle);
    } else {
        Log::Warning("Load AssetBundle failed : {0}", Url());
    }
    // Also reached without a bundle, since whoever polls IsPending would otherwise wait for ever.
    OnFinish(LoadResult(bundle));
}

void AssetBundleLoader::DoDispose() {
    if (const auto bundle = Bundle()) bundle->Unload(false);
    // The list is emptied before the first hold is returned, so a repeated call finds nothing to
    // give back twice.
    for (auto& dependency : std::exchange(mDepLoaders, {})) GiveBack(dependency);
}

}  // namespace Zentho::Asset
