#pragma once

namespace Zentho::Asset {

/// Registers the described types of this folder, and those of engine/content.
void RegisterAssetsTypes();

}  // namespace Zentho::Asset
