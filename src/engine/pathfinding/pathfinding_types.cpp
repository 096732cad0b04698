/*
 * Hands the path modifiers and the smoothing enumeration to `RegisterTypes` in one call.
 */
#include "engine/pathfinding/pathfinding_types.h"

#include "engine/pathfinding/path_host.h"

namespace Engine {

void RegisterPathfindingTypes() {
    RegisterTypes<SimpleSmoothModifier, SimpleSmoothModifier::SmoothType, StraightenModifier, StartEndModifier>();
}

}  // namespace Engine
