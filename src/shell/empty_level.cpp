/*
 * Frees memory when the transition scene starts, scripts first, then loaders, then assets if
 * asked, and raises OnLevelUnload last, so that its listeners run after the cleanup.
 */
#include "shell/empty_level.h"

#include "assets/asset_manager.h"
#include "engine/content/resources.h"
#include "script_host/lua_manager.h"

using namespace Engine;

namespace {

Routine UnloadAssets() {
    co_yield Resources::UnloadUnusedAssets();
    // Lets a frame pass after the unloading before garbage is collected.
    co_yield NextFrame;
    CollectGarbage();
    EmptyLevel::OnLevelUnload();
}

}  // namespace

void EmptyLevel::Describe(TypeBuilder<EmptyLevel>& type) {
    type.StaticField("gcLua", &gcLua)
        .StaticField("gcLoader", &gcLoader)
        .StaticField("gcAsset", &gcAsset)
        .StaticField("OnLevelUnload", &OnLevelUnload);
}

void EmptyLevel::Start() {
    if (const auto host = LuaManager::Instance(); host && gcLua) host->LuaGC();
    Zentho::Asset::AssetManager::GC(gcLoader);
    if (gcAsset) {
        StartCoroutine(UnloadAssets());
    } else {
        OnLevelUnload();
    }
}
