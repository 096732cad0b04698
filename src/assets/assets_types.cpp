/*
 * Registers the engine's content types first and then the described types of this folder, the
 * nested AtlasConfig::SpriteConfig among them, in one call without arguments.
 */
#include "assets/assets_types.h"

#include "assets/image_set_component.h"
#include "assets/image_set_manager.h"
#include "assets/loader_debugger.h"
#include "assets/object_pool_manager.h"
#include "assets/path_config.h"
#include "engine/content/content_types.h"

namespace Zentho::Asset {

void RegisterAssetsTypes() {
    Engine::RegisterContentTypes();
    Engine::RegisterTypes<PathConfig, AtlasConfig, AtlasConfig::SpriteConfig, ObjectPoolManager, ImageSetManager,
                          ImageSetComponent, LoaderDebugger, LoadedAssetDebugger>();
}

}  // namespace Zentho::Asset
