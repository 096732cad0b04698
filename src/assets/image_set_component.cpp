/*
 * Asks ImageSetManager for a sprite by name and keeps the key it gets, which counts as a hold on
 * the atlas until ReturnKey. The answer comes back through SetSpriteCallback, which shows the
 * sprite and then raises the event. Derived classes can show it elsewhere by overriding
 * OnSetSprite.
 */
#include "assets/image_set_component.h"

#include "assets/image_set_manager.h"
#include "engine/render/sprite_renderer.h"

namespace Zentho::Asset {

using namespace Engine;

void ImageSetComponent::Describe(TypeBuilder<ImageSetComponent>& type) {
    type.Base<AlwaysDestroyBehaviour>()
        .Property("Key", &ImageSetComponent::Key)
        .Property("ImageName", &ImageSetComponent::ImageName)
        .Field("OnSetSpriteAction", &ImageSetComponent::OnSetSpriteAction)
        .Method("SetSprite", &ImageSetComponent::SetSprite)
        .Method("SetSpriteCallback", &ImageSetComponent::SetSpriteCallback);
}

std::shared_ptr<Sprite> ImageSetComponent::SetSprite(std::string name) {
    // Has to come before the new request: the manager gives this component the same key each time,
    // so a later return would erase the new hold as well.
    ReturnKey();
    mImageName = std::move(name);
    if (mImageName.empty()) return nullptr;

    // The component may be destroyed before the answer comes, hence the checked reference.
    const auto onAnswer = [self = Ref(this)](const std::string& answered, const std::shared_ptr<Sprite>& sprite) {
        if (self) self->SetSpriteCallback(answered, sprite);
    };
    return ImageSetManager::Instance()->SetSprite(mImageName, this, onAnswer, mKey);
}

void ImageSetComponent::SetSpriteCallback(const std::string& name, const std::shared_ptr<Sprite>& sp) {
    // Earlier requests are not withdrawn. After asking for "a" and then "b", the answer for "a"
    // ends here.
    if (IsDestroyed() || mImageName.empty() || name != mImageName) return;
    OnSetSprite(name, sp);
    OnSetSpriteAction(name, sp);
}

void ImageSetComponent::OnSetSprite(const std::string&, const std::shared_ptr<Sprite>& sp) {
    if (!mSpriteRenderer) mSpriteRenderer = GetComponent<SpriteRenderer>();
    if (mSpriteRenderer) mSpriteRenderer->sprite = sp;
}

void ImageSetComponent::OnDestroy() {
    AlwaysDestroyBehaviour::OnDestroy();
    // The renderer drops the sprite before the key goes back, as the atlas may be unloaded once
    // nobody holds it.
    if (mSpriteRenderer) mSpriteRenderer->sprite = nullptr;
    ReturnKey();
    mImageName.clear();
    OnSetSpriteAction.Clear();
}

void ImageSetComponent::ReturnKey() {
    // Reads sInstance, since Instance() would create a manager just to return a key to it.
    if (!mKey.empty() && ImageSetManager::sInstance) ImageSetManager::sInstance->ReturnSprite(mKey);
    mKey.clear();
}

}  // namespace Zentho::Asset
