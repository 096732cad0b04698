#pragma once

namespace Zentho {

void RegisterLauncherTypes();

}  // namespace Zentho
