/*
 * Passes each call of the foundation on to the asset manager, the object pool manager or the
 * main-thread queue, so that the foundation depends on the interface alone.
 */
#include "shell/framework_adapter.h"

#include "assets/asset_manager.h"
#include "assets/object_pool_manager.h"
#include "foundation/main_thread_manager.h"

namespace Zentho {

using Asset::AssetManager, Asset::ObjectPoolManager;

auto FrameworkAdapter::InstantiateObject(Object assetObject) -> Object {
    Object clone;
    AssetManager::TryInstantiateGameObject(assetObject, clone);
    // Returned as the call above left it, with no word of a failure, so the caller has to test the
    // object.
    return clone;
}

auto FrameworkAdapter::LoadAsset(const std::string& assetPath, const std::string& assetName, LoadCallback callBack)
    -> Object {
    return AssetManager::LoadAsset(assetPath, assetName, std::move(callBack), false);
}

void FrameworkAdapter::UnLoadAsset(const std::string& assetPath, bool release, bool dispose) {
    AssetManager::UnLoadAsset(assetPath, release, dispose);
}

auto FrameworkAdapter::Spawn(Object assetObject, int poolSize) -> Object {
    return ObjectPoolManager::Spawn(assetObject, poolSize, false);
}

auto FrameworkAdapter::Spawn(const std::string& assetPath, std::function<void(Object)> callback, int poolSize)
    -> Object {
    Object spawned = ObjectPoolManager::Spawn(assetPath, poolSize, false);
    // The callback runs before Spawn returns and gets the same object as the caller, so work done
    // in both places would happen twice. An empty callback is skipped.
    if (callback) callback(spawned);
    return spawned;
}

void FrameworkAdapter::Recycle(Object obj) {
    ObjectPoolManager::Recycle(obj);
}

void FrameworkAdapter::DestroyPool(Object assetObject) {
    ObjectPoolManager::DestroyPool(assetObject);
}

void FrameworkAdapter::DestroyPool(const std::string& assetPath) {
    ObjectPoolManager::DestroyPool(assetPath);
}

void FrameworkAdapter::RunOnMainThread(std::function<void()> action) {
    Base::MainThreadManager::QueueOnMainThread(std::move(action));
}

}  // namespace Zentho
