#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/loader_delegate.h"
#include "engine/content/sprite.h"
#include "engine/core/text.h"

namespace Zentho::Asset {

using SpriteCallback = std::function<void(const std::string& name, std::shared_ptr<Engine::Sprite> sprite)>;

/// The sprites of one atlas or of one loose texture, who uses them, and who is waiting for them.
class ImageSet {
public:
    /// Starts to load the bundle at `atlasPath`, unless that is empty, and holds it until `Destroy`.
    static std::shared_ptr<ImageSet> Create(std::string key, std::string atlasPath);

    const std::string& Key() const { return mKey; }
    /// The sprite name that each requester last asked for.
    Engine::TextMap<std::string> KeyRefs;

    /// Unless it has one of that name.
    void AddSprite(const std::shared_ptr<Engine::Sprite>& sprite);
    /// None while the atlas is loading.
    std::shared_ptr<Engine::Sprite> GetSprite(std::string_view name) const;

    void AddCall(const std::string& name, SpriteCallback callback);
    /// Answers those who are waiting, unless the atlas is still loading. Who asks meanwhile waits for the next time.
    void DeliverCalls();
    void Destroy();

private:
    struct Waiting {
        std::string name;
        std::vector<SpriteCallback> callbacks;
    };

    void TakeSpritesOf(const Engine::Held<Engine::Object>& bundle);

    std::string mKey;
    std::string mAtlasPath;
    LoaderDelgate mLoaderDelgate;
    std::optional<Engine::TextMap<std::shared_ptr<Engine::Sprite>>> mSprites;
    std::vector<Waiting> mCachedCalls;
};

}  // namespace Zentho::Asset
