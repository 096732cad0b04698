#pragma once

namespace Engine {

void RegisterInputTypes();

}  // namespace Engine
