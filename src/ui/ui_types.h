#pragma once

namespace Zentho::UI {

/// Registers the described types of this folder.
void RegisterUiTypes();

}  // namespace Zentho::UI
