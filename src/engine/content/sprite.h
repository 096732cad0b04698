#pragma once

#include "engine/content/texture.h"
#include "engine/core/geometry.h"

namespace Engine {

/// A rectangle of a texture, with a size and a pivot in the world.
class Sprite final : public Asset {
public:
    static void Describe(TypeBuilder<Sprite>& type);

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = Vector2(0.5f), float pixelsPerUnit = 100);

    std::shared_ptr<Texture> texture;
    /// As a fraction of the rectangle.
    Vector2 pivot{0.5f};
    /// The pixels at the left, bottom, right and top that slicing does not stretch.
    Vector4 border;

    /// In pixels. Set to one without area, it is the whole texture.
    Rect rect() const;
    void SetRect(Rect rect) { mRect = rect; }
    /// Always positive.
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    void SetPixelsPerUnit(float pixels) { mPixelsPerUnit = Clamp(pixels, 1e-3f, 1e6f); }

    /// The rectangle in texture coordinates.
    Rect uv() const;
    /// The rectangle in world units, around the pivot.
    Rect localRect() const;

private:
    Rect mRect;
    float mPixelsPerUnit = 100;
};

}  // namespace Engine
