/*
 * Hands the path to an AssetFileLoader, waits only if that is still pending, and finishes with its
 * asset. The relay narrows the result to an AudioClip for the callback and passes isOk on
 * unchanged.
 */
#include "assets/audio_loader.h"

namespace Zentho::Asset {

using namespace Engine;

std::shared_ptr<AudioLoader> AudioLoader::Load(std::string_view url, Callback callback, LoaderMode loaderMode) {
    const auto relay = [callback = std::move(callback)](bool isOk, const LoadResult& result) {
        if (callback) callback(isOk, AsAsset<AudioClip>(result.AsObject()));
    };
    return AutoNew<AudioLoader>(url, relay, false, {loaderMode});
}

Routine AudioLoader::Init(LoadArguments args) {
    mAssetFileBridge = AssetFileLoader::Load(Url(), {}, args.mode);
    if (mAssetFileBridge->IsPending()) co_yield mAssetFileBridge->AsyncLoadOperation();
    OnFinish(LoadResult(mAssetFileBridge->Asset()));
}

}  // namespace Zentho::Asset
