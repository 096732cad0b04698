#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "assets/loader_delegate.h"
#include "engine/render/mesh_renderer.h"

namespace Zentho {

/// One square picture of a 2D map: a clone of the tile template whose mesh renderer shows one picture. Tiles are
/// pooled, by all maps together: a recycled tile waits under a hidden root and is handed out before a new clone.
class Map2DTile final : public std::enable_shared_from_this<Map2DTile> {
public:
    static void Describe(Engine::TypeBuilder<Map2DTile>& type);

    static inline std::string mapTilePath = "Scene/Prefab/maptile.template";
    /// The inactive pool root "MapTile", made on first use.
    static inline Engine::Ref<Engine::GameObject> mapTileGo;
    static inline Engine::Ref<Engine::Transform> mapTileTrans;
    /// The inactive copy of the template that new tiles are cloned from.
    static inline Engine::Ref<Engine::GameObject> tilePrefab;

    /// A tile made around `gameObject`, which moves under the pool root with its picture cleared.
    Map2DTile(Engine::Ref<Engine::GameObject> gameObject, bool useCache);

    /// From the pool when `useCache` and it is not empty; otherwise a new clone. A tile got with false is destroyed
    /// when recycled.
    static std::shared_ptr<Map2DTile> Get(bool useCache);
    /// Destroys the pool root with every pooled tile, and the template copy.
    static void Destroy();
    static size_t pooled() { return sCacheTiles.size(); }

    Engine::Ref<Engine::GameObject> gameObject;
    Engine::Ref<Engine::Transform> transform;
    bool isRecycle = false;
    bool useCache = true;
    std::string loadPath;

    /// Gives the last picture back first. A late answer for an earlier path is dropped. A background load waits its
    /// turn while `kLoadsAtOnce` others are under way, and a tile that is unloaded before then never starts it.
    void Load(std::string path, bool sync);
    void SetTexture(std::shared_ptr<Engine::Texture> texture);
    void Unload();
    /// Back to the pool, or destroyed when `destroy` or the tile does not pool. Twice does nothing.
    void Recycle(bool destroy = false);
    void Reinit() { isRecycle = false; }

    bool holdsLoader() const { return static_cast<bool>(mLoaderDelgate); }
    /// Whether a background load waits for its turn.
    bool waiting() const { return mWaiting; }

    /// Background picture loads under way at once, for all tiles together. The loading thread takes one job at a
    /// time, so pictures the map has dropped would hold up those it still wants; fewer than a dozen leave that thread
    /// idle between the steps of each load.
    static constexpr int kLoadsAtOnce = 12;

private:
    static Engine::Ref<Engine::Transform> PoolRoot();
    void OnLoaded(const std::string& path, const Engine::Held<Engine::Object>& object);
    void Show(std::shared_ptr<Engine::Texture> texture);
    static void StartWaitingLoads();
    void StartLoad();

    static inline std::vector<std::shared_ptr<Map2DTile>> sCacheTiles;
    static inline std::deque<std::weak_ptr<Map2DTile>> sWaiting;
    static inline std::vector<std::weak_ptr<Map2DTile>> sLoading;

    Engine::Ref<Engine::MeshRenderer> mRender;
    std::shared_ptr<Engine::Material> mMat;
    Asset::LoaderDelgate mLoaderDelgate;
    bool mWaiting = false;
    bool mLoading = false;
};

}  // namespace Zentho
