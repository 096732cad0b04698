#pragma once

namespace Engine {

/// Registers the described types of this folder, and the kinds of asset that it draws.
void RegisterRenderTypes();

}  // namespace Engine
