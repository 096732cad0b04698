/*
 * Streams one 2D map's picture tiles around a view point and answers questions about its cells,
 * portals and remembered walks. `Load` and `LoadAsync` read the configuration first, since it
 * sizes the tile slots, then the path grid and the effects; from then on `CallLateUpdate` swaps
 * tiles as the view moves. Walkability queries turn world points into cells and ask the active
 * path host's grid, provided its size matches this map's. Walks are cached through `AddSeekRecord`
 * and forgotten when a grid is read or the map is released.
 */
#include "maps/map2d.h"

#include <cmath>

#include "assets/asset_manager.h"
#include "engine/animation/collider.h"
#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/pathfinding/node_flags.h"
#include "engine/scene/transform.h"
#include "maps/path_grid_manager.h"

using namespace Engine;
using Zentho::Asset::AssetManager;

namespace Zentho {
namespace {

constexpr std::string_view kGroup = "Config";
// Together with the start point these steps cover a square of 16 by 16 points: 16 * 16 - 1 = 255.
constexpr int kSpiralSteps = 255;

// `GetPathKey` gives each value two decimal digits, so a larger one would spill into its
// neighbour: {100, 0, 0, 0} and {0, 1, 0, 0} both give 100000100. Exactly four values are required
// because the key counts missing ones as 0.
bool Cacheable(const Map2D::PathKey& key) {
    return key.size() == 4 && std::ranges::all_of(key, [](int value) { return value >= 0 && value <= 99; });
}

}  // namespace

void Map2D::Describe(TypeBuilder<Map2D>& type) {
    // Scripts find it in the global module.
    type.Name("Map2D")
        .StaticField("CurrentMap", &Map2D::CurrentMap)
        .StaticField("cameraHalfHeight", &Map2D::cameraHalfHeight)
        .StaticField("cameraHalfWidth", &Map2D::cameraHalfWidth)
        .StaticField("isActiveMapEffect", &Map2D::isActiveMapEffect)
        .StaticField("isReleaseOnRecycle", &Map2D::isReleaseOnRecycle)
        .Field("width", &Map2D::width)
        .Field("height", &Map2D::height)
        .Field("xTile", &Map2D::xTile)
        .Field("yTile", &Map2D::yTile)
        .Field("xGrid", &Map2D::xGrid)
        .Field("yGrid", &Map2D::yGrid)
        .Field("graphSize", &Map2D::graphSize)
        .Field("tilePixels", &Map2D::tilePixels, Stored)
        .Field("pixelsPerUnit", &Map2D::pixelsPerUnit, Stored)
        .Field("syncLoadTile", &Map2D::syncLoadTile, Stored)
        .Field("tileLoadAllRatio", &Map2D::tileLoadAllRatio, Stored)
        .Field("tileLoadRatio", &Map2D::tileLoadRatio, Stored)
        .Field("tileUnloadRatio", &Map2D::tileUnloadRatio, Stored)
        .Field("luaCallback", &Map2D::luaCallback)
        .Method("Load", &Map2D::Load)
        .Method("LoadAsync", &Map2D::LoadAsync)
        .Method("Release", &Map2D::Release)
        .Method("LoadMapEffect", &Map2D::LoadMapEffect)
        .Static("SetMapEffectNodeActive", &Map2D::SetMapEffectNodeActive)
        .Method("SetMapEffectGoActive", &Map2D::SetMapEffectGoActive)
        .Method("CallLateUpdate", &Map2D::CallLateUpdate)
        .Method("LoadTile", &Map2D::LoadTile)
        .Method("UnloadTile", &Map2D::UnloadTile)
        .Method("World2GridPos", &Map2D::World2GridPos)
        .Method("IsInMapArea", &Map2D::IsInMapArea)
        .Method("IsWalkable", &Map2D::IsWalkable)
        .Method("IsWalkable", [](Map2D& map, int cx, int cy) { return map.IsWalkableCell(cx, cy); })
        .Method("IsTransparent", &Map2D::IsTransparent)
        .Method("IsLinePath", &Map2D::IsLinePath)
        .Method("GetNearWalkablePos", &Map2D::GetNearWalkablePos)
        .Method("GetPos2Transfer", &Map2D::GetPos2Transfer)
        .Method("GetTransferList", &Map2D::GetTransferList)
        .Method("PrintMapData", &Map2D::PrintMapData)
        .Static("GetPathKey", &Map2D::GetPathKey)
        .Method("GetCachePath",
                [](Map2D& map, const PathKey& key) -> std::optional<std::vector<Vector3>> {
                    // Scripts get a copy, as the pointer into the cache dies with the next
                    // `ClearCachePath`.
                    if (const auto* path = map.GetCachePath(key)) return *path;
                    return std::nullopt;
                })
        .Method("AddSeekRecord", &Map2D::AddSeekRecord)
        .Method("AddCachePath", &Map2D::AddCachePath)
        .Method("ClearCachePath", &Map2D::ClearCachePath);
}

std::shared_ptr<Map2DTile> Map2D::TileAt(int x, int y) const {
    // Without this test a row past the end would land in the next column: with 10 rows, (2, 10)
    // and (3, 0) both index slot 30.
    if (x < 0 || y < 0 || x >= mColumns || y >= mRows) return nullptr;
    return mTiles[size_t(x) * mRows + y];
}

int Map2D::liveTiles() const {
    return static_cast<int>(std::ranges::count_if(mTiles, [](const auto& tile) { return tile != nullptr; }));
}

// The configuration must come first: it sizes the slots that `LoadTile` fills and holds the lists
// that `LoadMapEffect` reads. `sync` is passed on as `loadAll`, so true fills the whole view
// before returning, while false starts a single tile and leaves the others to `CallLateUpdate`.
void Map2D::Load(std::string configName, std::string mapName, Vector2 pos, bool sync) {
    mConfigName = std::move(configName);
    mMapName = std::move(mapName);
    ReadConfig();
    ReadGrid();
    LoadTile({pos, 0}, tileLoadAllRatio, sync);
    LoadMapEffect();
    mInitDone = true;
    CurrentMap = this;
}

// The position is not used here: no tile is requested until the first `CallLateUpdate` after the
// routine has set `mInitDone`. A second call stops the routine still running, so the earlier
// callback, already replaced, is not called.
void Map2D::LoadAsync(std::string configName, std::string mapName, Vector2, std::function<void()> callback) {
    mConfigName = std::move(configName);
    mMapName = std::move(mapName);
    luaCallback = std::move(callback);
    if (mLoadRoutine) StopCoroutine(mLoadRoutine);
    mLoadRoutine = StartCoroutine(LoadRoutine());
}

Routine Map2D::LoadRoutine() {
    ReadConfig();
    ReadGrid();
    LoadMapEffect();
    mInitDone = true;
    CurrentMap = this;
    co_yield NextFrame;
    // Cleared before the callback, so that a callback which calls `LoadAsync` again does not stop
    // the routine it is running in.
    mLoadRoutine = nullptr;
    if (luaCallback) luaCallback();
}

// A missing file and one that fails to parse end the same way: no configuration, no slots and an
// error in the log. The tile methods then return early, because they test for both.
void Map2D::ReadConfig() {
    const std::string subPath = Format("Scene/{0}/map2d.json", mConfigName);
    const auto text = AssetManager::LoadDataString(kGroup, subPath);
    std::optional<GridMapConfig> config;
    if (text) {
        try {
            config = GridMapConfig::Parse(*text, subPath);
        } catch (const Exception& failure) {
            Log::Warning(failure.what());
        }
    }
    // Old tiles must go back while `mTiles` still holds them; both paths below drop or overwrite
    // the slots.
    RecycleTiles();
    if (!config) {
        // Without a configuration there is nothing to stream.
        Log::Error("加载{0}错误", subPath);
        mMapConfig.reset();
        xTile = yTile = mColumns = mRows = 0;
        mTiles.clear();
        return;
    }
    mMapConfig = std::move(config);
    xTile = mMapConfig->xTile;
    yTile = mMapConfig->yTile;
    // The product is taken in 64 bits so that large maps do not overflow, and the integer division
    // drops the fraction: 10 tiles of 256 pixels at 100 pixels a unit give 25 units, not 25.6. The
    // lower bound of 1 keeps a zero `pixelsPerUnit` from dividing by zero.
    width = static_cast<float>(std::int64_t(xTile) * tilePixels / std::max(pixelsPerUnit, 1));
    height = static_cast<float>(std::int64_t(yTile) * tilePixels / std::max(pixelsPerUnit, 1));
    const float corner = TileEdge() / 2;

    // Reading a configuration again keeps the one collider.
    auto& box = *gameObject()->GetOrAddComponent<BoxCollider>();
    box.size = {width, height, 0};
    // In local space the map's rectangle starts half a tile before the origin. With a tile edge of
    // 2.56 and a width of 25, x runs from -1.28 to 23.72, so the centre lies at 11.22.
    box.center = {width / 2 - corner, height / 2 - corner, 0};

    // Made once and kept until `Release`. It sits at z 100 while the tiles sit at 0, so it shows
    // where no tile has arrived yet.
    if (!mMipMap) {
        mMipMap = Map2DTile::Get(false);
        mMipMap->gameObject->SetName("mipmap");
        Transform& placed = *mMipMap->transform;
        placed.SetParent(transform(), false);
        placed.SetLocalRotation({});
        placed.SetLocalScale({width, height, 1});
        placed.SetLocalPosition({width / 2 - corner, height / 2 - corner, 100});
        if (!mMapConfig->mipMap.empty()) mMipMap->Load(mMapConfig->mipMap, true);
    }
    mColumns = xTile;
    mRows = yTile;
    mTiles.assign(size_t(mColumns) * mRows, nullptr);
}

void Map2D::ReadGrid() {
    // Cached walks were found on the previous grid, so they go even when the new one cannot be
    // read. In that case the grid fields below keep their values.
    ClearCachePath();
    const GridGraph* grid = ReadMapGrid(Format("Scene/{0}/nav.bytes", mConfigName), GridPlane::XY);
    if (!grid) return;
    xGrid = grid->width();
    yGrid = grid->depth();
    graphSize = grid->nodeSize();
}

// Each step tests what it gives back, so calling this again, as `OnDestroy` does after an explicit
// release, does nothing more. With `mInitDone` false, `CallLateUpdate` ignores the map until the
// next load.
void Map2D::Release() {
    ClearCachePath();
    if (mMipMap) mMipMap->Recycle();
    mMipMap = nullptr;
    RecycleTiles();
    mTiles.clear();
    if (mEffectManager) mEffectManager->Release();
    mEffectManager.reset();
    mEffectLoaded = false;
    // Another map may already have become current; releasing this one must not clear it.
    if (CurrentMap.get() == this) CurrentMap = nullptr;
    mInitDone = false;
}

void Map2D::OnDestroy() {
    Release();
}

// Empties the slots but keeps their number, so the index arithmetic stays valid afterwards.
void Map2D::RecycleTiles() {
    for (auto& tile : mTiles)
        if (tile) tile->Recycle();
    std::ranges::fill(mTiles, nullptr);
}

// The effect lists are loaded at most once between releases, and not while effects are switched
// off. A later call, made after the switch is on, loads them then.
void Map2D::LoadMapEffect() {
    if (!mEffectManager) mEffectManager = std::make_unique<Map2DEffectManager>(mMapName, gameObject());
    mEffectManager->SetMapEffectNodeActive(isActiveMapEffect);
    if (mMapConfig && !mEffectLoaded && isActiveMapEffect) {
        mEffectManager->LoadBgEffect(mMapConfig->bgEffectList);
        mEffectManager->LoadFgEffect(mMapConfig->fgEffectList);
        mEffectManager->LoadTgEffect(mMapConfig->tfEffectList);
        mEffectLoaded = true;
    }
}

// The flag outlives the current map and decides for maps loaded later. Switching it on shows the
// node but loads no lists; that takes a call to `LoadMapEffect`.
void Map2D::SetMapEffectNodeActive(bool active) {
    isActiveMapEffect = active;
    if (CurrentMap && CurrentMap->mEffectManager) CurrentMap->mEffectManager->SetMapEffectNodeActive(active);
}

void Map2D::SetMapEffectGoActive(bool show) {
    if (mEffectManager) mEffectManager->SetMapEffectGoActive(show);
}

void Map2D::CallLateUpdate(Vector3 pos, bool loadAll) {
    if (!mInitDone) return;
    // Unloading uses its own ratio. With the default 1.3 against 1.2 for loading, a tile at the
    // edge of the view is not dropped and fetched again at each small movement.
    UnloadTile(pos, tileUnloadRatio);
    LoadTile(pos, loadAll ? tileLoadAllRatio : tileLoadRatio, loadAll);
}

Map2D::Window Map2D::WindowAt(Vector3 pos, float ratio) const {
    // A point that is nowhere sees no tile, rather than the first one.
    if (!IsFinite(pos)) return {0, -1, 0, -1};
    const double scale = double(pixelsPerUnit) / tilePixels;
    const auto edge = [&](double at) { return FloorToInt(at * scale); };
    return {std::max(edge(pos.x - cameraHalfWidth * ratio), 0),
            std::min(edge(pos.x + cameraHalfWidth * ratio), mColumns - 1),
            std::max(edge(pos.y - cameraHalfHeight * ratio), 0),
            std::min(edge(pos.y + cameraHalfHeight * ratio), mRows - 1)};
}

void Map2D::LoadTile(Vector3 pos, float ratio, bool loadAll) {
    if (!mMapConfig || mTiles.empty()) return;
    const Window window = WindowAt(pos, ratio);
    for (int x = window.x0; x <= window.x1; ++x)
        for (int y = window.y0; y <= window.y1; ++y) {
            // A filled slot is skipped even if its picture is still loading, so each tile is
            // requested once.
            if (mTiles[size_t(x) * mRows + y]) continue;
            LoadOneTile(x, y, loadAll || syncLoadTile);
            // Streaming starts one tile a call, which spreads the cost over frames. `syncLoadTile`
            // changes how that tile loads, not how many do.
            if (!loadAll) return;
        }
}

void Map2D::LoadOneTile(int x, int y, bool sync) {
    auto& slot = mTiles[size_t(x) * mRows + y];
    if (!slot) {
        slot = Map2DTile::Get(true);
        const float edge = TileEdge();
        slot->gameObject->SetName(Format("{0}_{1}", x, y));
        Transform& placed = *slot->transform;
        placed.SetParent(transform(), false);
        placed.SetLocalRotation({});
        placed.SetLocalScale({edge, edge, edge});
        placed.SetLocalPosition({edge * x, edge * y, 0});
    }
    slot->Load(FormatInvariant("Scene/Map2d/{0}/tilemap/tile_{0}_{1}_{2}.png", mMapName, x, y), sync);
}

void Map2D::UnloadTile(Vector3 pos, float ratio) {
    if (mTiles.empty()) return;
    const Window window = WindowAt(pos, ratio);
    for (int x = 0; x < mColumns; ++x)
        for (int y = 0; y < mRows; ++y) {
            auto& slot = mTiles[size_t(x) * mRows + y];
            if (!slot) continue;
            if (x >= window.x0 && x <= window.x1 && y >= window.y0 && y <= window.y1) continue;
            slot->Recycle();
            slot = nullptr;
            // Leaves the inner loop only, so a call gives back at most one tile in each column;
            // the remaining ones follow on later calls.
            break;
        }
}

// Truncates towards zero: with cells of 0.5, x = 3.7 gives 7, while -0.3 gives 0. `CellOf` is the
// one that rejects negative points.
Vector2 Map2D::World2GridPos(float x, float y) const {
    return {std::trunc(x / graphSize), std::trunc(y / graphSize)};
}

std::optional<std::pair<int, int>> Map2D::CellOf(float x, float y) const {
    const double cx = std::trunc(double(x) / graphSize), cy = std::trunc(double(y) / graphSize);
    // Negative points are outside even where truncation would give cell 0, and so is every point of a map whose cells
    // have no size; the test is written so that NaN fails.
    if (!(x >= 0 && y >= 0 && cx >= 0 && cy >= 0 && cx < xGrid && cy < yGrid)) return std::nullopt;
    // The casts come after the range test, because converting a double that does not fit an int is
    // undefined.
    return std::pair{static_cast<int>(cx), static_cast<int>(cy)};
}

// The host may hold another map's grid, and scripts can write `xGrid` and `yGrid`. Requiring equal
// sizes means a cell checked against those fields is also inside the grid returned. Callers treat
// null as not walkable and not transparent.
const GridGraph* Map2D::Grid() const {
    const PathHost* host = PathHost::Active();
    if (host == nullptr) return nullptr;
    const GridGraph* grid = const_cast<PathHost*>(host)->FirstGrid();
    return grid && grid->width() == xGrid && grid->depth() == yGrid ? grid : nullptr;
}

bool Map2D::IsInMapArea(float x, float y) const {
    return CellOf(x, y).has_value();
}

bool Map2D::IsWalkableCell(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= xGrid || cy >= yGrid) return false;
    const GridGraph* grid = Grid();
    if (grid == nullptr) return false;
    const auto flags = grid->flags(cx, cy);
    return NodeFlags::Walkable(flags) && NodeFlags::Tag(flags) == 0;
}

bool Map2D::IsWalkable(float x, float y) const {
    const auto cell = CellOf(x, y);
    return cell && IsWalkableCell(cell->first, cell->second);
}

bool Map2D::IsTransparent(float x, float y) const {
    const auto cell = CellOf(x, y);
    const GridGraph* grid = cell ? Grid() : nullptr;
    return grid && NodeFlags::Transparent(grid->flags(cell->first, cell->second));
}

// Samples the line about once per cell of distance, the end included and the start left out: from
// (0, 0) to (3, 4) that is 5 samples. Two points in one cell still test that cell, as there is at
// least one step.
bool Map2D::IsLinePath(Vector2 start, Vector2 end) const {
    const Vector2 from = World2GridPos(start.x, start.y), to = World2GridPos(end.x, end.y);
    if (!IsFinite(from) || !IsFinite(to)) return false;
    const int steps = std::max(ToInt(glm::distance(from, to)), 1);
    for (int i = 1; i <= steps; ++i) {
        const Vector2 cell = from + (to - from) * (static_cast<float>(i) / steps);
        if (!IsWalkableCell(ToInt(cell.x), ToInt(cell.y))) return false;
        // A line across a huge grid would take forever; past the grid it fails anyway.
        if (i > xGrid + yGrid + 2) return false;
    }
    return true;
}

// Walks outward in whole world units, not cells, turning at each corner: (1, 0), (1, -1), (0, -1),
// (-1, -1), (-1, 0), (-1, 1), (0, 1), (1, 1), then (2, 1) begins the next ring. A point that is
// already walkable comes back unchanged.
Vector2 Map2D::GetNearWalkablePos(float x, float y) const {
    if (IsWalkable(x, y)) return {x, y};
    int j = 0, k = 0, direction = 1;
    for (int step = 0; step < kSpiralSteps; ++step) {
        switch (direction) {
            case 1: ++j; break;
            case 2: --k; break;
            case 3: --j; break;
            default: ++k; break;
        }
        const bool corner = j <= 0 ? (k == -j || k == j) : (k == -j || j == k + 1);
        if (corner) direction = direction % 4 + 1;
        if (IsWalkable(x + j, y + k)) return {x + j, y + k};
    }
    return {-1, -1};
}

// Edges count as inside: a portal at x = 10 with a width of 4 covers 8 to 12. Where portals
// overlap, the first in the list wins. 0 means none.
int Map2D::GetPos2Transfer(float x, float y) const {
    if (!mMapConfig) return 0;
    for (const auto& transfer : mMapConfig->transferList) {
        const Vector2 half = transfer.size / 2.0f;
        if (transfer.pos.x - half.x <= x && x <= transfer.pos.x + half.x && transfer.pos.y - half.y <= y &&
            y <= transfer.pos.y + half.y)
            return transfer.idx;
    }
    return 0;
}

std::optional<std::vector<GridMapTransferData>> Map2D::GetTransferList() const {
    if (!mMapConfig) return std::nullopt;
    return mMapConfig->transferList;
}

void Map2D::PrintMapData() const {
    Log::Info("length {0} {1} {2}", size_t(xGrid) * yGrid, xGrid, yGrid);
    // Only the grid itself: `xGrid` and `yGrid` are the scripts' to write.
    const GridGraph* grid = Grid();
    std::string rows;
    // Without a grid y starts at -1, so the loop body never touches the null pointer. Counting
    // down prints the top row first.
    for (int y = (grid ? grid->depth() : 0) - 1; y >= 0; --y) {
        for (int x = 0; x < grid->width(); ++x) rows += NodeFlags::Transparent(grid->flags(x, y)) ? '1' : '0';
        rows += '\n';
    }
    Log::Info(rows);
}

// Example: {12, 34, 5, 6} gives 12 + 3400 + 50000 + 6000000 + 100000000 = 106053412. The constant
// keeps keys of cacheable walks above zero, which `ClearCachePath` relies on.
double Map2D::GetPathKey(const PathKey& p) {
    const auto at = [&](size_t i) { return i < p.size() ? double(p[i]) : 0.0; };
    return at(0) + at(1) * 100 + at(2) * 10000 + at(3) * 1000000 + 100000000;
}

const std::vector<Vector3>* Map2D::GetCachePath(const PathKey& posArray) const {
    if (!Cacheable(posArray)) return nullptr;
    const auto found = mCachePathDict.find(GetPathKey(posArray));
    return found == mCachePathDict.end() ? nullptr : &found->second;
}

void Map2D::AddSeekRecord(const PathKey& posArray, const std::vector<Vector3>& path) {
    if (!Cacheable(posArray)) return;
    const double key = GetPathKey(posArray);
    const auto [entry, isNew] = mSeekRecordDict.try_emplace(key, 1);
    // The second request lifts the count from 1 straight to 3, which passes the test below, so a
    // walk is cached the second time it is sought. Later requests leave the stored path as it is.
    if (!isNew) entry->second = std::max(entry->second + 1, 3);
    if (entry->second > 2) AddCachePath(key, path);
}

void Map2D::AddCachePath(double key, const std::vector<Vector3>& path) {
    if (mCachePathDict.contains(key)) return;
    mCachePathDict.emplace(key, path);
    mClearPathRecord.push_back(key);
}

// The counts go too, so a walk has to be sought twice again before it is cached.
void Map2D::ClearCachePath() {
    mSeekRecordDict.clear();
    for (const double key : mClearPathRecord)
        if (key > 0) mCachePathDict.erase(key);
    mClearPathRecord.clear();
}

}  // namespace Zentho
