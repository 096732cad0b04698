#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/pathfinding/grid_graph.h"
#include "engine/scene/behaviour.h"
#include "maps/grid_map_config.h"
#include "maps/map2d_effect.h"
#include "maps/map2d_tile.h"

namespace Zentho {

/// One loaded 2D map: square picture tiles streamed around the camera over a picture of the whole map, the path grid
/// (in the active path-finding host), placed effects and portals. World x and y are map coordinates, with the lower
/// left corner of tile (0, 0)'s cell at the origin. At most one map is current: the one walkers and the camera use.
class Map2D final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Map2D>& type);

    using PathKey = std::vector<int>;

    static inline Engine::Ref<Map2D> CurrentMap;
    /// Half the camera's view in world units, written by the camera.
    static inline float cameraHalfHeight = 5;
    static inline float cameraHalfWidth = 5;
    static inline bool isActiveMapEffect = false;
    /// Kept for scripts; the map does not read it.
    static inline bool isReleaseOnRecycle = false;

    float width = 0, height = 0;
    int xTile = 0, yTile = 0;
    int xGrid = 0, yGrid = 0;
    float graphSize = 1;
    int tilePixels = 256;
    int pixelsPerUnit = 100;
    bool syncLoadTile = false;
    float tileLoadAllRatio = 1.2f;
    float tileLoadRatio = 1.2f;
    float tileUnloadRatio = 1.3f;
    /// Called once when `LoadAsync` has finished.
    std::function<void()> luaCallback;

    const std::string& configName() const { return mConfigName; }
    const std::string& mapName() const { return mMapName; }
    const std::optional<GridMapConfig>& mapConfig() const { return mMapConfig; }
    Map2DEffectManager* effectManager() const { return mEffectManager.get(); }
    bool initDone() const { return mInitDone; }
    /// The tile in a slot, or none when it is not loaded.
    std::shared_ptr<Map2DTile> TileAt(int x, int y) const;
    int liveTiles() const;

    void Load(std::string configName, std::string mapName, Engine::Vector2 pos, bool sync);
    void LoadAsync(std::string configName, std::string mapName, Engine::Vector2 pos, std::function<void()> callback);
    void Release();
    void LoadMapEffect();
    static void SetMapEffectNodeActive(bool active);
    void SetMapEffectGoActive(bool show);

    /// The camera's streaming step: gives back tiles that left the view, then loads what came into it.
    void CallLateUpdate(Engine::Vector3 pos, bool loadAll);
    void LoadTile(Engine::Vector3 pos, float ratio, bool loadAll);
    void UnloadTile(Engine::Vector3 pos, float ratio);

    Engine::Vector2 World2GridPos(float x, float y) const;
    bool IsInMapArea(float x, float y) const;
    /// Ground cells only: sky cells are never walkable here, whatever a walker's mode.
    bool IsWalkableCell(int cx, int cy) const;
    bool IsWalkable(float x, float y) const;
    bool IsTransparent(float x, float y) const;
    bool IsLinePath(Engine::Vector2 start, Engine::Vector2 end) const;
    /// The nearest walkable point along a square spiral of 255 steps, or (−1, −1).
    Engine::Vector2 GetNearWalkablePos(float x, float y) const;
    int GetPos2Transfer(float x, float y) const;
    std::optional<std::vector<GridMapTransferData>> GetTransferList() const;
    void PrintMapData() const;

    /// Distinct only while all four values lie in 0 to 99.
    static double GetPathKey(const PathKey& posArray);
    /// None also for a key whose values leave 0 to 99: such walks are never cached.
    const std::vector<Engine::Vector3>* GetCachePath(const PathKey& posArray) const;
    void AddSeekRecord(const PathKey& posArray, const std::vector<Engine::Vector3>& path);
    void AddCachePath(double key, const std::vector<Engine::Vector3>& path);
    void ClearCachePath();

private:
    struct Window {
        int x0, x1, y0, y1;
    };

    void OnDestroy() override;
    Engine::Routine LoadRoutine();
    void ReadConfig();
    void ReadGrid();
    /// The cell of a world point, none outside the grid.
    std::optional<std::pair<int, int>> CellOf(float x, float y) const;
    const Engine::GridGraph* Grid() const;
    Window WindowAt(Engine::Vector3 pos, float ratio) const;
    void LoadOneTile(int x, int y, bool sync);
    void RecycleTiles();
    float TileEdge() const { return static_cast<float>(tilePixels) / static_cast<float>(pixelsPerUnit); }

    std::string mConfigName;
    std::string mMapName;
    std::unique_ptr<Map2DEffectManager> mEffectManager;
    std::optional<GridMapConfig> mMapConfig;
    bool mEffectLoaded = false;
    std::shared_ptr<Map2DTile> mMipMap;
    /// Column x, row y at x × mRows + y. Scripts may write `xTile` and `yTile`; the slots keep their own count.
    std::vector<std::shared_ptr<Map2DTile>> mTiles;
    int mColumns = 0, mRows = 0;
    bool mInitDone = false;
    std::map<double, std::vector<Engine::Vector3>> mCachePathDict;
    std::map<double, int> mSeekRecordDict;
    std::vector<double> mClearPathRecord;
    std::shared_ptr<Engine::Coroutine> mLoadRoutine;
};

}  // namespace Zentho
