#pragma once

namespace Zentho {

/// Registers the described types of this folder, and the foundation's.
void RegisterPlatformTypes();

}  // namespace Zentho
