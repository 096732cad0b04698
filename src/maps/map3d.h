#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/pathfinding/path_host.h"
#include "engine/render/lighting.h"
#include "engine/scene/behaviour.h"

namespace Engine {
class Camera;
class Renderer;
class Terrain;
class Texture;
}  // namespace Engine

namespace Zentho {

struct Map3DConfig {
    static void Describe(Engine::TypeBuilder<Map3DConfig>& type);
    int mapid = 0;
};

/// Heights of a 3D map on a square lattice of `step`, keyed by coordinates written with two decimals.
struct Map3DHeightData {
    static void Describe(Engine::TypeBuilder<Map3DHeightData>& type);
    std::map<std::string, std::map<std::string, std::string>> data;
    Engine::Vector3 minPos{};
    Engine::Vector3 maxPos{};
    float step = 0.35f;

    /// 0 outside the bounds or where the table has no entry.
    float GetHeight(float x, float z) const;
    /// Throws `Exception` for a document that does not fit.
    static Map3DHeightData Parse(std::string_view text, std::string_view source);
};

struct Map3DRenderData {
    static void Describe(Engine::TypeBuilder<Map3DRenderData>& type);
    Engine::LightmapsMode lightmapMode = Engine::LightmapsMode::NonDirectional;
    Engine::AmbientMode ambientMode = Engine::AmbientMode::Flat;
    Engine::Color ambientLight = Engine::kWhite;
    float ambientIntensity = 1;
    Engine::Color ambientEquatorColor = Engine::kWhite;
    Engine::Color ambientGroundColor = Engine::kWhite;
    Engine::Color ambientSkyColor = Engine::kWhite;
    int defaultReflectionResolution = 128;
    bool fog = false;
    Engine::Color fogColor{0.5f, 0.5f, 0.5f};
    float fogDensity = 0.01f;
    float fogEndDistance = 300;
    Engine::FogMode fogMode = Engine::FogMode::Linear;
    float fogStartDistance = 0;
    float haloStrength = 0.5f;
};

struct Map3DModelLightData {
    static void Describe(Engine::TypeBuilder<Map3DModelLightData>& type);
    int index = 0;
    Engine::Vector4 scaleOffset{1, 1, 0, 0};
};

/// The baked lighting of a 3D map, on its lighting template.
class Map3DLightmapData final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Map3DLightmapData>& type);
    Map3DRenderData renderData;
    /// Directional maps.
    std::vector<std::shared_ptr<Engine::Texture>> nearTextureList;
    /// Colour maps.
    std::vector<std::shared_ptr<Engine::Texture>> farTextureList;
    std::vector<Map3DModelLightData> modelLightList;
};

/// Installs and resets a map's baked lighting.
class Map3DLightmap final {
public:
    static void LoadLightmap(const Map3DLightmapData& data, Engine::Ref<Engine::Transform> model);
    static void LoadLightmapTexture(const Map3DLightmapData& data);
    /// Only when the model has as many mesh renderers as there are records.
    static void LoadLightmapModel(const Map3DLightmapData& data, Engine::Ref<Engine::Transform> model);
    static void LoadRender(const Map3DLightmapData& data);
    static void ResetRender();
};

/// A template's own lightmaps, added to the scene's when it is made.
class PrefabLightmapData final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<PrefabLightmapData>& type);

    struct RendererInfo {
        static void Describe(Engine::TypeBuilder<RendererInfo>& type);
        Engine::Ref<Engine::Renderer> renderer;
        Engine::Ref<Engine::Terrain> terrain;
        int lightmapIndex = 0;
        Engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};
    };

    std::vector<RendererInfo> m_RendererInfo;
    std::vector<std::shared_ptr<Engine::Texture>> m_Lightmaps;
    std::vector<std::shared_ptr<Engine::Texture>> m_Lightmaps2;
    Engine::LightmapsMode m_LightmapsMode = Engine::LightmapsMode::NonDirectional;

    void ApplyLightMaps();
    /// Colour maps already in the scene are shared, not added again.
    static void ApplyLightMaps(const std::vector<RendererInfo>& infos,
                               const std::vector<std::shared_ptr<Engine::Texture>>& lightmaps,
                               const std::vector<std::shared_ptr<Engine::Texture>>& directions,
                               Engine::LightmapsMode mode);

private:
    void Awake() override;
};

/// The authoring side's record of lightmap remapping; empty at run time.
class PrefabLightmapGenerator final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<PrefabLightmapGenerator>& type);
    struct Remap {
        int index = 0;
        std::shared_ptr<Engine::Texture> color, direction, shadowMask;
    };
    static inline std::vector<Remap> sceneLightmaps;
};

/// One loaded 3D map: its configuration, height table, path grid (in the active host), model and baked lighting.
class Map3D final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Map3D>& type);

    static inline Engine::Ref<Map3D> CurrentMap;

    std::optional<Map3DConfig> mapConfig;
    std::optional<Map3DHeightData> heightData;
    int xGrid = 0, yGrid = 0;
    float graphSize = 1;
    /// From world x and z to the grid's corner.
    Engine::Vector2 offset{};
    int mapid = 0, lightmapid = 0;
    Engine::Ref<Engine::Transform> model;

    /// The callback hears 100 once everything is in.
    void LoadAsync(int mapid, int lightmapid, bool loadnav, std::function<void(int)> callback);
    void Release();
    float GetHeight(float x, float z) const;
    /// Cell x, 0, cell z; cells left of or below the grid come out negative.
    Engine::Vector3 World2GridPos(Engine::Vector3 pos) const;
    bool IsWalkableCell(int cx, int cz) const;
    bool IsWalkable(Engine::Vector3 pos) const;
    bool IsTransparent(Engine::Vector3 pos) const;
    bool IsLinePath(Engine::Vector3 start, Engine::Vector3 end) const;
    std::vector<int> GetTransferList() const { return {}; }

private:
    Engine::Routine LoadRoutine(bool loadnav, std::function<void(int)> callback);
    void ReadConfig();
    void ReadHeight();
    void ReadGrid();
    void LoadModel();
    void LoadLighting();
    const Engine::GridGraph* Grid() const;

    std::shared_ptr<Engine::Coroutine> mLoadRoutine;
};

/// Moves a character over the current 3D map on the ground plane, standing on the height table; straight when the
/// line is free, otherwise along a smoothed path. Fades its model on see-through cells.
class Map3DWalker final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Map3DWalker>& type);

    Engine::Ref<Map3DWalker> followWalker;
    float followDis = 0;
    float followRate = 1;
    std::string onMapName;
    Engine::Ref<Engine::Transform> moveTransform;
    Engine::Ref<Engine::Transform> rotateTransform;
    bool moveable = true;
    float moveSpeed = 3;
    float rotateSpeed = 10;
    float moveNextDist = 0.5f;

    bool isPathing() const { return mIsPathing; }
    float modelAlpha() const { return mAlpha; }
    void SetModelAlpha(float alpha) { SetTransparent(alpha); }

    void SetPathMode(int mode);
    void SetTraversableTags(int tags) { mRequester.traversableTags = static_cast<std::uint32_t>(tags); }
    void SetMapID(std::string name) { onMapName = std::move(name); }
    void WalkTo(float x, float z, bool useLine);
    void StopWalk() { ClearPath(); }
    void ClearPath();
    const std::vector<Engine::Vector3>* GetPath() const;
    Engine::Vector3 GetWayPoint() const;
    int GetWayPointIndex() const { return mPathIndex; }
    void Follow(Engine::Ref<Map3DWalker> walker, float distance);
    void FollowTo(Engine::Vector3 pos);
    void SetWalkEndCallback(std::function<void()> f) { mEndCallback = std::move(f); }
    void SetWalkStartCallback(std::function<void()> f) { mStartCallback = std::move(f); }
    void SetTransparent(float alpha);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnPath(const std::shared_ptr<Engine::Path>& path);
    void StartWalk();
    Engine::Vector3 NextStep(float dt);
    void Move(Engine::Vector3 step);
    Engine::Routine FollowRoutine();
    Engine::Vector3 Position() const;

    Engine::PathRequester mRequester;
    Engine::SimpleSmoothModifier mSmoothing{.maxSegmentLength = 0.7f, .iterations = 2};
    std::shared_ptr<Engine::Path> mFoundPath;
    std::vector<Engine::Vector3> mLinePath;
    int mPathIndex = 0;
    bool mIsPathing = false;
    bool mIsFollowing = false;
    float mAlpha = 1;
    bool mRenderersFound = false;
    std::vector<Engine::Ref<Engine::Renderer>> mRenderers;
    std::function<void()> mEndCallback, mStartCallback;
};

/// A scene's 3D map: opens it once the scene stands, brings in the walker from its template, and walks it to the
/// ground where the player taps, with the first camera found under this object.
class Map3DScene final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<Map3DScene>& type);

    int mapid = 1;
    int lightmapid = 1;
    std::string walkerTemplate;
    Engine::Vector3 walkerStart{};

    Engine::Ref<Map3D> map() const { return mMap; }
    Engine::Ref<Map3DWalker> walker() const { return mWalker; }

private:
    void Start() override;
    void Update() override;
    void OnMapLoaded();

    Engine::Ref<Map3D> mMap;
    Engine::Ref<Map3DWalker> mWalker;
    Engine::Ref<Engine::Camera> mLens;
};

}  // namespace Zentho
