#pragma once

#include <string>

#include "engine/pathfinding/path_host.h"
#include "engine/scene/behaviour.h"

namespace Zentho {

/// A scene's path-finding host: searches the requests of its walkers a little each frame.
class PathFinder final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<PathFinder>& type);

    /// The one whose host is the active one, if any.
    static Engine::Ref<PathFinder> Active();

    Engine::PathHost& host() { return mHost; }

private:
    void Awake() override { mHost.MakeActive(); }
    void Update() override { mHost.Step(); }

    Engine::PathHost mHost;
};

/// Makes sure that the scene has a path-finding host, and sets it up for maps. Names the two tags of map grids.
class PathGridManager final {
public:
    static void Describe(Engine::TypeBuilder<PathGridManager>& type);

    /// Cells that everybody may walk on.
    static constexpr int LayerGround = 0;
    /// Cells that only flying walkers cross.
    static constexpr int LayerSky = 1;

    static PathGridManager* Instance() { return sInstance.get(); }
    /// Logs an error when there is a manager already.
    static void CreateInstance();

    Engine::Ref<PathFinder> finder() const { return mFinder; }

private:
    PathGridManager();

    static inline std::unique_ptr<PathGridManager> sInstance;
    Engine::Ref<PathFinder> mFinder;
};

/// The active host, made through `PathGridManager::CreateInstance` when there is none.
Engine::PathHost& ActivePathHost();

/// Reads a map's grid file from the configuration data into the active host. None, with the error logged under
/// `subPath`, when the file is missing or does not read.
const Engine::GridGraph* ReadMapGrid(const std::string& subPath, Engine::GridPlane plane);

}  // namespace Zentho
