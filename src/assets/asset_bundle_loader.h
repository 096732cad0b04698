#pragma once

#include <vector>

#include "assets/abstract_resource_loader.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/asset_bundle_manifest.h"

namespace Zentho::Asset {

/// Loads a bundle after those it depends on, and holds them. Disposing it leaves the loaded assets to their holders.
/// A bundle that depends on itself fails; without a manifest, no bundle has dependencies.
class AssetBundleLoader final : public AbstractResourceLoader {
public:
    using AbstractResourceLoader::Load;
    /// `url` is a bundle's name, or the path of an asset in it.
    static std::shared_ptr<AssetBundleLoader> Load(std::string_view url, const LoaderDelgate& callback = {},
                                                   LoaderMode loaderMode = LoaderMode::Async);
    static std::string KeyOf(std::string_view url);

    /// Loads the manifest unless that has been done. A failure leaves it none.
    static Engine::Routine PreLoadManifest(LoaderMode loadMode = LoaderMode::Async);
    static const std::shared_ptr<Engine::AssetBundleManifest>& Manifest() { return sAssetBundleManifest; }
    /// Appends the name of the asset's bundle, then those of all that it depends on.
    static std::vector<std::string> GetAllDependencies(std::string_view assetPath,
                                                       std::vector<std::string> allDep = {});

    std::shared_ptr<Engine::AssetBundle> Bundle() const {
        return Engine::AsAsset<Engine::AssetBundle>(ResultObject().AsObject());
    }
    const std::vector<std::shared_ptr<AssetBundleLoader>>& DepLoaders() const { return mDepLoaders; }
    float LoaderDisposeTime() const override { return 10; }

private:
    Engine::Routine Init(LoadArguments args) override;
    void DoDispose() override;

    static inline std::shared_ptr<Engine::AssetBundleManifest> sAssetBundleManifest;

    std::vector<std::shared_ptr<AssetBundleLoader>> mDepLoaders;
};

}  // namespace Zentho::Asset
