#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/async_call_queue.h"
#include "assets/loader_delegate.h"
#include "assets/resource_checker.h"
#include "engine/content/asset_bundle.h"
#include "foundation/singleton.h"

namespace Zentho::Asset {

/// Something that the client cannot start without could not be loaded. A start-up routine throws it, which also ends
/// the routines that yielded that one.
class StartupFailure final : public Engine::Exception {
public:
    using Exception::Exception;
};

class AssetInitializer {
public:
    /// Makes the singletons that were declared for `Module::Asset`, once.
    static void Initialize();
};

/// The one way to assets, bundles, scenes and raw data files.
///
/// A load without `release` makes the caller a holder until the matching unload; with it, the loader only lingers.
/// A load without a callback blocks, and gives none for what is not on the device or is already loading for somebody
/// else. A callback is called once, after the updates of some frame, with none if the load failed.
class AssetManager final : public Utilities::SingletonBehaviour<AssetManager> {
public:
    using Loaded = Engine::Held<Engine::Object>;
    using Bundle = std::shared_ptr<Engine::AssetBundle>;
    using LoadableCallback = std::function<void(const std::string& assetPath, bool isLoadable)>;
    using SceneCallback = std::function<void(const std::string& path, Engine::Scene scene)>;

    /// Together they mean that no pose is given.
    static constexpr Engine::Vector3 DefaultPosition{9999, 9999, 9999};
    static constexpr Engine::Quaternion DefaultRotation{9999, 9999, 9999, 9999};

    /// When off, start-up loads neither the manifest nor the preload lists.
    static inline bool ForceBundle = true;
    /// Seconds of game time between two collections of idle loaders; never for a value below 0.
    static inline float GCIntervalTime = 10;

    /// Without one, everything counts as present.
    static void SetResourceChecker(std::shared_ptr<IResourceChecker> checker);

    /// Loads the path configuration, then the manifest. Throws `StartupFailure`.
    static Engine::Routine Initialize();
    /// Loads bundles for the rest of the run. The text assets of the second list then stand in for raw data files.
    static Engine::Routine Preload(std::vector<std::string> preloadAssetBundles = {},
                                   std::vector<std::string> preloadTextAssets = {});

    /// What `LoadData` appends when it is given no `postFix`.
    static constexpr std::string_view DefaultDataExtension = ".bytes";
    /// The raw data file "Data/" `folderName` "/" `subPath` `postFix`, which is ".bytes" when not given. Blocks.
    /// None, after a warning, when it cannot be read.
    static std::optional<Engine::Bytes> LoadData(std::string_view folderName, std::string_view subPath,
                                                 std::optional<std::string_view> postFix = std::nullopt);
    /// A byte-order mark stays.
    static std::optional<std::string> LoadDataString(std::string_view folderName, std::string_view subPath,
                                                     std::optional<std::string_view> postFix = std::nullopt);

    /// Whether the asset's own bundle is in the file list and, with `localExist`, on this device.
    static bool CheckAssetExist(const std::string& assetPath, bool localExist = false);
    /// Whether the asset's bundle and all it depends on are on this device. Unless `checkOnly`, what is missing is
    /// fetched, and `callback` waits for the outcome.
    static bool CheckAssetLoadable(const std::string& assetPath, LoadableCallback callback = {},
                                   bool checkOnly = false);

    /// A clone of a template, or any other asset itself. An empty `assetName` means the file's main asset.
    static Loaded LoadAsset(const std::string& path, bool release = false);
    static Loaded LoadAsset(const std::string& path, const std::string& assetName, bool release = false);
    /// Or a literal name would be taken for `release`.
    static Loaded LoadAsset(const std::string& path, const char* assetName, bool release = false);
    static Loaded LoadAsset(const std::string& path, Engine::Vector3 position, Engine::Quaternion rotation,
                            bool release = false);
    static Loaded LoadAsset(const std::string& path, const std::string& assetName, Engine::Vector3 position,
                            Engine::Quaternion rotation, bool release = false);
    /// With a callback, the clone goes there, and the answer is the asset itself if it was loaded already.
    /// `loaderDelgate` lets the unload cancel a load that has not finished.
    static Loaded LoadAsset(const std::string& path, const std::string& assetName, AssetCallback callBack,
                            bool release = false);
    static Loaded LoadAsset(const std::string& path, const std::string& assetName, AssetCallback callBack,
                            LoaderDelgate& loaderDelgate, bool release = false);
    static Loaded LoadAsset(const std::string& path, const std::string& assetName, AssetCallback callBack,
                            LoaderDelgate& loaderDelgate, Engine::Vector3 position, Engine::Quaternion rotation,
                            bool release = false);
    /// The asset itself, never a clone. The delegate is called as soon as there is an outcome.
    static Loaded LoadPersistentAsset(const std::string& path, const std::string& assetName = {},
                                      const LoaderDelgate& loaderDelgate = {}, bool release = false);

    static Bundle LoadAssetBundle(const std::string& path, AssetCallback callBack, bool release = false);
    static Bundle LoadAssetBundle(const std::string& path, AssetCallback callBack, LoaderDelgate& loaderDelgate,
                                  bool release = false);
    static Bundle LoadAssetBundle(const std::string& path, const LoaderDelgate& loaderDelgate = {},
                                  bool release = false);

    /// `loadSceneMode` is 0 to replace the loaded scenes, 1 to add to them, and below 0 for the bundle alone. The
    /// answer is the empty scene when there is a callback, or the scene is already loading. Nothing is downloaded.
    static Engine::Scene LoadScene(const std::string& path, SceneCallback callback = {}, int loadSceneMode = 0);

    /// Clones a scene object under its own name and answers true; anything else is its own `target`.
    static bool TryInstantiateGameObject(const Loaded& source, Loaded& target,
                                         Engine::Vector3 position = DefaultPosition,
                                         Engine::Quaternion rotation = DefaultRotation);

    /// `release` gives the caller's hold back. With `dispose` a loader that nobody holds goes at once.
    static void UnLoadAsset(std::string_view path, bool release = true, bool dispose = false,
                            const LoaderDelgate& loaderDelgate = {});
    static void UnloadAssetBundle(std::string_view path, bool release = true, bool dispose = false,
                                  const LoaderDelgate& loaderDelgate = {});
    static void UnloadScene(std::string_view path, bool release = true, bool dispose = false,
                            const LoaderDelgate& loaderDelgate = {});

    /// Disposes the idle loaders that have lingered long enough or, with `force`, all that have finished.
    static void GC(bool force = false);

private:
    void SingletonAwake() override;
    void LateUpdate() override;

    static inline bool sForceAsync = false;

    std::optional<double> mLastGCTime;
};

}  // namespace Zentho::Asset
