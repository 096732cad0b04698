#pragma once

#include "assets/asset_file_loader.h"
#include "engine/content/audio_clip.h"

namespace Zentho::Asset {

/// Loads a sound clip through the asset loader of its path.
class AudioLoader final : public AbstractResourceLoader {
public:
    /// The clip is none when the asset is something else.
    using Callback = std::function<void(bool isOk, std::shared_ptr<Engine::AudioClip> clip)>;

    using AbstractResourceLoader::Load;
    static std::shared_ptr<AudioLoader> Load(std::string_view url, Callback callback = {},
                                             LoaderMode loaderMode = LoaderMode::Async);

    float Progress() const override { return mAssetFileBridge ? mAssetFileBridge->Progress() : 0; }

private:
    Engine::Routine Init(LoadArguments args) override;
    void DoDispose() override { GiveBack(mAssetFileBridge); }

    std::shared_ptr<AssetFileLoader> mAssetFileBridge;
};

}  // namespace Zentho::Asset
