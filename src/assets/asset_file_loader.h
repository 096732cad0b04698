#pragma once

#include "assets/asset_bundle_loader.h"

namespace Zentho::Asset {

/// Loads one object out of the bundle that its path belongs to, and holds that bundle until it is unloaded.
class AssetFileLoader final : public AbstractResourceLoader {
public:
    using AssetFileBridgeDelegate = std::function<void(bool isOk, Engine::Held<Engine::Object> resultObj)>;

    using AbstractResourceLoader::Load;
    /// Without an `assetName` it is the file's main asset.
    static std::shared_ptr<AssetFileLoader> Load(std::string_view path,
                                                 const LoaderDelgate& assetFileLoadedCallback = {},
                                                 LoaderMode loaderMode = LoaderMode::Async, std::string assetName = {});

    Engine::Held<Engine::Object> Asset() const { return ResultObject().AsObject(); }
    float Progress() const override { return mBundleLoader ? mBundleLoader->Progress() : 0; }
    float LoaderDisposeTime() const override { return 30; }

private:
    Engine::Routine Init(LoadArguments args) override;
    /// The bundle of a sound clip stays loaded for the rest of the run.
    void Unload() override;
    void DoDispose() override { GiveBack(mBundleLoader); }

    std::string MainAssetName(const Engine::AssetBundle& bundle) const;
    bool MustDisposeBundleAtOnce() const;

    std::shared_ptr<AssetBundleLoader> mBundleLoader;
};

}  // namespace Zentho::Asset
