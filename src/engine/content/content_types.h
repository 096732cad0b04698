#pragma once

namespace Engine {

/// Registers the described types of this folder and of those above it.
void RegisterContentTypes();

}  // namespace Engine
