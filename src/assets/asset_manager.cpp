/*
 * Answers requests for assets, bundles and scenes by finding or making the shared loader for a
 * path and deciding whether to block or to wait. Asset and bundle requests meet in Request, which
 * asks the resource checker before it starts a loader. Outcomes for an AssetCallback go into a
 * queue that LateUpdate empties, while a plain LoaderDelgate is handed straight to the loader.
 * LateUpdate also collects idle loaders at intervals, and the unload functions return the holds
 * that the loads took.
 */
#include "assets/asset_manager.h"

#include <unordered_set>

#include "assets/asset_file_loader.h"
#include "assets/assets_types.h"
#include "assets/image_set_manager.h"
#include "assets/path_config_manager.h"
#include "assets/scene_loader.h"
#include "engine/core/immortal.h"
#include "engine/core/time.h"
#include "engine/scene/instantiate.h"
#include "foundation/singleton_initializer.h"

namespace Zentho::Asset {

using namespace Engine;

namespace {

// State behind the static functions, kept outside AssetManager so that they need no instance.
// Paths enter loadablePaths after a successful check and are not taken out again.
struct Facade {
    AsyncCallQueue asyncCallQueue;
    std::shared_ptr<IResourceChecker> checker;
    /// In lower case.
    std::unordered_set<std::string> loadablePaths;
};

bool IsKnownLoadable(std::string_view assetPath) {
    return Immortal<Facade>().loadablePaths.contains(ToLower(assetPath));
}

// An empty callback gives an empty delegate, which callers rely on to choose the blocking path.
// Otherwise the delegate copies all it needs, because it may run long after the caller has
// returned. It ignores the success flag: a failed load queues a null object, so the callback still
// gets its answer.
LoaderDelgate QueueWhenLoaded(const std::string& path, AssetCallback callback, Vector3 position, Quaternion rotation) {
    if (!callback) return {};
    return [=, callback = std::move(callback)](bool, const LoadResult& result) {
        Immortal<Facade>().asyncCallQueue.AddAsynCall(path, result.AsObject(), callback, position, rotation);
    };
}

/// Holds the shared loader of `url`, and starts it once its files are on the device.
template <class Loader>
Held<Object> Request(const std::string& url, const std::string& assetName, const LoaderDelgate& callback,
                     bool release) {
    // With true the loader is not started yet, which leaves time for the check of its files.
    const auto loader = AbstractResourceLoader::AutoNew<Loader>(url, callback, true);
    if (!loader) {
        callback(false, {});
        return nullptr;
    }

    if (callback && !loader->IsCompleted()) {
        // The check may answer within this call or in a later frame. The lambda owns a pointer to
        // the loader, so the loader is still there when the answer comes.
        AssetManager::CheckAssetLoadable(url, [=](const std::string&, bool isLoadable) {
            isLoadable ? loader->Load(LoadArguments{LoaderMode::Async, assetName}) : loader->Refuse(callback);
            // The hold is returned only after the load was started or refused, so the loader stays
            // held during the check.
            if (release) loader->Release();
        });
        return nullptr;
    }

    // This is the path without a callback, or with a loader that has completed. Missing files make
    // this call answer null, but the check also has them fetched, so a later call can succeed.
    const bool isLoadable = AssetManager::CheckAssetLoadable(url);
    // A loader that somebody else has started is not started again; while it is still busy it has
    // no result, and the caller gets null.
    if (isLoadable && !loader->IsInited()) loader->Load(LoadArguments{LoaderMode::Sync, assetName});
    if (release) loader->Release();
    return isLoadable ? loader->ResultObject().AsObject() : nullptr;
}

template <class Loader>
void Unload(std::string_view path, bool release, bool dispose, const LoaderDelgate& loaderDelgate) {
    const auto loader = AbstractResourceLoader::GetLoader<Loader>(path);
    // The release must come first, since disposal only takes a loader that nobody holds, and the
    // caller may be the last holder.
    if (loader && release) loader->Release(loaderDelgate);
    if (loader && dispose) loader->DisposeImmediately();
}

}  // namespace

void AssetInitializer::Initialize() {
    static bool initialized = false;
    // exchange sets the flag before the work begins, so a nested call does nothing and a call that
    // threw is not repeated.
    if (!std::exchange(initialized, true)) Utilities::SingletonInitializer::Initialize(Utilities::Module::Asset);
}

void AssetManager::SingletonAwake() {
    // Initialize registers the types too, so they are known whichever of the two runs first.
    RegisterAssetsTypes();
    gameObject()->AddComponent<ImageSetManager>();
}

void AssetManager::LateUpdate() {
    Immortal<Facade>().asyncCallQueue.CheckAsynCall();

    const double now = Time::timeAsDouble();
    // Without an earlier collection the first frame runs one. With an interval of 10 and a last
    // run at 20, nothing happens at 25 and the next run is due at 30; the tolerance keeps a
    // rounding error from delaying it by a frame. An interval of 0 collects in every frame.
    if (GCIntervalTime < 0 || (mLastGCTime && now - *mLastGCTime + kTimeTolerance < GCIntervalTime)) return;
    GC();
    mLastGCTime = now;
}

void AssetManager::GC(bool force) {
    AbstractResourceLoader::DoGarbageCollect(force);
}

void AssetManager::SetResourceChecker(std::shared_ptr<IResourceChecker> checker) {
    Immortal<Facade>().checker = std::move(checker);
}

bool AssetManager::CheckAssetExist(const std::string& assetPath, bool localExist) {
    const auto checker = Immortal<Facade>().checker;
    if (!checker || IsKnownLoadable(assetPath)) return true;
    return checker->CheckResourceExist(
        PathConfigManager::GetAssetBundlePath(PathConfigManager::GetAssetBundleName(assetPath)), localExist);
}

bool AssetManager::CheckAssetLoadable(const std::string& assetPath, LoadableCallback callback, bool checkOnly) {
    const auto checker = Immortal<Facade>().checker;
    // In these cases nothing has to be looked up, and the callback runs before this function
    // returns.
    if (!checker || !checker->HasFileList() || IsKnownLoadable(assetPath)) {
        if (callback) callback(assetPath, true);
        return true;
    }

    // This can block, as the manifest is read here if that has not been done. The names are then
    // turned into bundle paths in place, the form that the checker is given.
    std::vector<std::string> files = AssetBundleLoader::GetAllDependencies(assetPath);
    std::ranges::transform(files, files.begin(), PathConfigManager::GetAssetBundlePath);
    const auto onChecked = [assetPath, callback = std::move(callback)](bool isLoadable) {
        // Only success is remembered; after a failure the next call asks the checker again.
        if (isLoadable) Immortal<Facade>().loadablePaths.insert(ToLower(assetPath));
        if (callback) callback(assetPath, isLoadable);
    };
    return checker->CheckResourceExist(files, onChecked, checkOnly);
}

Held<Object> AssetManager::LoadAsset(const std::string& path, bool release) {
    return LoadAsset(path, std::string(), release);
}

Held<Object> AssetManager::LoadAsset(const std::string& path, const std::string& assetName, bool release) {
    return LoadAsset(path, assetName, DefaultPosition, DefaultRotation, release);
}

Held<Object> AssetManager::LoadAsset(const std::string& path, const char* assetName, bool release) {
    // A std::string cannot be built from null, so null becomes the empty name, which stands for
    // the main asset.
    return LoadAsset(path, std::string(assetName ? assetName : ""), release);
}

Held<Object> AssetManager::LoadAsset(const std::string& path, Vector3 position, Quaternion rotation, bool release) {
    return LoadAsset(path, std::string(), position, rotation, release);
}

Held<Object> AssetManager::LoadAsset(const std::string& path, const std::string& assetName, Vector3 position,
                                     Quaternion rotation, bool release) {
    Held<Object> target;
    // The result can be ignored: what is not a GameObject, null included, arrives in `target`
    // unchanged.
    TryInstantiateGameObject(LoadPersistentAsset(path, assetName, {}, release), target, position, rotation);
    return target;
}

Held<Object> AssetManager::LoadAsset(const std::string& path, const std::string& assetName, AssetCallback callBack,
                                     bool release) {
    LoaderDelgate unused;
    return LoadAsset(path, assetName, std::move(callBack), unused, release);
}

Held<Object> AssetManager::LoadAsset(const std::string& path, const std::string& assetName, AssetCallback callBack,
                                     LoaderDelgate& loaderDelgate, bool release) {
    return LoadAsset(path, assetName, std::move(callBack), loaderDelgate, DefaultPosition, DefaultRotation, release);
}

Held<Object> AssetManager::LoadAsset(const std::string& path, const std::string& assetName, AssetCallback callBack,
                                     LoaderDelgate& loaderDelgate, Vector3 position, Quaternion rotation,
                                     bool release) {
    loaderDelgate = QueueWhenLoaded(path, std::move(callBack), position, rotation);
    // No delegate means no callback, so the clone is made here and returned. With one, the clone
    // is left to the queue and only the shared asset is returned.
    if (!loaderDelgate) return LoadAsset(path, assetName, position, rotation, release);
    return LoadPersistentAsset(path, assetName, loaderDelgate, release);
}

Held<Object> AssetManager::LoadPersistentAsset(const std::string& path, const std::string& assetName,
                                               const LoaderDelgate& loaderDelgate, bool release) {
    return Request<AssetFileLoader>(path, assetName, loaderDelgate, release);
}

AssetManager::Bundle AssetManager::LoadAssetBundle(const std::string& path, AssetCallback callBack, bool release) {
    LoaderDelgate unused;
    return LoadAssetBundle(path, std::move(callBack), unused, release);
}

AssetManager::Bundle AssetManager::LoadAssetBundle(const std::string& path, AssetCallback callBack,
                                                   LoaderDelgate& loaderDelgate, bool release) {
    loaderDelgate = QueueWhenLoaded(path, std::move(callBack), DefaultPosition, DefaultRotation);
    return LoadAssetBundle(path, loaderDelgate, release);
}

AssetManager::Bundle AssetManager::LoadAssetBundle(const std::string& path, const LoaderDelgate& loaderDelgate,
                                                   bool release) {
    // The bundle name serves as the loader's key, so two assets of one bundle share a loader. The
    // name is mapped again during the check and must come out the same.
    const std::string name = PathConfigManager::GetAssetBundleName(path);
    return AsAsset<AssetBundle>(Request<AssetBundleLoader>(name, {}, loaderDelgate, release));
}

Scene AssetManager::LoadScene(const std::string& path, SceneCallback callback, int loadSceneMode) {
    // sForceAsync is set on the web player, where even a call without a callback does not block
    // and returns the empty scene.
    if (!sForceAsync && !callback) {
        const auto loader = SceneLoader::Load(path, {}, LoaderMode::Sync, loadSceneMode);
        return loader ? loader->ResultObject().AsScene() : Scene();
    }

    const auto relay = [path, callback = std::move(callback)](bool, Scene scene) {
        if (callback) callback(path, scene);
    };
    // Without a loader nobody else would report back, so the callback is given an empty scene
    // before this returns.
    if (!SceneLoader::Load(path, relay, LoaderMode::Async, loadSceneMode)) relay(false, {});
    return {};
}

bool AssetManager::TryInstantiateGameObject(const Loaded& source, Loaded& target, Vector3 position,
                                            Quaternion rotation) {
    const Held<GameObject> original = source.As<GameObject>();
    if (!original) {
        target = source ? source : nullptr;
        return false;
    }

    // One value that differs from its default is enough to count as a pose.
    const bool hasPose = position != DefaultPosition || rotation != DefaultRotation;
    target = InstantiateObject(original, hasPose ? Placement{nullptr, position, rotation} : Placement());
    // Cuts at the first mark, so Door(Clone) becomes Door. Without a mark, find gives npos and
    // substr keeps the whole name.
    if (target) target->SetName(target->name().substr(0, target->name().find("(Clone)")));
    return true;
}

void AssetManager::UnLoadAsset(std::string_view path, bool release, bool dispose, const LoaderDelgate& loaderDelgate) {
    Unload<AssetFileLoader>(path, release, dispose, loaderDelgate);
}

void AssetManager::UnloadAssetBundle(std::string_view path, bool release, bool dispose,
                                     const LoaderDelgate& loaderDelgate) {
    Unload<AssetBundleLoader>(path, release, dispose, loaderDelgate);
}

void AssetManager::UnloadScene(std::string_view path, bool release, bool dispose, const LoaderDelgate& loaderDelgate) {
    Unload<SceneLoader>(path, release, dispose, loaderDelgate);
}

}  // namespace Zentho::Asset
