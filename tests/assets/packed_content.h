#pragma once

#include <functional>
#include <string_view>

#include "assets/asset_manager.h"
#include "assets/image_set_manager.h"
#include "assets/object_pool_manager.h"
#include "assets/path_config_manager.h"
#include "engine/content/loading_thread.h"
#include "engine/content/picture.h"
#include "engine/render/render_types.h"
#include "foundation/singleton_initializer.h"
#include "pack/packer.h"
#include "support/test_world.h"

/// Content sources that a test writes and the real packer turns into the package of a `TestWorld`. The layout is that
/// of docs/content.md, and every file of it is optional. Link `assets_test_support`.
///
///     content.Write("Res/Hero.template", "{}");
///     content.Start();
class PackedContent {
public:
    explicit PackedContent(TestWorld& world) : mWorld(world) {}

    /// `path` is such as "Res/UI/Bag.template", "Resources/Toast.template" or "Data/Lua/Main.lua".
    void Write(std::string_view path, std::string_view text) const { mSources.Write(path, text); }
    void WritePicture(std::string_view path, int width = 2, int height = 2,
                      Engine::Color32 color = {255, 255, 255, 255}) const {
        Write(path, Engine::AsText(Engine::EncodePng(Engine::Picture(width, height, color))));
    }

    /// Fills "package" and "server" in the world's folder.
    void Pack() const { Zentho::Pack::Pack(mSources.Path(), mWorld.folder.Path()); }

    /// Packs, then starts the asset layer.
    void Start() const {
        Pack();
        if (!StartPacked()) throw Engine::Exception("The asset layer did not start");
    }

    /// Makes the asset layer's singletons and runs its start-up routines, as the boot object does.
    [[nodiscard]] bool StartPacked() const {
        using namespace Zentho::Utilities;
        Engine::RegisterRenderTypes();
        SingletonInitializer::Initialize<Zentho::Asset::AssetManager>();
        SingletonInitializer::Initialize<Zentho::Asset::ObjectPoolManager>();

        bool started = false;
        const auto routine = mWorld.Start(StartUp(&started));
        return mWorld.RunUntil([&] { return routine->isDone(); }) && started;
    }

    /// Steps frames with the loading thread always ahead, so that a load takes the same frames every time.
    void Step(int frames = 1) const {
        for (int frame = 0; frame < frames; ++frame) {
            Engine::LoadingThread::WaitUntilIdle();
            mWorld.Step();
        }
    }
    /// Enough frames for the asset, bundle and scene loads that are under way, and for their callbacks.
    void Settle() const { Step(12); }

private:
    static Engine::Routine StartUp(bool* started) {
        using namespace Zentho::Asset;
        co_yield PathConfigManager::Initialize();
        co_yield AssetManager::Initialize();
        const PathConfig& config = *PathConfigManager::PathConfigAsset;
        co_yield AssetManager::Preload(config.PreloadedAssetBundles, config.PreloadTextAssets);
        co_yield ImageSetManager::Initialize();
        *started = true;
    }

    TestWorld& mWorld;
    TempFolder mSources;
};
