#pragma once

namespace Zentho {

void RegisterUpdateTypes();

}  // namespace Zentho
