// Reads the input as a bundle file. A zip archive's checksums would stop nearly every change there, so the input is
// also put into a sound bundle, as each kind of document and as each kind of file.

#include <nlohmann/json.hpp>

#include "assets/assets_types.h"
#include "engine/content/asset_bundle.h"
#include "engine/core/guard.h"
#include "engine/render/render_types.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"

using namespace Engine;

namespace {

void LoadEverything(ByteView file) {
    const auto bundle = AssetBundle::LoadFromMemory(file);
    if (!bundle) return;
    for (const Held<Object>& asset : bundle->LoadAllAssets()) Guarded([&] { Destroy(InstantiateObject(asset)); });
    if (SceneManager::CanLoad("scene")) SceneManager::LoadScene("scene");
    FrameLoop::Step();
}

BundleArchive Around(ByteView input) {
    BundleArchive archive;
    const auto data = std::make_shared<const Bytes>(input.begin(), input.end());
    for (const char* type : {"Engine.Texture", "Engine.AudioClip"})
        archive.entries.push_back({"", type, "", type, {}, data});

    Guarded([&] {
        const auto document = std::make_shared<const Json>(ParseJson(AsText(input), "input"));
        archive.entries.push_back({"", "template", "", std::string(kTemplateEntry), document});
        archive.entries.push_back({"", "scene", "scene", std::string(kSceneEntry), document});
        archive.entries.push_back({"", "asset", "", document->value("$type", ""), document});
    });
    return archive;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSink({});
    RegisterRenderTypes();
    Zentho::Asset::RegisterAssetsTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    LoadEverything({data, size});
    LoadEverything(Around({data, size}).Write());
    return 0;
}
