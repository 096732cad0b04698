/*
 * Holds the sprites of one key and the callbacks that wait for them. Sprites come from the atlas
 * bundle, through TakeSpritesOf, or singly through AddSprite. Until either has happened mSprites
 * has no value, which tells "not loaded yet" from "loaded, but without that name". DeliverCalls
 * has to be called again and again to answer the callbacks.
 */
#include "assets/image_set.h"

#include "assets/asset_manager.h"
#include "engine/core/guard.h"

namespace Zentho::Asset {

using namespace Engine;

std::shared_ptr<ImageSet> ImageSet::Create(std::string key, std::string atlasPath) {
    auto set = std::make_shared<ImageSet>();
    set->mKey = std::move(key);
    set->mAtlasPath = std::move(atlasPath);
    if (!set->mAtlasPath.empty()) {
        // Holds the set weakly, so a load under way does not keep alive a set that has been
        // dropped.
        const auto onLoaded = [weak = std::weak_ptr(set)](const std::string&, const Held<Object>& bundle) {
            if (const auto self = weak.lock()) self->TakeSpritesOf(bundle);
        };
        AssetManager::LoadAssetBundle(set->mAtlasPath, onLoaded, set->mLoaderDelgate);
    }
    return set;
}

void ImageSet::TakeSpritesOf(const Held<Object>& bundle) {
    const auto atlas = AsAsset<AssetBundle>(bundle);
    // Without a bundle mSprites stays as it was, and if that is unset, the callbacks go on
    // waiting.
    if (!atlas) return;
    auto& sprites = mSprites.emplace();
    for (const Held<Object>& sprite : atlas->LoadAllAssets(TypeOf<Sprite>())) {
        sprites.insert_or_assign(sprite->name(), AsAsset<Sprite>(sprite));
    }
}

void ImageSet::AddSprite(const std::shared_ptr<Sprite>& sprite) {
    if (!mSprites) mSprites.emplace();
    // The first sprite of a name stays, so adding the same one at each request changes nothing.
    mSprites->try_emplace(sprite->name(), sprite);
}

std::shared_ptr<Sprite> ImageSet::GetSprite(std::string_view name) const {
    if (!mSprites) return nullptr;
    const auto found = mSprites->find(name);
    return found == mSprites->end() ? nullptr : found->second;
}

void ImageSet::AddCall(const std::string& name, SpriteCallback callback) {
    // Callbacks for one name share an entry, so that the sprite is looked up once for all of them.
    auto waiting = std::ranges::find(mCachedCalls, name, &Waiting::name);
    if (waiting == mCachedCalls.end()) waiting = mCachedCalls.insert(waiting, {name});
    waiting->callbacks.push_back(std::move(callback));
}

void ImageSet::DeliverCalls() {
    if (!mSprites) return;
    // The list is taken out first, since a callback may call AddCall, which would otherwise change
    // the list under this loop.
    for (const Waiting& waiting : std::exchange(mCachedCalls, {})) {
        const std::shared_ptr<Sprite> sprite = GetSprite(waiting.name);
        if (!sprite) {
            Log::Error("sprite not found in the atlas : {0}", waiting.name);
            // The callbacks for a name that the atlas lacks are dropped without being called.
            continue;
        }
        for (const SpriteCallback& callback : waiting.callbacks) Guarded([&] { callback(waiting.name, sprite); });
    }
}

void ImageSet::Destroy() {
    // Emptied as it is handed over, so a second call unloads nothing.
    if (mLoaderDelgate) AssetManager::UnloadAssetBundle(mAtlasPath, true, false, std::exchange(mLoaderDelgate, {}));
}

}  // namespace Zentho::Asset
