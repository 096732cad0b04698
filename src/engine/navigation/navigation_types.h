#pragma once

namespace Engine {

/// Registers the described types of this folder and of those it stands on.
void RegisterNavigationTypes();

}  // namespace Engine
