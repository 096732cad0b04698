/*
 * Turns a bundle file into assets that can be looked up by name and made on demand. Loading has
 * two steps: Read builds the bundle from its archive, and Publish, on the main thread, lists it
 * and offers its scenes. The asynchronous loads run Read and the decoding on the loading thread
 * and hand the result to Publish. The constructor files each asset under several lower-case names
 * in mByName, which both forms of Find search, one for names given by callers and one for
 * addresses in documents. The objects themselves come from the StoredAsset that was found.
 */
#include "engine/content/asset_bundle.h"

#include "engine/content/content_types.h"
#include "engine/content/loading_thread.h"
#include "engine/content/resources.h"
#include "engine/content/stored_asset.h"
#include "engine/core/files.h"
#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/scene/template.h"

namespace Engine {
namespace {

constexpr const char* kMemory = "in memory";

/// In the order they were loaded, without the built-in resources.
std::vector<AssetBundle*>& LoadedBundles() {
    return Immortal<std::vector<AssetBundle*>>();
}

std::string FullPathOf(const BundleEntry& entry) {
    return NormalizedPath(entry.folder + "/" + entry.path);
}

std::shared_ptr<const SceneSource> SceneOf(const BundleEntry& entry, int buildIndex) {
    if (!entry.document) throw Exception(Format("the scene {0} is empty", entry.path));
    // The entry is captured by value, since the reader outlives the archive that the entry came
    // from. The document is shared, not copied. References to assets are resolved only when the
    // scene is read, so the bundles they need may be loaded after this one.
    const auto read = [entry] { return Template::ReadScene(*entry.document, entry.path, AssetBundle::Resolve); };
    return std::make_shared<const SceneSource>(SceneSource{entry.name, buildIndex, read});
}

Held<Object> LoadOrLog(const std::shared_ptr<StoredAsset>& stored) {
    Held<Object> object;
    // When Load throws, the object stays empty, so callers see a failed asset and a missing one
    // alike.
    if (stored) Guarded([&] { object = stored->Load(); });
    return object;
}

}  // namespace

void AssetBundleCreateRequest::Describe(TypeBuilder<AssetBundleCreateRequest>& type) {
    type.Base<AsyncOperation>().Property("assetBundle",
                                         [](const AssetBundleCreateRequest& self) { return self.assetBundle; });
}

void AssetBundleRequest::Describe(TypeBuilder<AssetBundleRequest>& type) {
    type.Base<AsyncOperation>().Property("asset", [](const AssetBundleRequest& self) { return self.asset; });
}

void AssetBundle::Describe(TypeBuilder<AssetBundle>& type) {
    const std::vector<Value> anyType{Value(TypeOf<Object>())};
    // LoadAsset is overloaded with a template, so a lambda picks the form that takes the type as
    // an argument.
    const auto loadAsset = [](AssetBundle& self, std::string_view name, const TypeInfo& wanted) {
        return self.LoadAsset(name, wanted);
    };
    type.Static("LoadFromFile", LoadFromFile)
        .Static("LoadFromMemory", LoadFromMemory)
        .Static("LoadFromFileAsync", LoadFromFileAsync)
        .Static("LoadFromMemoryAsync", LoadFromMemoryAsync)
        .Static("GetAllLoadedAssetBundles", GetAllLoadedAssetBundles)
        .Property("isStreamedSceneAssetBundle", &AssetBundle::isStreamedSceneAssetBundle)
        .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
        .Method("Contains", &AssetBundle::Contains)
        .Method("LoadAsset", loadAsset, anyType)
        .Method("LoadAssetAsync", &AssetBundle::LoadAssetAsync, anyType)
        .Method("LoadAllAssets", &AssetBundle::LoadAllAssets, anyType)
        .Method("Unload", &AssetBundle::Unload);
}

AssetBundle::AssetBundle(BundleArchive archive, Origin origin) : mOrigin(origin) {
    SetName(std::move(archive.name));
    for (BundleEntry& entry : archive.entries) {
        if (entry.type == kSceneEntry) {
            // Built-in scenes are numbered from 0 in archive order; those of other bundles have no
            // build index and get -1.
            mScenes.push_back(SceneOf(entry, origin == Origin::BuiltIn ? static_cast<int>(mScenes.size()) : -1));
            continue;
        }
        const std::string path = NormalizedPath(entry.path);
        // In a bundle, "Res/UI/Coin.png" in the folder "Assets" is found as "res/ui/coin.png",
        // "res/ui/coin", "assets/res/ui/coin.png" and by its own name. Built-in resources answer
        // to the first two only. A name that occurs twice does no harm, as a search stops at the
        // first match.
        std::vector<std::string> names{path, std::string(WithoutExtension(path))};
        if (origin == Origin::Bundle) names.insert(names.end(), {FullPathOf(entry), ToLower(entry.name)});

        // The first entry of a file is its main asset and has an address without a name; those
        // right after it with the same path add theirs, as in "asset:Res/UI/Coin.png#Coin_0". This
        // relies on the entries of one file being neighbours.
        const bool isMain = mAssets.empty() || mAssets.back()->entry().path != entry.path;
        const AssetAddress own{origin == Origin::BuiltIn, entry.path, isMain ? "" : entry.name};
        // The entry is moved from here on, so the names and the address have to be built before.
        mAssets.push_back(std::make_shared<StoredAsset>(std::move(entry), own.ToString()));
        for (const std::string& name : names) mByName[name].push_back(mAssets.back());
    }
}

AssetBundle::~AssetBundle() {
    // The list holds plain pointers, so none may outlast its bundle. After Dismantle there is
    // nothing left to erase.
    std::erase(LoadedBundles(), this);
}

std::shared_ptr<AssetBundle> AssetBundle::Read(const std::function<Bytes()>& file, std::string_view source,
                                               Origin origin) {
    try {
        // The constructor is private, which rules out make_shared.
        return std::shared_ptr<AssetBundle>(new AssetBundle(BundleArchive::Read(file()), origin));
    } catch (const std::exception& failure) {
        Log::Warning("The bundle {0} cannot be read: {1}", source, failure.what());
        return nullptr;
    }
}

// Only here does a bundle become visible to Resolve and its scenes to the scene manager. A failed
// Read passes through as none. Built-in resources stay out of the list, since Resolve reaches them
// separately.
std::shared_ptr<AssetBundle> AssetBundle::Publish(std::shared_ptr<AssetBundle> bundle) {
    if (!bundle) return nullptr;
    RegisterContentTypes();
    if (bundle->mOrigin == Origin::Bundle) LoadedBundles().push_back(bundle.get());
    for (const auto& scene : bundle->mScenes) SceneManager::Offer(scene);
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::ReadAsync(std::function<Bytes()> file, std::string source) {
    const auto request = std::make_shared<AssetBundleCreateRequest>();
    // A slot shared by both steps: the loading thread fills it, and the main thread then empties
    // it.
    const auto bundle = std::make_shared<std::shared_ptr<AssetBundle>>();
    LoadingThread::Run(
        [bundle, file = std::move(file), source = std::move(source)] {
            *bundle = Read(file, source, Origin::Bundle);
            if (!*bundle) return;
            for (const auto& stored : (*bundle)->mAssets) stored->Decode();
        },
        [bundle, request] {
            request->assetBundle = Publish(std::move(*bundle));
            // Completed last, so that whoever waits for the request finds the bundle in place.
            // After a failure it completes as well, with none.
            request->Complete();
        });
    return request;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    return Publish(Read([&] { return ReadWholeFile(path); }, path, Origin::Bundle));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(ByteView file) {
    return Publish(Read([&] { return Bytes(file.begin(), file.end()); }, kMemory, Origin::Bundle));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path) {
    // The path is copied in a statement of its own. Within the call below, the move into the
    // source name could happen first, because the order of arguments is not fixed.
    auto read = [path] { return ReadWholeFile(path); };
    return ReadAsync(std::move(read), std::move(path));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(Bytes file) {
    // The bytes are moved out rather than copied, so this reader can deliver the file only once.
    return ReadAsync([file = std::move(file)]() mutable { return std::move(file); }, kMemory);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> bundles;
    for (AssetBundle* bundle : LoadedBundles()) bundles.push_back(AsAsset<AssetBundle>(bundle));
    return bundles;
}

Held<Object> AssetBundle::Resolve(std::string_view address, const TypeInfo& wanted) {
    const std::optional<AssetAddress> parsed = AssetAddress::Parse(address);
    if (!parsed) throw Exception(Format("\"{0}\" starts with neither \"asset:\" nor \"resource:\"", address));

    // Bundles are asked in the order they were loaded, and the first that has the address wins,
    // even with an asset of another type. The built-in bundle may be none.
    for (const AssetBundle* bundle : parsed->isBuiltIn ? std::vector{Resources::Bundle()} : LoadedBundles()) {
        if (const auto stored = bundle ? bundle->Find(*parsed, wanted) : nullptr) return stored->Load();
    }
    return nullptr;
}

std::shared_ptr<StoredAsset> AssetBundle::Find(std::string_view name, const TypeInfo& type) const {
    const auto named = mByName.find(NormalizedPath(name));
    if (named == mByName.end()) return nullptr;
    // Several assets can share a name, such as those made from one file, so the wanted type
    // decides between them.
    const auto found = std::ranges::find_if(named->second, [&](const auto& stored) { return stored->Is(type); });
    return found == named->second.end() ? nullptr : *found;
}

std::shared_ptr<StoredAsset> AssetBundle::Find(const AssetAddress& address, const TypeInfo& wanted) const {
    const auto named = mByName.find(NormalizedPath(address.path));
    if (named == mByName.end()) return nullptr;

    // One of another type is better than none: the reader can then say what is wrong with it.
    std::shared_ptr<StoredAsset> first;
    for (const auto& stored : named->second) {
        // mByName also leads here from shortened paths and bare names, but an address has to give
        // the path with its extension.
        if (!EqualsIgnoreCase(stored->entry().path, address.path)) continue;
        // An address without a name fits every asset of the file, which leaves the choice to the
        // wanted type.
        if (!address.name.empty() && !EqualsIgnoreCase(stored->entry().name, address.name)) continue;
        if (stored->Is(wanted)) return stored;
        if (!first) first = stored;
    }
    return first;
}

size_t AssetBundle::dataSize() const {
    size_t size = 0;
    for (const auto& stored : mAssets) size += stored->entry().data ? stored->entry().data->size() : 0;
    return size;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& stored : mAssets) names.push_back(FullPathOf(stored->entry()));
    // Assets of one file repeat its path. Only repeats next to each other are dropped.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

Held<Object> AssetBundle::LoadAsset(std::string_view name, const TypeInfo& type) {
    return LoadOrLog(Find(name, type));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string name, const TypeInfo& type) {
    const auto request = std::make_shared<AssetBundleRequest>();
    const std::shared_ptr<StoredAsset> stored = Find(name, type);
    // An asset that is missing or already loaded leaves nothing to decode, but the request still
    // goes through the thread and completes later.
    const auto decode = [stored = stored && !stored->Loaded() ? stored : nullptr] {
        if (stored) stored->Decode();
    };
    // The asset is looked up again at the end: if the bundle was dismantled meanwhile, its names
    // are gone and the request completes with none. The type is held by reference and must outlive
    // the request.
    LoadingThread::Run(decode, [self = AsAsset<AssetBundle>(this), name = std::move(name), &type, request] {
        if (self) request->asset = self->LoadAsset(name, type);
        request->Complete();
    });
    return request;
}

std::vector<Held<Object>> AssetBundle::LoadAllAssets(const TypeInfo& type) {
    std::vector<Held<Object>> objects;
    for (const auto& stored : mAssets) {
        if (const Held<Object> object = stored->Is(type) ? LoadOrLog(stored) : nullptr) objects.push_back(object);
    }
    return objects;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        // This has to come first, because Dismantle clears mAssets and with it the way to the
        // loaded objects.
        for (const auto& stored : mAssets) stored->DestroyLoaded();
    }
    DestroyImmediate(this);
}

void AssetBundle::ReleaseUnusedAssets() {
    for (const auto& stored : mAssets) stored->Release();
}

// Whoever still holds the bundle keeps an empty one in which no name is found. Leaving the list at
// once, not when the last holder lets go, keeps Resolve from searching it.
void AssetBundle::Dismantle() {
    std::erase(LoadedBundles(), this);
    mScenes.clear();
    mByName.clear();
    mAssets.clear();
    MarkDestroyed();
}

}  // namespace Engine
