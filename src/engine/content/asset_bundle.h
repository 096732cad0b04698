#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/bundle_archive.h"
#include "engine/core/async_operation.h"
#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"

namespace Engine {

class AssetBundle;
class StoredAsset;
struct SceneSource;

struct AssetBundleCreateRequest final : AsyncOperation {
    static void Describe(TypeBuilder<AssetBundleCreateRequest>& type);

    /// None until it is done, and after a failure.
    std::shared_ptr<AssetBundle> assetBundle;
};

struct AssetBundleRequest final : AsyncOperation {
    static void Describe(TypeBuilder<AssetBundleRequest>& type);

    /// None until it is done, and after a failure.
    Held<Object> asset;
};

/// Assets that are shipped and loaded together. Each is made when first asked for, and is the same object from then on.
///
/// A bundle counts as loaded while somebody holds it and until `Unload`. In that time its scenes can be loaded by name
/// and the assets of other bundles can refer to its own. Nothing here throws for bad content: a file that is no bundle
/// gives none after a warning, an asset that cannot be made gives none after an error. Main thread only.
class AssetBundle final : public Asset {
public:
    static void Describe(TypeBuilder<AssetBundle>& type);

    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetBundle> LoadFromMemory(ByteView file);
    /// These read the file and decode its pictures and sounds on the loading thread.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string path);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(Bytes file);

    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

    /// The asset that a document names, out of the loaded bundles or the built-in resources. Throws when it cannot be
    /// made, and gives none when there is no such asset.
    static Held<Object> Resolve(std::string_view address, const TypeInfo& wanted);

    ~AssetBundle() override;

    /// Whether it holds scenes, and so nothing else that can be asked for.
    bool isStreamedSceneAssetBundle() const { return !mScenes.empty(); }
    /// Of the files that it holds, in bytes.
    size_t dataSize() const;
    /// Full paths, such as "assets/res/ui/coin.png".
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const { return Find(name, TypeOf<Object>()) != nullptr; }

    /// The first `type` of that name. A name is a full path, a path below the project folder with or without its
    /// extension, or the asset's own name, in any letter case. A template is given as its root object.
    Held<Object> LoadAsset(std::string_view name, const TypeInfo& type = TypeOf<Object>());
    template <class T>
    Held<T> LoadAsset(std::string_view name) {
        return LoadAsset(name, TypeOf<T>()).template As<T>();
    }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string name, const TypeInfo& type = TypeOf<Object>());
    std::vector<Held<Object>> LoadAllAssets(const TypeInfo& type = TypeOf<Object>());

    /// Destroys the bundle and, if asked to, the objects that were loaded from it, whoever holds them.
    void Unload(bool unloadAllLoadedObjects);
    /// Lets go of the loaded objects, so that those which nobody else holds are freed.
    void ReleaseUnusedAssets();

private:
    friend class Resources;

    using Assets = std::vector<std::shared_ptr<StoredAsset>>;
    enum class Origin { Bundle, BuiltIn };

    AssetBundle(BundleArchive archive, Origin origin);

    /// Any thread may read a bundle; the main thread then publishes it.
    static std::shared_ptr<AssetBundle> Read(const std::function<Bytes()>& file, std::string_view source,
                                             Origin origin);
    static std::shared_ptr<AssetBundle> Publish(std::shared_ptr<AssetBundle> bundle);
    static std::shared_ptr<AssetBundleCreateRequest> ReadAsync(std::function<Bytes()> file, std::string source);

    void Dismantle() override;
    std::shared_ptr<StoredAsset> Find(std::string_view name, const TypeInfo& type) const;
    std::shared_ptr<StoredAsset> Find(const AssetAddress& address, const TypeInfo& wanted) const;

    Origin mOrigin;
    Assets mAssets;
    /// By every name that `LoadAsset` takes.
    TextMap<Assets> mByName;
    std::vector<std::shared_ptr<const SceneSource>> mScenes;
};

}  // namespace Engine
