/*
 * Keeps one pool per asset and tracks every instance from spawn to recycle. Spawning finds or
 * makes the pool, takes a parked instance or instantiates a new one, and records it as out.
 * Recycling removes that record and parks the instance again, or destroys it. Pools are found by
 * asset or by path, and several paths may lead to one pool. Destroying a pool clears those indexes
 * first and then the pool's own holds.
 */
#include "assets/object_pool_manager.h"

#include <deque>

#include "assets/asset_manager.h"
#include "engine/core/time.h"

namespace Zentho::Asset {

using namespace Engine;

namespace {

/// None for an asset, and for a template.
Ref<GameObject> AsSceneObject(Ref<Object> object) {
    const Ref<GameObject> found = object.As<GameObject>();
    // An object without a valid scene is an asset or a template, and must not reach Destroy or be
    // reparented.
    return found && found->scene().IsValid() ? found : nullptr;
}

}  // namespace

struct ObjectPoolManager::ObjectPool {
    Pooled AssetObject;
    int MaxSize = DefaultMax;
    /// Each is a hold on the asset's loader.
    std::vector<std::string> AssetPaths;
    std::deque<Pooled> ObjectList;
    /// -1 unless `autoDestroy` was asked for.
    float LastSpawnTime = -1;

    Pooled Spawn() {
        // A negative time means that no time is kept, so it must not be overwritten here.
        if (LastSpawnTime >= 0) LastSpawnTime = Time::unscaledTime();
        Pooled instance;
        if (ObjectList.empty()) {
            AssetManager::TryInstantiateGameObject(AssetObject, instance);
        } else {
            // Recycle adds at the back, so the front has been parked longest. It is popped even if
            // it has been destroyed meanwhile, so the next call moves on to the next one.
            instance = std::move(ObjectList.front());
            ObjectList.pop_front();
        }
        return instance;
    }

    /// False when there is no room.
    bool Recycle(const Pooled& instance) {
        // With a MaxSize of 2 the third parked instance is refused, with 0 every one is, and a
        // negative size skips the test.
        if (MaxSize >= 0 && std::ssize(ObjectList) >= MaxSize) return false;
        ObjectList.push_back(instance);
        return true;
    }

    /// Leaves it without room, for the instances whose callbacks are running just now.
    void Destroy() {
        MaxSize = 0;
        AssetObject = nullptr;
        // The lists are swapped out before the loops, so callbacks that reach this pool meanwhile
        // do not touch what is being iterated.
        for (const Pooled& parked : std::exchange(ObjectList, {})) Engine::Destroy(AsSceneObject(parked));
        for (const std::string& path : std::exchange(AssetPaths, {})) AssetManager::UnLoadAsset(path);
    }
};

void ObjectPoolManager::Describe(TypeBuilder<ObjectPoolManager>& type) {
    type.StaticProperty("DefaultMax", [] { return DefaultMax; })
        .Static("CreatePool", CreatePool, Defaults(DefaultMax, true))
        .Static("Spawn", Overload<const std::string&, int, bool>(Spawn), Defaults(DefaultMax, true))
        .Static("Spawn", Overload<const Pooled&, int, bool>(Spawn), Defaults(DefaultMax, true))
        .Static("Recycle", Recycle)
        .Static("DestroyPool", Overload<const std::string&>(DestroyPool))
        .Static("DestroyPool", Overload<const Pooled&>(DestroyPool))
        .Static("DestroyAll", DestroyAll);
}

bool ObjectPoolManager::CreatePool(const std::string& path, int maxSize, bool autoDestroy) {
    return Instance() && Instance()->DoCreatePool(path, nullptr, maxSize, autoDestroy);
}

Held<Object> ObjectPoolManager::Spawn(const std::string& path, int maxSize, bool autoDestroy) {
    ObjectPoolManager* self = Instance().get();
    // DoCreatePool answers null when the asset cannot be had, and DoSpawn turns that into none.
    return self ? self->DoSpawn(self->DoCreatePool(path, nullptr, maxSize, autoDestroy)) : nullptr;
}

Held<Object> ObjectPoolManager::Spawn(const Pooled& asset, int maxSize, bool autoDestroy) {
    ObjectPoolManager* self = Instance().get();
    return self ? self->DoSpawn(self->DoCreatePool({}, asset, maxSize, autoDestroy)) : nullptr;
}

void ObjectPoolManager::Recycle(const Pooled& obj) {
    const Ref<GameObject> object = AsSceneObject(obj);
    // Taking the record out makes this good for one call per spawn: a second one finds no record
    // and destroys the scene object. The extracted node also keeps the pool alive through the
    // callbacks below.
    const auto out = Instance() ? Instance()->mObject2Pool.extract(obj) : PoolsByObject::node_type();
    if (!out) return Destroy(object);

    if (object) object->transform()->SetParent(Instance()->transform());
    if (object) object->SetActive(false);
    // Asked after deactivation, since a callback may have destroyed the pool by then; it has no
    // room left in that case, and the instance is destroyed.
    if (!out.mapped()->Recycle(obj)) Destroy(object);
}

void ObjectPoolManager::DestroyPool(const std::string& url) {
    if (Instance() && Instance()->mPath2Pool.contains(url)) Instance()->DoDestroyPool(Instance()->mPath2Pool[url]);
}

void ObjectPoolManager::DestroyPool(const Pooled& asset) {
    if (Instance() && Instance()->mAsset2Pool.contains(asset)) {
        Instance()->DoDestroyPool(Instance()->mAsset2Pool[asset]);
    }
}

void ObjectPoolManager::DestroyAll() {
    ObjectPoolManager* self = Instance().get();
    if (!self) return;
    // The records are detached first, so an instance recycled from a callback is no longer found
    // in them.
    for (const auto& [instance, pool] : std::exchange(self->mObject2Pool, {})) Destroy(AsSceneObject(instance));
    while (!self->mAsset2Pool.empty()) self->DoDestroyPool(self->mAsset2Pool.begin()->second);
}

// An empty path is never entered in mPath2Pool, so a call by asset always takes the second branch.
ObjectPoolManager::Pool ObjectPoolManager::DoCreatePool(const std::string& path, Pooled asset, int maxSize,
                                                        bool autoDestroy) {
    Pool pool;
    if (const auto known = mPath2Pool.find(path); known != mPath2Pool.end()) {
        pool = known->second;
    } else {
        if (!path.empty()) asset = AssetManager::LoadPersistentAsset(path);
        if (!asset) {
            // Gives back the hold of the failed load.
            if (!path.empty()) AssetManager::UnLoadAsset(path, true, true);
            return nullptr;
        }
        // A second path to the same asset, or a call with the asset itself, joins the pool that
        // exists. Each new path is recorded, so that its own load is given back later.
        Pool& ofAsset = mAsset2Pool[asset];
        if (!ofAsset) ofAsset = std::make_shared<ObjectPool>(ObjectPool{asset, maxSize});
        pool = ofAsset;
        if (!path.empty()) {
            pool->AssetPaths.push_back(path);
            mPath2Pool.emplace(path, pool);
        }
    }

    // A pool of 5 stays at 5 when asked for 3 or for -1, and grows to 8 when asked for 8. An
    // unbounded pool stays unbounded.
    if (pool->MaxSize >= 0) pool->MaxSize = std::max(pool->MaxSize, maxSize);
    pool->LastSpawnTime = autoDestroy ? Time::unscaledTime() : -1;
    return pool;
}

Held<Object> ObjectPoolManager::DoSpawn(const Pool& pool) {
    Pooled instance = pool ? pool->Spawn() : nullptr;
    if (!instance) return instance;

    // Recorded before activation, so that an instance which recycles itself in a callback is
    // found.
    Register(instance, pool);
    const Ref<GameObject> object = AsSceneObject(instance);
    if (object) object->transform()->SetParent(nullptr);
    if (object) object->SetActive(true);
    return instance;
}

void ObjectPoolManager::Register(Ref<Object> instance, const Pool& pool) {
    constexpr size_t kLeastGrowth = 256;
    if (mObject2Pool.size() >= mNextSweep) {
        std::erase_if(mObject2Pool, [](const auto& entry) { return !entry.first; });
        // Doubling spreads the cost of the sweeps. The first call sets the mark to 256; if 100
        // entries survive the sweep there, the next comes at 456.
        mNextSweep = 2 * mObject2Pool.size() + kLeastGrowth;
    }
    // An asset that is handed out itself keeps its single entry when it is spawned again.
    mObject2Pool.emplace(instance, pool);
}

// Takes the pool by value, because callers pass an element of the very maps that are erased from
// here.
void ObjectPoolManager::DoDestroyPool(Pool pool) {
    std::erase_if(mObject2Pool, [&](const auto& entry) {
        if (entry.second == pool) Destroy(AsSceneObject(entry.first));
        return entry.second == pool;
    });
    // Both indexes are cleared by keys that the pool holds, so this has to come before Destroy
    // empties them.
    for (const std::string& path : pool->AssetPaths) mPath2Pool.erase(path);
    mAsset2Pool.erase(pool->AssetObject);
    pool->Destroy();
}

}  // namespace Zentho::Asset
