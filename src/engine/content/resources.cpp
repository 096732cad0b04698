/*
 * Serves built-in assets from one bundle, which the first request reads and publishes and which is
 * kept until shutdown. Load reaches it through Open and Bundle, and gives null when the file is
 * missing.
 */
#include "engine/content/resources.h"

#include "engine/content/asset_bundle.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/immortal.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
namespace {

struct BuiltIn {
    BuiltIn() {
        FrameLoop::At(Stage::Shutdown).Add([this] { bundle = nullptr; });
    }

    std::shared_ptr<AssetBundle> bundle;
};

}  // namespace

void Resources::Describe(TypeBuilder<Resources>& type) {
    const auto load = [](std::string_view path, const TypeInfo& wanted) { return Load(path, wanted); };
    type.Static("Load", load, {Value(TypeOf<Object>())}).Static("UnloadUnusedAssets", UnloadUnusedAssets);
}

AssetBundle* Resources::Bundle() {
    std::shared_ptr<AssetBundle>& bundle = Immortal<BuiltIn>().bundle;
    if (bundle) return bundle.get();

    const std::string path = Application::streamingAssetsPath + "/" + std::string(kFileName);
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    // The absence is not remembered, so the next call looks again.
    if (std::error_code ignored; !std::filesystem::exists(path, ignored)) return nullptr;
    bundle = AssetBundle::Publish(
        AssetBundle::Read([&] { return ReadWholeFile(path); }, path, AssetBundle::Origin::BuiltIn));
    return bundle.get();
}

bool Resources::Open() {
    return Bundle() != nullptr;
}

Held<Object> Resources::Load(std::string_view path, const TypeInfo& type) {
    return Open() ? Bundle()->LoadAsset(path, type) : nullptr;
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) bundle->ReleaseUnusedAssets();
    // Reads the holder directly, since Bundle() would open the file only to release from it.
    if (const auto& bundle = Immortal<BuiltIn>().bundle) bundle->ReleaseUnusedAssets();

    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete();
    return operation;
}

}  // namespace Engine
