#pragma once

#include "assets/atlas_config.h"
#include "assets/image_set.h"
#include "engine/scene/behaviour.h"

namespace Zentho::Asset {

/// Gives sprites by name alone. It loads an atlas when one of its sprites is first asked for, and lets it go when a
/// clean-up pass finds that every requester has returned its key.
class ImageSetManager final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<ImageSetManager>& type);

    /// Kept in step with `AssetManager::ForceBundle`, for scripts to read.
    static inline bool ForceBundle = true;
    /// Seconds of unscaled time between two clean-up passes.
    static inline float CHECK_GC_TIME = 30;

    /// Made, on an object of its own, if there is none.
    static Engine::Ref<ImageSetManager> Instance();

    /// Loads the atlas configuration. Throws `StartupFailure`.
    static Engine::Routine Initialize();

    /// Answers the sprite if its atlas is loaded. Either way `callback` gets it after the updates of this frame or a
    /// later one, and `key` holds the atlas for `com` until it is returned. For an unknown name there is neither a key
    /// nor a call.
    std::shared_ptr<Engine::Sprite> SetSprite(const std::string& name, Engine::Ref<Engine::Component> com,
                                              SpriteCallback callback, std::string& key);
    void ReturnSprite(const std::string& key);

private:
    friend class ImageSetComponent;

    void Awake() override;
    void LateUpdate() override;

    std::shared_ptr<ImageSet> GetImageSet(std::string_view name);
    void DestroyUnusedSets();

    static inline Engine::Ref<ImageSetManager> sInstance;

    std::shared_ptr<AtlasConfig> mAtlasConfig;
    /// In the order they were made.
    std::vector<std::shared_ptr<ImageSet>> mImageSetList;
    Engine::TextMap<std::shared_ptr<ImageSet>> mImageSetDic;
    double mGCTimer = 0;
};

}  // namespace Zentho::Asset
