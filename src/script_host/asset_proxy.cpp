/*
 * Describes the asset facade to the scripts. Many entries bind `AssetManager` directly; the
 * helpers here adapt those whose results or arguments do not suit a script, such as an optional
 * result, a callback or an object that may be destroyed. Unloading an object goes through
 * `UnLoadIfAlive` to `UnLoadObject`, which chooses by the kind of object. `GC` runs the separate
 * collections in a fixed order.
 */
#include "script_host/asset_proxy.h"

#include "assets/asset_manager.h"
#include "engine/content/resources.h"
#include "engine/core/content_guard.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "script_host/lua_manager.h"

using namespace Engine;

namespace Zentho::Lua {
namespace {

using Asset::AssetCallback, Asset::AssetManager;
using Path = const std::string&;

// Data that cannot be had comes back as empty bytes, so a script need not deal with an absent
// result.
Bytes LoadData(std::string_view folder, std::string_view subPath, std::optional<std::string_view> postFix) {
    return AssetManager::LoadData(folder, subPath, postFix).value_or(Bytes());
}

/// The two that ask about an object take it as any value, since a destroyed one could not be passed otherwise.
bool IsObjectDestroyed(const Value& obj) {
    // None counts as destroyed. A number or a string goes to `Refuse`, so that a wrong argument is
    // not mistaken for a destroyed object.
    if (!obj.IsNone() && obj.kind() != Kind::Object) obj.Refuse(*kShapeOf<Object>);
    return !obj.AsObject();
}

void UnLoadIfAlive(const Value& obj, bool immediate) {
    if (!IsObjectDestroyed(obj)) AssetProxy::UnLoadObject(obj.AsObject(), immediate);
}

// The first argument only keeps a place in the scripts' call; the bundle path alone decides what
// is loaded.
Held<Shader> FindShader(std::string_view, Path bundlePath) {
    return AssetManager::LoadAsset(bundlePath, false).As<Shader>();
}

// Fixes the callback as empty, so that one wrapper serves all three unload functions and scripts
// can leave out the two flags.
template <auto Unload>
void UnloadWithoutCallback(std::string_view path, bool release, bool dispose) {
    Unload(path, release, dispose, {});
}

}  // namespace

void AssetProxy::Describe(TypeBuilder<AssetProxy>& type) {
    // Defaults stand for the last parameters. Where a C++ name is overloaded, `Overload` states
    // which signature to bind, since the bare name would be ambiguous.
    type.Static("LoadData", LoadData, Defaults(nullptr))
        .Static("LoadDataString", AssetManager::LoadDataString, Defaults(nullptr))
        .Static("CheckAssetExist", AssetManager::CheckAssetExist, Defaults(false))
        .Static("CheckAssetLoadable", AssetManager::CheckAssetLoadable, Defaults(nullptr, false))
        .Static("LoadAsset", Overload<Path, Path, AssetCallback, bool>(AssetManager::LoadAsset), Defaults(false))
        .Static("LoadAsset", Overload<Path, bool>(AssetManager::LoadAsset), Defaults(false))
        .Static("LoadScene", AssetManager::LoadScene, Defaults(nullptr, LoadSceneMode::Single))
        .Static("LoadAssetBundle", Overload<Path, AssetCallback, bool>(AssetManager::LoadAssetBundle),
                Defaults(nullptr, false))
        .Static("UnLoadObject", UnLoadIfAlive, Defaults(false))
        .Static("IsObjectDestroyed", IsObjectDestroyed)
        .Static("UnLoadAsset", UnloadWithoutCallback<AssetManager::UnLoadAsset>, Defaults(true, false))
        .Static("UnLoadScene", UnloadWithoutCallback<AssetManager::UnloadScene>, Defaults(true, false))
        .Static("UnLoadAssetBundle", UnloadWithoutCallback<AssetManager::UnloadAssetBundle>, Defaults(true, false))
        .Static("GetMaterial", [](Renderer& render) { return render.sharedMaterial(); })
        .Static("GetMaterials", [](Renderer& render) { return render.sharedMaterials; })
        .Static("FindShader", FindShader)
        .Static("GC", GC)
        .Static("SetLoaderGCInterval", [](float time) { AssetManager::GCIntervalTime = time; });
}

void AssetProxy::UnLoadObject(Ref<Object> obj, bool immediate) {
    // A bundle is settled first, because it is unloaded and not destroyed, whatever `immediate`
    // says.
    if (const auto bundle = AsAsset<AssetBundle>(obj)) return bundle->Unload(immediate);
    const bool isAsset = obj.As<Engine::Asset>() != nullptr;
    // A loaded template and its parts serve every later copy of it; other assets may be let go.
    if (obj && BelongsToContent(*obj) && (!isAsset || AsAsset<Template>(obj))) {
        return DestroyImmediateUnlessContent(obj);
    }
    if (isAsset) {
        // Without `immediate` nothing happens to an asset here; it is left to a later `GC` with
        // `unloadAsset`.
        if (immediate) DestroyImmediate(obj);
    } else {
        immediate ? DestroyImmediate(obj) : Destroy(obj);
    }
}

void AssetProxy::GC(bool froceGCLoader, bool unloadAsset, bool) {
    // The scripts go first: garbage of theirs may still hold assets, which the later steps would
    // then take to be in use. Without a `LuaManager` this step is skipped.
    if (const auto host = LuaManager::Instance()) host->LuaGC();
    AssetManager::GC(froceGCLoader);
    if (unloadAsset) Resources::UnloadUnusedAssets();
    CollectGarbage();
}

}  // namespace Zentho::Lua
