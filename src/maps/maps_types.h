#pragma once

namespace Zentho {

/// Registers the described types of this folder.
void RegisterMapsTypes();

}  // namespace Zentho
