#pragma once

#include <string_view>

#include "engine/reflect/type_builder.h"

namespace Engine {

class AssetBundle;

/// The assets and scenes that are built into the app package and never updated. Main thread only.
class Resources {
public:
    static void Describe(TypeBuilder<Resources>& type);

    /// Their bundle, in the package's data folder.
    static constexpr std::string_view kFileName = "builtin.pak";

    /// Reads them unless that has been done, which makes the built-in scenes loadable by name. False when the package
    /// has none. `Load` does this by itself.
    static bool Open();

    /// The first `type` at a path such as "Prefabs/Toast", in any letter case and with either slash; none, and no
    /// message, when there is none. A template is given as its root object.
    static Held<Object> Load(std::string_view path, const TypeInfo& type = TypeOf<Object>());
    template <class T>
    static Held<T> Load(std::string_view path) {
        return Load(path, TypeOf<T>()).template As<T>();
    }

    /// Frees the assets, of these and of every loaded bundle, that nobody holds. The operation is done already.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

private:
    friend class AssetBundle;

    /// Null when the package has none.
    static AssetBundle* Bundle();
};

}  // namespace Engine
