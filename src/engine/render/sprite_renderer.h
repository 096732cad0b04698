#pragma once

#include "engine/content/sprite.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Draws a sprite, or nothing without one. A sprite without a texture shows as the missing picture.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& type);

    std::shared_ptr<Sprite> sprite;
    Color color = kWhite;
    /// About the pivot.
    bool flipX = false;
    bool flipY = false;

private:
    Bounds LocalBounds() override;
    void Draw(Batcher& batcher) override;
    Rect Area() const;
};

/// Draws nothing, but marks the pixels of its sprite for the renderers that have a `maskInteraction`. The marks of
/// all masks that a camera sees count together.
class SpriteMask final : public Renderer {
public:
    static void Describe(TypeBuilder<SpriteMask>& type);

    std::shared_ptr<Sprite> sprite;

    /// The least alpha that marks a pixel.
    float alphaCutoff() const { return mMaterial.GetFloat("_Cutoff", 0.5f); }
    void SetAlphaCutoff(float alpha) { mMaterial.SetFloat("_Cutoff", alpha); }

private:
    Bounds LocalBounds() override;
    DrawOrder Order() override;
    void Draw(Batcher& batcher) override;

    Material mMaterial{Shader::Find("Mask")};
};

}  // namespace Engine
