#pragma once

#include "assets/asset_bundle_loader.h"

namespace Zentho::Asset {

/// Loads the scene that is named like the file: a built-in one, or the one in the path's bundle, which it then holds.
/// Disposing the loader leaves the scene loaded.
class SceneLoader final : public AbstractResourceLoader {
public:
    /// The scene is the empty one after a failure, and when only the bundle was wanted.
    using Callback = std::function<void(bool isOk, Engine::Scene scene)>;

    using AbstractResourceLoader::Load;
    /// `loadSceneMode` is 0 to replace the loaded scenes, 1 to add to them, and below 0 for the bundle alone.
    static std::shared_ptr<SceneLoader> Load(std::string_view url, Callback callback = {},
                                             LoaderMode loaderMode = LoaderMode::Async, int loadSceneMode = 0);

    std::string SceneName() const { return std::string(Engine::StemOf(Url())); }
    float LoaderDisposeTime() const override { return 5; }

private:
    Engine::Routine Init(LoadArguments args) override;
    void DoDispose() override { GiveBack(mBundleLoader); }

    std::shared_ptr<AssetBundleLoader> mBundleLoader;
};

}  // namespace Zentho::Asset
