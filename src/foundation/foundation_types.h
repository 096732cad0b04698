#pragma once

namespace Zentho {

/// Registers the described types of this folder, and the scene's.
void RegisterFoundationTypes();

}  // namespace Zentho
