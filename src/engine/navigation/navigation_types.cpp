/*
 * Registers the navigation types in one call, with the scene types registered before them.
 */
#include "engine/navigation/navigation_types.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_types.h"

namespace Engine {

void RegisterNavigationTypes() {
    using namespace AI;
    RegisterSceneTypes();
    RegisterTypes<NavMesh, NavMeshAgent, NavMeshPath, NavMeshHit, NavMeshTriangulation, NavMeshData,
                  NavMeshPathStatus>();
}

}  // namespace Engine
