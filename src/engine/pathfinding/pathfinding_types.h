#pragma once

namespace Engine {

/// Registers the described types of this folder.
void RegisterPathfindingTypes();

}  // namespace Engine
