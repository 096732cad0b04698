/*
 * Ties the engine's path host to a scene component and loads map grids into it. ReadMapGrid asks
 * ActivePathHost for a host, which falls back on PathGridManager and at last on a bare PathFinder.
 * The component owns the host, so the host goes when the component does, and the manager's
 * reference has to be tested before use.
 */
#include "maps/path_grid_manager.h"

#include "assets/asset_manager.h"
#include "engine/core/log.h"

using namespace Engine;

namespace Zentho {

void PathFinder::Describe(TypeBuilder<PathFinder>& type) {
    // Scripts find it in the global module, and tune the searches through it.
    type.Name("PathFinder")
        .StaticProperty("active", &PathFinder::Active)
        .Property(
            "maxFrameTime", [](const PathFinder& finder) { return finder.mHost.maxFrameTime; },
            [](PathFinder& finder, float milliseconds) { finder.mHost.maxFrameTime = milliseconds; })
        .Property(
            "logPathResults", [](const PathFinder& finder) { return finder.mHost.logPathResults; },
            [](PathFinder& finder, bool log) { finder.mHost.logPathResults = log; })
        .Property(
            "showGraphs", [](const PathFinder& finder) { return finder.mHost.showGraphs; },
            [](PathFinder& finder, bool show) { finder.mHost.showGraphs = show; })
        .Property(
            "showNavGraphs", [](const PathFinder& finder) { return finder.mHost.showNavGraphs; },
            [](PathFinder& finder, bool show) { finder.mHost.showNavGraphs = show; })
        .Property("pending", [](const PathFinder& finder) { return finder.mHost.pending(); });
}

Ref<PathFinder> PathFinder::Active() {
    const PathHost* active = PathHost::Active();
    if (active == nullptr) return nullptr;
    // The engine knows only the bare host, so its owner is found by comparing addresses; a scene
    // may hold several finders.
    for (const Ref<Component>& found : FindObjectsOfType(TypeOf<PathFinder>())) {
        Ref<PathFinder> finder = found.As<PathFinder>();
        if (finder && &finder->mHost == active) return finder;
    }
    return nullptr;
}

void PathGridManager::Describe(TypeBuilder<PathGridManager>& type) {
    // Scripts find it in the global module.
    type.Name("PathGridManager")
        .StaticField("LayerGround", &PathGridManager::LayerGround)
        .StaticField("LayerSky", &PathGridManager::LayerSky)
        .Static("CreateInstance", &PathGridManager::CreateInstance);
}

void PathGridManager::CreateInstance() {
    // One whose finder went with its scene is replaced.
    if (sInstance && sInstance->mFinder) {
        Log::Error("PathGridManager.Instance already exist");
        return;
    }
    sInstance.reset(new PathGridManager());
}

// A finder already in the scene is taken over, and its search settings are overwritten with the
// ones below.
PathGridManager::PathGridManager() {
    mFinder = FindObjectOfType<PathFinder>();
    if (!mFinder) mFinder = GameObject::New("PathFinder")->AddComponent<PathFinder>();
    PathHost& host = mFinder->host();
    host.heuristic = Heuristic::Manhattan;
    host.logPathResults = false;
    // In milliseconds: the time that searches may take in one frame.
    host.maxFrameTime = 10;
    host.showGraphs = false;
    host.showNavGraphs = false;
    host.colouring = GraphColouring::Tags;
}

PathHost& ActivePathHost() {
    if (PathHost* host = PathHost::Active()) return *host;
    // A manager whose host has gone makes a new one.
    if (PathGridManager::Instance() == nullptr || !PathGridManager::Instance()->finder())
        PathGridManager::CreateInstance();
    // Asked again because the manager may have taken over a finder without making its host active.
    // The new finder below does so in its Awake.
    if (PathHost* host = PathHost::Active()) return *host;
    return GameObject::New("PathFinder")->AddComponent<PathFinder>()->host();
}

// The grid returned still belongs to the host and must not be deleted by the caller.
const GridGraph* ReadMapGrid(const std::string& subPath, GridPlane plane) {
    if (const auto bytes = Asset::AssetManager::LoadData("Config", subPath)) {
        try {
            PathHost& host = ActivePathHost();
            host.Deserialize(*bytes, plane);
            return host.FirstGrid();
        } catch (const Exception& failure) {
            // The reason is logged here; control then falls through to the error that names the
            // file, as it does for missing data.
            Log::Warning(failure.what());
        }
    }
    Log::Error("地图加载错误 {0}", subPath);
    return nullptr;
}

}  // namespace Zentho
