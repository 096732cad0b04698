#pragma once

#include <functional>
#include <memory>

#include "engine/content/font.h"
#include "engine/render/video_player.h"

namespace Zentho {

/// The boot object: it brings the client from an empty first scene to a running Lua host, and lasts to the end of the
/// process. Each frame it steps the framework's routines and drains the main thread's queue.
class Initializer final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type);

    static constexpr bool IsDebug = false;

    /// Made from the built-in resource "Initializer" on first use; none when the package lacks that.
    static Engine::Ref<Initializer> Instance();

    /// For immediate-mode GUI.
    std::shared_ptr<Engine::Font> guiFont;

    /// The first call makes the singletons and asks the platform SDK to initialise; its `onInit` runs once that has
    /// answered and the locale and the clock are set. A later call runs its `onInit` at once. Every call sets the asset
    /// layer's force-bundle flags.
    void Initialize(std::function<void()> onInit, bool forceBundle);

    /// Starts the asset layer and then the Lua host. Only the first run does anything, also if it fails; its failure
    /// ends the routine that yielded it.
    Engine::Routine StartGame();

    /// Plays the looping splash video on the child "cg_camera". Throws when there is no such child.
    void StartVideo();
    /// Unloads the video, until the next `StartVideo`.
    static void ReleaseVideo();

private:
    static void OnSDKInit(const std::string& jsonData);
    static void OnSDKStart(const std::string& jsonData);
    static Engine::Routine RunGameStart(Engine::Ref<Initializer> self);

    void Start() override { StartVideo(); }
    void Update() override;

    static inline Engine::Ref<Initializer> sInstance;
    static inline Engine::Ref<Engine::VideoPlayer> sVideoPlayer;

    std::function<void()> mOnInit;
    bool mInited = false;
    bool mGameStarted = false;
};

/// Sets the flags of the asset facade and of the image sets, which go together.
void SetForceBundleFlags(bool forceBundle);

}  // namespace Zentho
