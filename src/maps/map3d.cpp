/*
 * Loads a 3D map's configuration, heights, path grid, model and lighting, and moves figures over
 * it. Map3DScene starts the load through Map3D::LoadAsync and, once called back, places a
 * Map3DWalker and turns taps into walks. A walk is one straight segment when the grid allows it,
 * otherwise a path from the path finder; Update then consumes either form step by step, taking the
 * height from the map's table. Map3D::CurrentMap links walkers to the map, and walkers cope with
 * it being null. Lightmaps and render settings are global, so the most recent load decides them
 * until Map3D::Release resets them.
 */
#include "maps/map3d.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/asset_manager.h"
#include "engine/core/application.h"
#include "engine/core/exception.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/pathfinding/node_flags.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/terrain.h"
#include "engine/scene/transform.h"
#include "engine/widgets/event_system.h"
#include "maps/map2d.h"
#include "maps/path_grid_manager.h"

using namespace Engine;
using Zentho::Asset::AssetManager;

namespace Zentho {
namespace {

constexpr std::string_view kGroup = "Config";

/// The lattice point nearest to `value`, halves to the even one, written with two decimals.
std::string Key(float value, float origin, float step) {
    // Stored floats miss a half by a hair; settle the quotient first so that halves really go to the even step.
    const double quotient = std::round((double(value) - origin) / step * 1e4) / 1e4;
    // With the default rounding mode nearbyint sends halves to the even step. For origin 0 and
    // step 0.5, 1.25 gives quotient 2.5, step 2 and the key "1.00", while 1.75 gives 3.5, step 4
    // and "2.00".
    const double steps = std::nearbyint(quotient);
    return FormatInvariant("{0:F2}", origin + steps * step);
}

// An axis that is absent stays 0. An axis that is not a number makes the JSON library throw, and
// Parse adds the source name to that failure.
Vector3 Point(const Json& node) {
    if (!node.is_object()) throw Exception("a point is an object of \"x\", \"y\" and \"z\"");
    Vector3 point{};
    constexpr const char* kAxes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis)
        if (const auto found = node.find(kAxes[axis]); found != node.end()) point[axis] = found->get<float>();
    return point;
}

}  // namespace

void Map3DConfig::Describe(TypeBuilder<Map3DConfig>& type) {
    type.Name("Map3DConfig").Field("mapid", &Map3DConfig::mapid);
}

void Map3DHeightData::Describe(TypeBuilder<Map3DHeightData>& type) {
    type.Name("Map3DHeightData")
        .Field("minPos", &Map3DHeightData::minPos)
        .Field("maxPos", &Map3DHeightData::maxPos)
        .Field("step", &Map3DHeightData::step)
        .Method("GetHeight", &Map3DHeightData::GetHeight);
}

// Looks the nearest lattice point up by its text keys, x first and then z, without interpolating
// between points. Outside the bounds, at a gap in the table or for unreadable text the height is
// 0, so callers cannot tell these from real ground at 0.
float Map3DHeightData::GetHeight(float x, float z) const {
    // The comparisons are negated as a whole so that NaN in a coordinate, a bound or the step also
    // ends here. Both bounds belong to the table, and a positive step keeps Key from dividing by
    // zero.
    if (!(x >= minPos.x && x <= maxPos.x && z >= minPos.z && z <= maxPos.z) || !(step > 0)) return 0;
    const auto column = data.find(Key(x, minPos.x, step));
    if (column == data.end()) return 0;
    const auto cell = column->second.find(Key(z, minPos.z, step));
    if (cell == column->second.end()) return 0;
    return ParseReal<float>(cell->second).value_or(0);
}

// Absent members keep their defaults, so an empty object is a valid table. The keys are stored as
// they are written, and GetHeight finds only those spelled as Key spells them, such as "1.00" and
// not "1".
Map3DHeightData Map3DHeightData::Parse(std::string_view text, std::string_view source) {
    const Json document = ParseJson(text, source);
    if (!document.is_object()) throw Exception(Format("{0}: the height table is an object", source));
    Map3DHeightData table;
    try {
        if (const auto found = document.find("minPos"); found != document.end()) table.minPos = Point(*found);
        if (const auto found = document.find("maxPos"); found != document.end()) table.maxPos = Point(*found);
        if (const auto found = document.find("step"); found != document.end()) table.step = found->get<float>();
        if (const auto found = document.find("data"); found != document.end()) {
            if (!found->is_object()) throw Exception("the heights are an object of x keys");
            for (const auto& [x, column] : found->items()) {
                // Heights may be strings or numbers in the document. Both are kept as text, and
                // GetHeight parses that text at each lookup.
                if (!column.is_object()) throw Exception(Format("the heights at x {0} are an object of z keys", x));
                for (const auto& [z, height] : column.items())
                    table.data[x][z] = height.is_string() ? height.get<std::string>() : height.dump();
            }
        }
    } catch (const std::exception& failure) {
        // Library errors are turned into Exception here because ReadHeight catches only that type;
        // without this a wrongly typed member would escape from the load.
        throw Exception(Format("{0}: {1}", source, failure.what()));
    }
    return table;
}

void Map3DRenderData::Describe(TypeBuilder<Map3DRenderData>& type) {
    type.Name("Map3DRenderData")
        .Field("lightmapMode", &Map3DRenderData::lightmapMode, Stored)
        .Field("ambientMode", &Map3DRenderData::ambientMode, Stored)
        .Field("ambientLight", &Map3DRenderData::ambientLight, Stored)
        .Field("ambientIntensity", &Map3DRenderData::ambientIntensity, Stored)
        .Field("ambientEquatorColor", &Map3DRenderData::ambientEquatorColor, Stored)
        .Field("ambientGroundColor", &Map3DRenderData::ambientGroundColor, Stored)
        .Field("ambientSkyColor", &Map3DRenderData::ambientSkyColor, Stored)
        .Field("defaultReflectionResolution", &Map3DRenderData::defaultReflectionResolution, Stored)
        .Field("fog", &Map3DRenderData::fog, Stored)
        .Field("fogColor", &Map3DRenderData::fogColor, Stored)
        .Field("fogDensity", &Map3DRenderData::fogDensity, Stored)
        .Field("fogEndDistance", &Map3DRenderData::fogEndDistance, Stored)
        .Field("fogMode", &Map3DRenderData::fogMode, Stored)
        .Field("fogStartDistance", &Map3DRenderData::fogStartDistance, Stored)
        .Field("haloStrength", &Map3DRenderData::haloStrength, Stored);
}

void Map3DModelLightData::Describe(TypeBuilder<Map3DModelLightData>& type) {
    type.Name("Map3DModelLightData")
        .Field("index", &Map3DModelLightData::index, Stored)
        .Field("scaleOffset", &Map3DModelLightData::scaleOffset, Stored);
}

void Map3DLightmapData::Describe(TypeBuilder<Map3DLightmapData>& type) {
    type.Name("Map3DLightmapData")
        .Field("renderData", &Map3DLightmapData::renderData, Stored)
        .Field("nearTextureList", &Map3DLightmapData::nearTextureList, Stored)
        .Field("farTextureList", &Map3DLightmapData::farTextureList, Stored)
        .Field("modelLightList", &Map3DLightmapData::modelLightList, Stored);
}

// Sets up the scene's lighting from one baked set. The indices written to the model's renderers
// refer to the list that the first call installs.
void Map3DLightmap::LoadLightmap(const Map3DLightmapData& data, Ref<Transform> model) {
    LoadLightmapTexture(data);
    LoadLightmapModel(data, model);
    LoadRender(data);
}

// Replaces the scene's whole lightmap list, unlike PrefabLightmapData, which appends to it.
// Indices that were handed out against the former list no longer apply afterwards.
void Map3DLightmap::LoadLightmapTexture(const Map3DLightmapData& data) {
    // The lists may differ in length. The longer one sets the count, and an entry beyond the end
    // of the shorter list lacks that texture.
    const size_t count = std::max(data.nearTextureList.size(), data.farTextureList.size());
    std::vector<LightmapData> entries(count);
    for (size_t i = 0; i < count; ++i) {
        if (i < data.nearTextureList.size()) entries[i].lightmapDir = data.nearTextureList[i];
        if (i < data.farTextureList.size()) entries[i].lightmapColor = data.farTextureList[i];
    }
    LightmapSettings::lightmaps() = std::move(entries);
}

// Pairs renderers and baked entries purely by position, so the order of renderers in the model
// must be the order in which the entries were stored.
void Map3DLightmap::LoadLightmapModel(const Map3DLightmapData& data, Ref<Transform> model) {
    if (!model) return;
    const auto renderers = model->GetComponentsInChildren<MeshRenderer>(true);
    // With differing counts the pairing by position would be meaningless, so no renderer is
    // touched at all.
    if (renderers.empty() || renderers.size() != data.modelLightList.size()) return;
    for (size_t i = 0; i < renderers.size(); ++i) {
        renderers[i]->lightmapIndex = data.modelLightList[i].index;
        renderers[i]->lightmapScaleOffset = data.modelLightList[i].scaleOffset;
    }
}

void Map3DLightmap::LoadRender(const Map3DLightmapData& data) {
    const Map3DRenderData& render = data.renderData;
    RenderSettings::ambientEquatorColor = render.ambientEquatorColor;
    RenderSettings::ambientGroundColor = render.ambientGroundColor;
    RenderSettings::ambientSkyColor = render.ambientSkyColor;
    RenderSettings::ambientIntensity = render.ambientIntensity;
    RenderSettings::ambientLight = render.ambientLight;
    RenderSettings::ambientMode = render.ambientMode;
    RenderSettings::defaultReflectionResolution = render.defaultReflectionResolution;
    RenderSettings::fog = render.fog;
    RenderSettings::fogColor = render.fogColor;
    RenderSettings::fogDensity = render.fogDensity;
    RenderSettings::fogEndDistance = render.fogEndDistance;
    RenderSettings::fogMode = render.fogMode;
    RenderSettings::fogStartDistance = render.fogStartDistance;
    RenderSettings::haloStrength = render.haloStrength;
}

// Returns the global lighting to a plain state: no lightmaps, flat white ambient light and no fog.
// Map3D::Release calls it when the current map closes.
void Map3DLightmap::ResetRender() {
    LightmapSettings::lightmaps().clear();
    LightmapSettings::lightmapsMode = LightmapsMode::NonDirectional;
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = kWhite;
    RenderSettings::ambientIntensity = 1;
    RenderSettings::fog = false;
}

void PrefabLightmapData::RendererInfo::Describe(TypeBuilder<RendererInfo>& type) {
    type.Name("PrefabLightmapData.RendererInfo")
        .Field("renderer", &RendererInfo::renderer, Stored)
        .Field("terrain", &RendererInfo::terrain, Stored)
        .Field("lightmapIndex", &RendererInfo::lightmapIndex, Stored)
        .Field("lightmapOffsetScale", &RendererInfo::lightmapOffsetScale, Stored);
}

void PrefabLightmapData::Describe(TypeBuilder<PrefabLightmapData>& type) {
    type.Name("PrefabLightmapData")
        .Field("m_RendererInfo", &PrefabLightmapData::m_RendererInfo, Stored)
        .Field("m_Lightmaps", &PrefabLightmapData::m_Lightmaps, Stored)
        .Field("m_Lightmaps2", &PrefabLightmapData::m_Lightmaps2, Stored)
        .Field("m_LightmapsMode", &PrefabLightmapData::m_LightmapsMode, Stored)
        .Method("ApplyLightMaps", Overload<>(&PrefabLightmapData::ApplyLightMaps));
}

// Outside play the component changes nothing by itself; ApplyLightMaps has to be called
// explicitly.
void PrefabLightmapData::Awake() {
    if (Application::isPlaying) ApplyLightMaps();
}

void PrefabLightmapData::ApplyLightMaps() {
    ApplyLightMaps(m_RendererInfo, m_Lightmaps, m_Lightmaps2, m_LightmapsMode);
}

// Merges a prefab's lightmaps into the scene's list and translates the prefab's own indices into
// scene indices. With scene maps A and B and prefab maps B and C, B becomes 1 and C becomes 2, and
// only C is appended.
void PrefabLightmapData::ApplyLightMaps(const std::vector<RendererInfo>& infos,
                                        const std::vector<std::shared_ptr<Texture>>& lightmaps,
                                        const std::vector<std::shared_ptr<Texture>>& directions, LightmapsMode mode) {
    // Without renderers to light, neither the scene's list nor the lightmap mode changes.
    if (infos.empty()) return;
    std::vector<LightmapData>& scene = LightmapSettings::lightmaps();
    const size_t existing = scene.size();
    // Holds, for each of the prefab's lightmaps, its index in the scene; -1 means not found yet.
    std::vector<int> remapped(lightmaps.size(), -1);
    std::vector<LightmapData> added;
    // A texture the scene already has is reused, compared by pointer. The search covers only
    // entries present before this call, so a texture listed twice in the prefab and new to the
    // scene gets two entries.
    for (size_t i = 0; i < lightmaps.size(); ++i) {
        for (size_t j = 0; j < existing; ++j)
            if (scene[j].lightmapColor == lightmaps[i]) remapped[i] = static_cast<int>(j);
        if (remapped[i] >= 0) continue;
        // Must be computed before the push below: the new entry will land at the old scene size
        // plus the number of entries already queued.
        remapped[i] = static_cast<int>(existing + added.size());
        added.push_back({lightmaps[i], i < directions.size() ? directions[i] : nullptr});
    }
    for (const RendererInfo& info : infos) {
        // An index outside the prefab's list, such as -1, is passed through unchanged instead of
        // being translated.
        const int index = info.lightmapIndex >= 0 && size_t(info.lightmapIndex) < remapped.size()
                              ? remapped[info.lightmapIndex]
                              : info.lightmapIndex;
        // The renderer takes precedence when both references are set; the terrain is used only in
        // its absence.
        Renderer* target = info.renderer ? info.renderer.get() : info.terrain ? info.terrain.get() : nullptr;
        if (target == nullptr) continue;
        target->lightmapIndex = index;
        target->lightmapScaleOffset = info.lightmapOffsetScale;
    }
    // Appending at the end keeps the existing indices valid, so objects lit earlier keep their
    // lightmaps.
    scene.insert(scene.end(), added.begin(), added.end());
    LightmapSettings::lightmapsMode = mode;
}

void PrefabLightmapGenerator::Describe(TypeBuilder<PrefabLightmapGenerator>& type) {
    type.Name("PrefabLightmapGenerator");
}

void Map3D::Describe(TypeBuilder<Map3D>& type) {
    type.Name("Map3D")
        .Field("xGrid", &Map3D::xGrid)
        .Field("yGrid", &Map3D::yGrid)
        .Field("graphSize", &Map3D::graphSize)
        .Field("offset", &Map3D::offset)
        .Field("mapid", &Map3D::mapid)
        .Field("lightmapid", &Map3D::lightmapid)
        .Method("LoadAsync", &Map3D::LoadAsync)
        .Method("Release", &Map3D::Release)
        .Method("GetHeight", &Map3D::GetHeight)
        .Method("World2GridPos", &Map3D::World2GridPos)
        .Method("IsLinePath", &Map3D::IsLinePath);
}

// The map becomes current at once, before anything is read. A load still in progress is stopped,
// and its callback is then never called.
void Map3D::LoadAsync(int map, int lighting, bool loadnav, std::function<void(int)> callback) {
    mapid = map;
    lightmapid = lighting;
    CurrentMap = this;
    if (mLoadRoutine) StopCoroutine(mLoadRoutine);
    mLoadRoutine = StartCoroutine(LoadRoutine(loadnav, std::move(callback)));
}

// Reading and building happen in one go before the single yield, and the lighting comes after the
// model because it writes to the model's renderers. Absent configuration, heights, model or
// lighting do not stop the load: the callback still gets 100.
Routine Map3D::LoadRoutine(bool loadnav, std::function<void(int)> callback) {
    ReadConfig();
    if (loadnav) {
        ReadHeight();
        ReadGrid();
    }
    LoadModel();
    LoadLighting();
    // Waiting a frame ensures that LoadAsync has returned and stored the routine before the next
    // line clears it, and that the callback never runs inside the caller's own LoadAsync call.
    co_yield NextFrame;
    // Cleared before the callback, so that a callback which calls LoadAsync again does not stop
    // the very coroutine it runs in.
    mLoadRoutine = nullptr;
    if (callback) callback(100);
}

// Absent text and a failed parse both end at the error log below, and mapConfig then keeps its
// former value. Only success returns early.
void Map3D::ReadConfig() {
    const std::string subPath = FormatInvariant("Map3d/{0}/map3d_config_{0}.bytes", mapid);
    const auto text = AssetManager::LoadDataString(kGroup, subPath);
    try {
        if (text) {
            const Json document = ParseJson(*text, subPath);
            if (!document.is_object()) throw Exception(Format("{0}: the configuration is an object", subPath));
            Map3DConfig config;
            if (const auto found = document.find("mapid"); found != document.end())
                config.mapid = ToInt(found->get<double>());
            mapConfig = config;
            return;
        }
    } catch (const std::exception& failure) {
        Log::Warning(failure.what());
    }
    Log::Error("加载{0}错误", subPath);
}

void Map3D::ReadHeight() {
    const std::string subPath = FormatInvariant("Map3d/{0}/map3d_height_{0}.bytes", mapid);
    const auto text = AssetManager::LoadDataString(kGroup, subPath);
    // Dropped before the text is checked, so that heights of a map loaded earlier cannot outlive
    // it. Without a table GetHeight gives 0 everywhere.
    heightData.reset();
    if (!text) return;
    try {
        heightData = Map3DHeightData::Parse(*text, subPath);
    } catch (const Exception& failure) {
        Log::Error("加载{0}错误", subPath);
        Log::Warning(failure.what());
    }
}

// Copies the grid's measures for World2GridPos and Grid. With 100 cells of size 0.5 centred on x
// 10, offset.x is 25 - 10 = 15, so the corner at x -15 falls in cell 0 and the centre in cell 50.
void Map3D::ReadGrid() {
    const GridGraph* grid = ReadMapGrid(FormatInvariant("Map3d/{0}/map3d_nav_{0}.bytes", mapid), GridPlane::XZ);
    if (!grid) return;
    xGrid = grid->width();
    yGrid = grid->depth();
    graphSize = grid->nodeSize();
    // Any node size and centre: the grid's corner is half its extent from the centre.
    offset = {xGrid * graphSize / 2 - grid->centre().x, yGrid * graphSize / 2 - grid->centre().z};
}

void Map3D::LoadModel() {
    const auto copy =
        AssetManager::LoadAsset(FormatInvariant("Map3d/{0}/map3d_{0}.template", mapid), true).As<GameObject>();
    if (!copy) return;
    copy->SetName("Model");
    copy->transform()->SetParent(transform(), true);
    model = copy->transform();
}

void Map3D::LoadLighting() {
    const auto copy =
        AssetManager::LoadAsset(FormatInvariant("Map3d/{0}/lightmap_{0}_{1}.template", mapid, lightmapid), true)
            .As<GameObject>();
    if (!copy) return;
    if (const Ref<Map3DLightmapData> data = copy->GetComponent<Map3DLightmapData>())
        Map3DLightmap::LoadLightmap(*data, model);
}

// Does nothing when another map has become current in the meantime, because the global lighting
// then belongs to that one.
void Map3D::Release() {
    if (CurrentMap.get() != this) return;
    CurrentMap = nullptr;
    Map3DLightmap::ResetRender();
}

float Map3D::GetHeight(float x, float z) const {
    return heightData ? heightData->GetHeight(x, z) : 0;
}

// The y of offset belongs to the world's z, as the grid lies on the ground plane. Flooring keeps
// positions just below the corner in cell -1, where truncation would put them in cell 0. The
// result may lie outside the grid; callers check with Contains.
Vector3 Map3D::World2GridPos(Vector3 pos) const {
    return {static_cast<float>(FloorToInt((pos.x + offset.x) / graphSize)), 0,
            static_cast<float>(FloorToInt((pos.z + offset.y) / graphSize))};
}

// Gives the active host's first grid only if its dimensions match those this map read. Callers
// treat null as neither walkable nor see-through.
const GridGraph* Map3D::Grid() const {
    PathHost* host = PathHost::Active();
    const GridGraph* grid = host ? host->FirstGrid() : nullptr;
    return grid && grid->width() == xGrid && grid->depth() == yGrid ? grid : nullptr;
}

// Demands tag 0 and does not look at a walker's traversableTags, so the straight-line test gives
// the same answer in both path modes.
bool Map3D::IsWalkableCell(int cx, int cz) const {
    const GridGraph* grid = Grid();
    if (grid == nullptr || !grid->Contains(cx, cz)) return false;
    const auto flags = grid->flags(cx, cz);
    return NodeFlags::Walkable(flags) && NodeFlags::Tag(flags) == 0;
}

bool Map3D::IsWalkable(Vector3 pos) const {
    // NaN and infinity have no cell and must not reach the conversion to int.
    if (!IsFinite(pos)) return false;
    const Vector3 cell = World2GridPos(pos);
    return IsWalkableCell(ToInt(cell.x), ToInt(cell.z));
}

bool Map3D::IsTransparent(Vector3 pos) const {
    const GridGraph* grid = Grid();
    if (grid == nullptr || !IsFinite(pos)) return false;
    const Vector3 cell = World2GridPos(pos);
    const int cx = ToInt(cell.x), cz = ToInt(cell.z);
    return grid->Contains(cx, cz) && NodeFlags::Transparent(grid->flags(cx, cz));
}

// Samples the line between two cells about once per cell length. From cell (0,0) to (3,4) the
// distance is 5, so the samples are (0.6,0.8), (1.2,1.6) and so on up to (3,4).
bool Map3D::IsLinePath(Vector3 start, Vector3 end) const {
    if (!IsFinite(start) || !IsFinite(end)) return false;
    const Vector3 fromCell = World2GridPos(start), toCell = World2GridPos(end);
    const Vector2 from{fromCell.x, fromCell.z}, to{toCell.x, toCell.z};
    // At least one step, so that a walk within a single cell still tests that cell.
    const int steps = std::max(ToInt(glm::distance(from, to)), 1);
    // Counting starts at 1, so the starting cell is not tested and a figure standing on a blocked
    // cell can still leave it. The last sample is the end cell.
    for (int i = 1; i <= steps; ++i) {
        const Vector2 cell = from + (to - from) * (static_cast<float>(i) / steps);
        if (!IsWalkableCell(ToInt(cell.x), ToInt(cell.y))) return false;
        // Bounds the loop. Two cells inside the grid are never further apart than its width plus
        // its depth, so no line within it is refused here.
        if (i > xGrid + yGrid + 2) return false;
    }
    return true;
}

void Map3DWalker::Describe(TypeBuilder<Map3DWalker>& type) {
    type.Name("Map3DWalker")
        .Field("moveTransform", &Map3DWalker::moveTransform, Stored)
        .Field("rotateTransform", &Map3DWalker::rotateTransform, Stored)
        .Field("moveable", &Map3DWalker::moveable, Stored)
        .Field("moveSpeed", &Map3DWalker::moveSpeed, Stored)
        .Field("rotateSpeed", &Map3DWalker::rotateSpeed, Stored)
        .Field("moveNextDist", &Map3DWalker::moveNextDist, Stored)
        .Field("onMapName", &Map3DWalker::onMapName, Stored)
        .Property("modelAlpha", &Map3DWalker::modelAlpha, &Map3DWalker::SetModelAlpha)
        .Property("isPathing", &Map3DWalker::isPathing)
        .Method("SetPathMode", &Map3DWalker::SetPathMode)
        .Method("SetMapID", &Map3DWalker::SetMapID)
        .Method("WalkTo", &Map3DWalker::WalkTo)
        .Method("StopWalk", &Map3DWalker::StopWalk)
        .Method("Follow", &Map3DWalker::Follow)
        .Method("SetWalkEndCallback", &Map3DWalker::SetWalkEndCallback)
        .Method("SetWalkStartCallback", &Map3DWalker::SetWalkStartCallback);
}

void Map3DWalker::Awake() {
    SetPathMode(0);
}

void Map3DWalker::OnEnable() {
    mRequester.pathCallback = [this](const std::shared_ptr<Path>& path) { OnPath(path); };
    mRequester.modifier = [this](Path& path) { mSmoothing.Apply(path); };
}

// The callback is removed before the cancelling, so nothing that Cancel may report can reach
// OnPath and start a walk on a disabled walker.
void Map3DWalker::OnDisable() {
    ClearPath();
    mRequester.pathCallback = nullptr;
    mRequester.Cancel();
}

void Map3DWalker::OnDestroy() {
    followWalker = nullptr;
    moveTransform = rotateTransform = nullptr;
    mIsFollowing = false;
    StopAllCoroutines();
    // The callbacks may hold references back to this walker, as the one Map3DScene sets does;
    // dropping them lets those go.
    mEndCallback = mStartCallback = nullptr;
}

// The mask has one bit per layer number. It takes effect in searches by the path finder, not in
// the straight-line test.
void Map3DWalker::SetPathMode(int mode) {
    constexpr std::uint32_t kGround = 1u << PathGridManager::LayerGround, kSky = 1u << PathGridManager::LayerSky;
    if (mode == 0) mRequester.traversableTags = kGround;
    if (mode == 1) mRequester.traversableTags = kGround | kSky;
}

Vector3 Map3DWalker::Position() const {
    return moveTransform ? moveTransform->position() : Vector3();
}

// Drops the present walk without calling its end callback. Unless the straight line is accepted,
// the figure stands still until the search delivers its result to OnPath.
void Map3DWalker::WalkTo(float x, float z, bool useLine) {
    ClearPath();
    const Vector3 target{x, 0, z};
    const Ref<Map3D> map = Map3D::CurrentMap;
    // The straight line needs onMapName to be set as well as a current map; otherwise the path
    // finder is asked even when useLine is true.
    if (useLine && !onMapName.empty() && map && map->IsLinePath(Position(), target)) {
        mLinePath = {target};
        StartWalk();
        return;
    }
    ActivePathHost();
    mRequester.StartPath(Position(), target);
}

// Expects the path to be in place already. The callback is copied before the call because it may
// replace mStartCallback while it is running.
void Map3DWalker::StartWalk() {
    mPathIndex = 0;
    mIsPathing = true;
    if (auto callback = mStartCallback) callback();
}

// Release pairs with the Claim in OnPath. The line has to be emptied as well, since GetPath
// prefers it and would otherwise hide the next path found.
void Map3DWalker::ClearPath() {
    if (mFoundPath) mFoundPath->Release(this);
    mFoundPath = nullptr;
    mPathIndex = 0;
    mIsPathing = false;
    mLinePath.clear();
}

// A failed search gives its claim back and starts nothing, so neither the start nor the end
// callback runs for it.
void Map3DWalker::OnPath(const std::shared_ptr<Path>& path) {
    if (path->kind != Path::Kind::PointToPoint) return;
    path->Claim(this);
    if (path->error) {
        path->Release(this);
        return;
    }
    mFoundPath = path;
    StartWalk();
}

const std::vector<Vector3>* Map3DWalker::GetPath() const {
    if (!mLinePath.empty()) return &mLinePath;
    if (mFoundPath) return &mFoundPath->vectorPath;
    return nullptr;
}

// Without a current point this gives the zero vector, which looks the same as a waypoint at the
// origin; GetPath tells the two apart.
Vector3 Map3DWalker::GetWayPoint() const {
    const auto* path = GetPath();
    return path && mPathIndex >= 0 && mPathIndex < int(path->size()) ? (*path)[mPathIndex] : Vector3();
}

void Map3DWalker::Update() {
    // While moveable is false the walk is only paused: path and index stay, and it goes on from
    // there later.
    if (!moveable) return;
    if (mIsPathing) {
        const Vector3 step = NextStep(Time::deltaTime());
        // A zero step is NextStep's sign that the walk is over, whether by arrival or for lack of
        // a path or a moveTransform.
        if (step != Vector3()) {
            Move(step);
        } else {
            mIsPathing = false;
            if (auto callback = mEndCallback) callback();
            ClearPath();
        }
    }
    // The see-through cells of the 3D map's own grid, on the ground plane.
    if (!onMapName.empty() && moveTransform) {
        const Ref<Map3D> map = Map3D::CurrentMap;
        SetTransparent(map && map->IsTransparent(Position()) ? 0.6f : 1.0f);
    }
}

// Works out this frame's displacement. Distance and direction are measured on the ground plane,
// and the height is added at the end, so slopes do not slow the figure down.
Vector3 Map3DWalker::NextStep(float dt) {
    const auto* path = GetPath();
    if (path == nullptr || path->empty() || !moveTransform) return {};
    const int last = static_cast<int>(path->size()) - 1;
    mPathIndex = std::clamp(mPathIndex, 0, last);
    // The distance allowed in this frame: speed 5 and 0.02 seconds give 0.1. A follower scales it
    // by followRate, which FollowRoutine sets.
    float budget = moveSpeed * dt;
    if (followWalker) budget *= followRate;
    const Vector3 at = Position();
    const Vector3 flat{at.x, 0, at.z};
    Vector3 step{};
    const auto toward = [&](Vector3 point) {
        const Vector3 v = point - flat;
        const float length = glm::length(v);
        // Never overshoots: with a budget of 0.1, a point 3 away gives a step of 0.1 and one 0.04
        // away is reached exactly. The length test avoids dividing by zero.
        return length > 0 ? v * (std::min(length, budget) / length) : Vector3();
    };
    const auto flatPoint = [&](int index) {
        const Vector3 point = (*path)[index];
        return Vector3(point.x, 0, point.z);
    };
    // Points before the last need not be touched: coming within moveNextDist is enough, which
    // rounds off corners. Squared distances are compared, so 0.5 is tested as 0.25. Both loops
    // stop at the last index, which has its own arrival test.
    if (mPathIndex < last) {
        // The first point is where the walk began, on whatever ground; the others are the grid's, heights and all.
        const auto near = [&](int index) {
            Vector3 point = (*path)[index];
            if (index == 0) point.y = 0;
            const Vector3 apart = at - point;
            return glm::dot(apart, apart) < moveNextDist * moveNextDist;
        };
        while (mPathIndex < last && near(mPathIndex)) ++mPathIndex;
        // A waypoint above or below the walker is reached once the walker stands over or under it; the walk goes on.
        while (mPathIndex < last && (step = toward(flatPoint(mPathIndex))) == Vector3()) ++mPathIndex;
    }
    // Also taken when the loops above have just moved on to the last point, in which case their
    // step is replaced. One-point lines come straight here.
    if (mPathIndex == last) {
        const Vector3 end = flatPoint(last);
        if (glm::length(end - flat) <= 0.01f) return {};
        step = toward(end);
    }
    const Ref<Map3D> map = Map3D::CurrentMap;
    const Vector3 landing = flat + step;
    // Brings the figure exactly to the table's height at the landing point, outside the budget:
    // from y 2 to ground at 2.3 the step rises 0.3. Without a map the ground is at 0.
    step.y = (map ? map->GetHeight(landing.x, landing.z) : 0) - at.y;
    return step;
}

void Map3DWalker::Move(Vector3 step) {
    moveTransform->Translate(step, Space::World);
    // Steps shorter than about 0.003 do not turn the figure, as their direction means little. At
    // rotateSpeed 10 and 0.02 seconds the turn covers a fifth of the remaining angle.
    if (rotateTransform && glm::dot(step, step) >= 1e-5f)
        rotateTransform->SetLocalRotation(
            Slerp(rotateTransform->localRotation(), LookRotation(step), rotateSpeed * Time::deltaTime()));
}

// Follows the walker at the given distance, or stops following when it is null, which also ends
// this component's other coroutines.
void Map3DWalker::Follow(Ref<Map3DWalker> walker, float distance) {
    if (followWalker) ClearPath();
    followWalker = walker;
    followDis = distance;
    if (!walker) {
        mIsFollowing = false;
        StopAllCoroutines();
        return;
    }
    // Only one routine runs at a time. It reads followWalker and followDis afresh in each round,
    // so a change of leader needs no restart.
    if (!mIsFollowing) {
        mIsFollowing = true;
        StartCoroutine(FollowRoutine());
    }
}

// Replaces the line being walked and starts over, so the start callback runs again for each new
// goal while following.
void Map3DWalker::FollowTo(Vector3 pos) {
    mLinePath = {pos};
    StartWalk();
}

Routine Map3DWalker::FollowRoutine() {
    while (mIsFollowing) {
        // The wait comes first in the loop so that the continue below cannot spin without
        // yielding.
        co_yield WaitSeconds(0.1f);
        if (!followWalker || !followWalker->moveTransform || !moveTransform) continue;
        // On the ground plane: x and z.
        const Vector3 own = Position(), leader = followWalker->moveTransform->position();
        const Vector3 facing = followWalker->rotateTransform ? followWalker->rotateTransform->forward() : kForward;
        // The goal lies followDis behind the leader, opposite to where it faces.
        const Vector3 goal = leader - Vector3(facing.x, 0, facing.z) * followDis;
        const float distance = glm::distance(Vector2(own.x, own.z), Vector2(leader.x, leader.z));
        // Moves only when the leader is further off than followDis and the goal at least 0.1 away,
        // which keeps a follower in place from jittering.
        if (distance > followDis && glm::distance(Vector2(own.x, own.z), Vector2(goal.x, goal.z)) >= 0.1f) {
            // Speeds the follower up as it falls behind. With followDis 2, a distance of 3 gives
            // lag 0.5 and rate 0.9, and from 4 on the rate stays at 1.3. A followDis of 0 skips
            // the division and uses full lag.
            const float lag = followDis > 0 ? Clamp01((distance - followDis) / followDis) : 1.0f;
            followRate = Lerp(0.0f, 0.8f, lag) + 0.5f;
            FollowTo({goal.x, 0, goal.z});
        }
    }
}

// Update calls this every frame, so an unchanged alpha returns at once.
void Map3DWalker::SetTransparent(float alpha) {
    if (!gameObject() || alpha == mAlpha) return;
    mAlpha = alpha;
    // The renderers are collected once, at the first change of alpha; children added later are not
    // faded.
    if (!std::exchange(mRenderersFound, true)) {
        for (const auto& renderer : GetComponentsInChildren<Renderer>(true)) {
            const bool mesh = dynamic_cast<MeshRenderer*>(renderer.get()) != nullptr ||
                              dynamic_cast<SkinnedMeshRenderer*>(renderer.get()) != nullptr;
            if (mesh && renderer->sharedMaterial()) mRenderers.push_back(renderer);
        }
    }
    for (const auto& renderer : mRenderers)
        if (renderer) renderer->material()->SetColor("_ColorAlpha", Color(1, 1, 1, alpha));
}

void Map3DScene::Describe(TypeBuilder<Map3DScene>& type) {
    type.Name("Map3DScene")
        .Field("mapid", &Map3DScene::mapid, Stored)
        .Field("lightmapid", &Map3DScene::lightmapid, Stored)
        .Field("walkerTemplate", &Map3DScene::walkerTemplate, Stored)
        .Field("walkerStart", &Map3DScene::walkerStart, Stored);
}

void Map3DScene::Start() {
    mLens = GetComponentInChildren<Camera>();
    mMap = gameObject()->AddComponent<Map3D>();
    // The callback arrives at least a frame later, when the scene may be gone, so it holds a
    // reference and tests it. Passing true for loadnav reads the heights and the grid that walks
    // rely on.
    mMap->LoadAsync(mapid, lightmapid, true, [self = Ref(this)](int) {
        if (self) self->OnMapLoaded();
    });
}

// Creates the figure only now, when map and grid have been read. On failure mWalker stays null,
// which makes Update ignore taps.
void Map3DScene::OnMapLoaded() {
    const auto copy = AssetManager::LoadAsset(walkerTemplate, true).As<GameObject>();
    if (copy) mWalker = copy->GetComponent<Map3DWalker>();
    if (!mWalker) {
        Log::Error("{0} holds no walker", walkerTemplate);
        if (copy) Engine::Destroy(copy);
        return;
    }
    // Refused here once, rather than at every tap.
    if (!mWalker->moveTransform) {
        Log::Error("{0}: the walker has no moveTransform", walkerTemplate);
        Engine::Destroy(copy);
        mWalker = nullptr;
        return;
    }
    copy->transform()->SetParent(transform(), true);
    mWalker->moveTransform->SetPosition(walkerStart);
    mWalker->SetWalkEndCallback([walker = mWalker] {
        const Vector3 at = walker->moveTransform->position();
        Log::Info("the figure arrived at {0:F1} {1:F1} {2:F1}", at.x, at.y, at.z);
    });
    Log::Info("the 3D map {0} is open", mapid);
}

void Map3DScene::Update() {
    if (!mWalker || !mLens || !Input::GetMouseButtonDown(0)) return;
    // A tap on the interface is the interface's.
    if (Engine::UI::EventSystem::IsPointerOverGameObject()) return;
    const Ray ray = mLens->ScreenPointToRay(Input::mousePosition());
    // A level or rising ray does not meet the ground in front of a camera above it, and the test
    // also rules out dividing by zero below.
    if (ray.direction.y >= 0) return;
    // Meets the plane y = 0, not the terrain: from height 10 with direction.y -0.5 the distance
    // along the ray is 20. Only x and z are passed on, as the walker takes its height from the
    // map.
    const Vector3 point = ray.GetPoint(-ray.origin.y / ray.direction.y);
    Log::Info("the figure walks to {0:F1} {1:F1}", point.x, point.z);
    mWalker->WalkTo(point.x, point.z, true);
}

}  // namespace Zentho
