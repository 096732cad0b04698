#pragma once

namespace Engine {

/// Registers the described types of this folder and of those above it.
void RegisterSceneTypes();

}  // namespace Engine
