#pragma once

namespace Zentho {

/// Registers the described types of this folder.
void RegisterScriptHostTypes();

}  // namespace Zentho
