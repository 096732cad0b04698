#pragma once

#include <string>

#include "engine/content/sprite.h"
#include "foundation/always_destroy_behaviour.h"

namespace Engine {
class SpriteRenderer;
}

namespace Zentho::Asset {

/// Shows a sprite by name, and holds its atlas for as long as it does. This base shows it with the sprite renderer on
/// its own object.
class ImageSetComponent : public Base::AlwaysDestroyBehaviour {
public:
    using DescribedBase = ImageSetComponent;
    static void Describe(Engine::TypeBuilder<ImageSetComponent>& type);

    /// Raised after each sprite that it has shown.
    Engine::Event<const std::string&, std::shared_ptr<Engine::Sprite>> OnSetSpriteAction;

    /// Empty while it holds no atlas.
    const std::string& Key() const { return mKey; }
    /// What it last asked for.
    const std::string& ImageName() const { return mImageName; }

    /// Answers the sprite if its atlas is loaded, and shows it after the updates of this frame or a later one.
    /// An empty name lets the atlas go and leaves what is shown.
    std::shared_ptr<Engine::Sprite> SetSprite(std::string name);
    /// Ignores a sprite that it no longer wants.
    void SetSpriteCallback(const std::string& name, const std::shared_ptr<Engine::Sprite>& sp);

protected:
    virtual void OnSetSprite(const std::string& name, const std::shared_ptr<Engine::Sprite>& sp);
    void OnDestroy() override;

private:
    void ReturnKey();

    std::string mKey;
    std::string mImageName;
    Engine::Ref<Engine::SpriteRenderer> mSpriteRenderer;
};

}  // namespace Zentho::Asset
