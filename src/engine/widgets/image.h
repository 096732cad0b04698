#pragma once

#include "engine/content/sprite.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/layout.h"

namespace Engine::UI {

/// Shows a sprite, or its plain colour without one. A sprite of 100 pixels per unit has one pixel to a unit here.
class Image : public MaskableGraphic, public ILayoutElement {
public:
    /// `Sliced` keeps the sprite's borders at their size; `Filled` shows only a share of the picture.
    enum class Type { Simple, Sliced, Filled };
    /// From the left, from the bottom, and clockwise from the top; `fillReversed` turns each round.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    static void Describe(TypeBuilder<Image>& type);

    const std::shared_ptr<Sprite>& sprite() const { return mSprite; }
    /// Shown in place of `sprite` while it is set.
    const std::shared_ptr<Sprite>& overrideSprite() const { return mOverrideSprite; }
    Type type() const { return mType; }
    bool preserveAspect() const { return mPreserveAspect; }
    FillMethod fillMethod() const { return mFillMethod; }
    bool fillReversed() const { return mFillReversed; }
    float fillAmount() const { return mFillAmount; }

    void SetSprite(std::shared_ptr<Sprite> sprite) { SetContent(mSprite, std::move(sprite)); }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { SetLook(mOverrideSprite, std::move(sprite)); }
    void SetType(Type type) { SetContent(mType, type); }
    void SetPreserveAspect(bool preserve) { SetLook(mPreserveAspect, preserve); }
    void SetFillMethod(FillMethod method) { SetLook(mFillMethod, method); }
    void SetFillReversed(bool reversed) { SetLook(mFillReversed, reversed); }
    void SetFillAmount(float amount) { SetLook(mFillAmount, Clamp01(amount)); }

    /// Gives its rectangle the sprite's own size.
    void SetNativeSize();

    SizeWish LayoutWish(int axis) override;

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
    const Texture* mainTexture() const override;

private:
    const Sprite* Shown() const { return mOverrideSprite ? mOverrideSprite.get() : mSprite.get(); }

    std::shared_ptr<Sprite> mSprite;
    std::shared_ptr<Sprite> mOverrideSprite;
    Type mType = Type::Simple;
    bool mPreserveAspect = false;
    FillMethod mFillMethod = FillMethod::Horizontal;
    bool mFillReversed = false;
    float mFillAmount = 1;
};

void Describe(TypeBuilder<Image::Type>& type);
void Describe(TypeBuilder<Image::FillMethod>& type);

/// Shows a part of a texture.
class RawImage final : public MaskableGraphic {
public:
    static void Describe(TypeBuilder<RawImage>& type);

    std::shared_ptr<Texture> texture;

    Rect uvRect() const { return mUvRect; }
    void SetUvRect(Rect uv) { SetLook(mUvRect, uv); }

private:
    void OnPopulateMesh(VertexHelper& vertices) override;
    const Texture* mainTexture() const override { return texture.get(); }

    Rect mUvRect{0, 0, 1, 1};
};

}  // namespace Engine::UI
