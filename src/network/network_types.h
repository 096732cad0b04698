#pragma once

namespace Zentho {

void RegisterNetworkTypes();

}  // namespace Zentho
