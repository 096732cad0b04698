#pragma once

#include "engine/core/object.h"

namespace Zentho::Lua {

/// The scripts' way to the asset facade. Most of its members only forward, and are in its description alone.
class AssetProxy {
public:
    static void Describe(Engine::TypeBuilder<AssetProxy>& type);

    /// A scene object or a component is destroyed, at once or at the frame's end. A bundle is unloaded, with its
    /// objects if `immediate`. Any other asset is unloaded only if `immediate`.
    static void UnLoadObject(Engine::Ref<Engine::Object> obj, bool immediate);

    /// Collects the scripts' garbage, then the idle loaders, then, if asked to, the assets that nobody holds.
    /// What is destroyed is freed in any case, so `full` adds nothing.
    static void GC(bool froceGCLoader, bool unloadAsset, bool full);
};

}  // namespace Zentho::Lua
