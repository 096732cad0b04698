/*
 * Brings in a scene by the file name in its path, and goes to the bundle only when SceneManager
 * cannot load that name yet. Init is a coroutine: it waits for the bundle frame by frame, then
 * loads the scene, and each way out of it reports through OnFinish. The relay made in Load turns
 * that result into the scene for the caller's callback.
 */
#include "assets/scene_loader.h"

#include "engine/content/resources.h"
#include "engine/core/guard.h"

namespace Zentho::Asset {

using namespace Engine;

std::shared_ptr<SceneLoader> SceneLoader::Load(std::string_view url, Callback callback, LoaderMode loaderMode,
                                               int loadSceneMode) {
    const auto relay = [callback = std::move(callback)](bool isOk, const LoadResult& result) {
        if (callback) callback(isOk, result.AsScene());
    };
    return AutoNew<SceneLoader>(url, relay, false, {.mode = loaderMode, .loadSceneMode = loadSceneMode});
}

Routine SceneLoader::Init(LoadArguments args) {
    Resources::Open();
    if (!SceneManager::CanLoad(SceneName())) {
        Guarded([&] { mBundleLoader = AssetBundleLoader::Load(Url(), {}, args.mode); });
        while (mBundleLoader && mBundleLoader->IsPending()) co_yield NextFrame;
        if (!mBundleLoader || !mBundleLoader->IsSuccess()) {
            GiveBack(mBundleLoader);
            co_return OnFinish({});
        }
    }
    if (args.loadSceneMode < 0) co_return OnFinish(LoadResult(Scene()));

    const LoadSceneMode mode = args.loadSceneMode == 0 ? LoadSceneMode::Single : LoadSceneMode::Additive;
    Scene scene;
    if (args.mode == LoaderMode::Sync) {
        scene = SceneManager::LoadScene(SceneName(), mode);
    } else {
        // The yield gives back no scene, so it is looked up by name afterwards.
        co_yield SceneManager::LoadSceneAsync(SceneName(), mode);
        scene = SceneManager::GetSceneByName(SceneName());
    }
    OnFinish(scene.IsValid() ? LoadResult(scene) : LoadResult());
}

}  // namespace Zentho::Asset
