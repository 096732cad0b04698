/*
 * Finds the image set for a sprite name through the atlas configuration and makes it on first use.
 * Initialize has to load that configuration first, as until then each request yields nothing.
 * SetSprite records the requester in the set's KeyRefs and queues its callback, LateUpdate
 * delivers the callbacks, and from time to time sets without requesters are destroyed. The list
 * and the dictionary hold the same sets and must change together.
 */
#include "assets/image_set_manager.h"

#include "assets/asset_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Zentho::Asset {

using namespace Engine;

void ImageSetManager::Describe(TypeBuilder<ImageSetManager>& type) {
    type.StaticField("ForceBundle", &ForceBundle)
        .StaticProperty("Instance", Instance)
        .Method("Initialize", [](ImageSetManager&) { return Initialize(); })
        .Method("SetSprite", &ImageSetManager::SetSprite)
        .Method("ReturnSprite", &ImageSetManager::ReturnSprite);
}

Ref<ImageSetManager> ImageSetManager::Instance() {
    return sInstance ? sInstance : GameObject::New("ImageSetManager")->AddComponent<ImageSetManager>();
}

void ImageSetManager::Awake() {
    // The first manager stays the instance, even if another one wakes later.
    if (!sInstance) sInstance = this;
}

Routine ImageSetManager::Initialize() {
    // Shared with the callback, which completes it after a failed load too; the check after the
    // wait then finds no configuration and throws.
    const auto answered = std::make_shared<AsyncOperation>();
    AssetManager::LoadAsset(std::string(AtlasConfig::kPath), {},
                            [answered](const std::string&, const Held<Object>& config) {
                                Instance()->mAtlasConfig = AsAsset<AtlasConfig>(config);
                                answered->Complete();
                            });
    co_yield answered;
    if (!Instance()->mAtlasConfig) throw StartupFailure("Atlas Config Load Failed");
    Log::Info("ImageSetManager Initialize Finish");
}

std::shared_ptr<Sprite> ImageSetManager::SetSprite(const std::string& name, Ref<Component> com, SpriteCallback callback,
                                                   std::string& key) {
    // Cleared up front, so that the caller holds no key when there is no set.
    key.clear();
    const std::shared_ptr<ImageSet> set = com ? GetImageSet(name) : nullptr;
    if (!set) return nullptr;

    // The key is the component's instance id, so a second request to the same set replaces the
    // name and adds no second hold.
    key = std::to_string(com.id());
    set->KeyRefs.insert_or_assign(key, name);
    // Queued even when the sprite is already there, so the caller gets it both as the return value
    // and by callback.
    if (callback) set->AddCall(name, std::move(callback));
    return set->GetSprite(name);
}

void ImageSetManager::ReturnSprite(const std::string& key) {
    // The key does not tell which set it belongs to, so all are searched. A set left without keys
    // stays until the next check, and can be taken up again before that.
    for (const auto& set : mImageSetList) set->KeyRefs.erase(key);
}

std::shared_ptr<ImageSet> ImageSetManager::GetImageSet(std::string_view name) {
    const auto* entry = mAtlasConfig && !name.empty() ? mAtlasConfig->GetSpriteConfig(name) : nullptr;
    if (!entry) return nullptr;
    const std::shared_ptr<Sprite> loose = entry->rawSprite;
    // Loose sprites cut from one texture share a set under the texture's name; otherwise the atlas
    // path is the key.
    const std::string key = loose && loose->texture ? loose->texture->name() : entry->atlasPath;
    if (key.empty()) return nullptr;

    if (!mImageSetDic.contains(key)) {
        mImageSetList.push_back(ImageSet::Create(key, entry->atlasPath));
        mImageSetDic.emplace(key, mImageSetList.back());
    }
    std::shared_ptr<ImageSet> set = mImageSetDic[key];
    // Also gives a new set its sprites at once, so that a loose sprite can be answered without any
    // bundle.
    if (loose) set->AddSprite(loose);
    return set;
}

void ImageSetManager::LateUpdate() {
    // By index, since a callback may ask for a sprite of a new atlas.
    for (size_t index = 0; index < mImageSetList.size();) mImageSetList[index++]->DeliverCalls();

    // Unscaled time, so that the check also comes round while the game's time is slowed or
    // stopped.
    mGCTimer += Time::unscaledDeltaTime();
    // A sum that falls short of the interval by no more than the tolerance counts as due.
    if (static_cast<float>(mGCTimer) + kTimeTolerance < CHECK_GC_TIME) return;
    mGCTimer = 0;
    DestroyUnusedSets();
}

void ImageSetManager::DestroyUnusedSets() {
    std::vector<std::shared_ptr<ImageSet>> unused;
    std::erase_if(mImageSetList, [&](const auto& set) {
        // Keeps the set alive after it leaves the list, for the two loops below.
        if (set->KeyRefs.empty()) unused.push_back(set);
        return set->KeyRefs.empty();
    });
    // All unused sets leave the dictionary before the first is destroyed, so a lookup cannot find
    // one that has given up its bundle.
    for (const auto& set : unused) mImageSetDic.erase(set->Key());
    for (const auto& set : unused) set->Destroy();
}

}  // namespace Zentho::Asset
