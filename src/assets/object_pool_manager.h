#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/text.h"
#include "foundation/singleton.h"

namespace Zentho::Asset {

/// Parks the instances of a template and hands them out again, oldest first. An asset that is no template is handed
/// out itself. Before the singleton exists nothing can be spawned, and `Recycle` destroys.
///
/// `maxSize` is the most that a pool parks. A bounded pool's only ever grows; any negative one means no bound.
class ObjectPoolManager final : public Utilities::SingletonBehaviour<ObjectPoolManager> {
public:
    using Pooled = Engine::Held<Engine::Object>;

    static void Describe(Engine::TypeBuilder<ObjectPoolManager>& type);

    static constexpr int DefaultMax = -1;

    /// Loads the asset, blocking, and holds it until the pool is destroyed. False when it cannot be loaded.
    static bool CreatePool(const std::string& path, int maxSize = DefaultMax, bool autoDestroy = true);
    /// An active instance without a parent. None when there is no such asset, or the one whose turn it is was
    /// destroyed while it was parked.
    static Pooled Spawn(const std::string& path, int maxSize = DefaultMax, bool autoDestroy = true);
    static Pooled Spawn(const Pooled& asset, int maxSize = DefaultMax, bool autoDestroy = true);
    /// A scene object that is not out of a pool, or whose pool is full, is destroyed.
    static void Recycle(const Pooled& obj);

    /// These destroy the instances that are out too.
    static void DestroyPool(const std::string& url);
    static void DestroyPool(const Pooled& asset);
    static void DestroyAll();

private:
    struct ObjectPool;
    using Pool = std::shared_ptr<ObjectPool>;
    using PoolsByObject = std::unordered_map<Engine::Ref<Engine::Object>, Pool>;

    Pool DoCreatePool(const std::string& path, Pooled asset, int maxSize, bool autoDestroy);
    Pooled DoSpawn(const Pool& pool);
    void Register(Engine::Ref<Engine::Object> instance, const Pool& pool);
    void DoDestroyPool(Pool pool);

    /// The instances that are out.
    PoolsByObject mObject2Pool;
    PoolsByObject mAsset2Pool;
    Engine::TextMap<Pool> mPath2Pool;
    /// The size at which `mObject2Pool` next sheds the instances that were destroyed instead of recycled.
    size_t mNextSweep = 0;
};

}  // namespace Zentho::Asset
