/*
 * Gets one object by way of its bundle: Init obtains the bundle's loader, waits for it frame by
 * frame, then takes the object out by name. The hold on that loader is normally kept until Unload
 * or DoDispose, but goes back early on failure or when the path configuration lists the bundle.
 */
#include "assets/asset_file_loader.h"

#include "assets/path_config_manager.h"
#include "engine/content/audio_clip.h"
#include "engine/core/guard.h"

namespace Zentho::Asset {

using namespace Engine;

std::shared_ptr<AssetFileLoader> AssetFileLoader::Load(std::string_view path,
                                                       const LoaderDelgate& assetFileLoadedCallback,
                                                       LoaderMode loaderMode, std::string assetName) {
    return AutoNew<AssetFileLoader>(path, assetFileLoadedCallback, false, {loaderMode, std::move(assetName)});
}

Routine AssetFileLoader::Init(LoadArguments args) {
    Guarded([&] { mBundleLoader = AssetBundleLoader::Load(Url(), {}, args.mode); });
    while (mBundleLoader && mBundleLoader->IsPending()) co_yield NextFrame;

    // No loader and a loader without a bundle both end in the failure branch below.
    const std::shared_ptr<AssetBundle> bundle = mBundleLoader ? mBundleLoader->Bundle() : nullptr;
    if (!bundle) {
        Log::Error("[AssetFileLoader]Load BundleLoader Failed(Error) when Finished: {0}", Url());
        GiveBack(mBundleLoader);
        co_return OnFinish({});
    }

    const std::string name = args.assetName.empty() ? MainAssetName(*bundle) : args.assetName;
    Held<Object> object;
    if (args.mode == LoaderMode::Sync) {
        object = bundle->LoadAsset(name);
    } else {
        const auto request = bundle->LoadAssetAsync(name);
        co_yield request;
        object = request->asset;
    }

    if (object) TrackLoadedObject(DynamicTypeOf(*object).ShortName(), object);
    OnFinish(LoadResult(object));
    // This comes last because the object must be out of the bundle before the bundle may go.
    if (MustDisposeBundleAtOnce()) GiveBack(mBundleLoader);
}

std::string AssetFileLoader::MainAssetName(const AssetBundle& bundle) const {
    // The whole path first: files of one name can share a bundle.
    return bundle.Contains(Url()) ? Url() : ToLower(StemOf(Url()));
}

bool AssetFileLoader::MustDisposeBundleAtOnce() const {
    const auto& config = PathConfigManager::PathConfigAsset;
    // Entries match as parts of the name, so ui/atlas also covers ui/atlas_shop. Until the path
    // configuration is loaded the answer is false.
    return mBundleLoader && config &&
           std::ranges::any_of(config->ImmediatelyDisposeBundles,
                               [&](const std::string& part) { return Contains(mBundleLoader->Url(), part); });
}

void AssetFileLoader::Unload() {
    // Dropping the pointer without GiveBack means this hold is never returned, which keeps the
    // bundle loaded; the call below then gets null.
    if (Asset().As<AudioClip>()) mBundleLoader = nullptr;
    GiveBack(mBundleLoader);
}

}  // namespace Zentho::Asset
