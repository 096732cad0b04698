/*
 * Describes sprites for reflection and works out their texture coordinates and world rectangle.
 * Both start from rect(), so its fallback to the whole texture reaches them too.
 */
#include "engine/content/sprite.h"

#include "engine/reflect/type_builder.h"

namespace Engine {

void Sprite::Describe(TypeBuilder<Sprite>& type) {
    type.Static("Create", &Sprite::Create, Defaults(Rect(), Vector2(0.5f), 100))
        .Field("texture", &Sprite::texture, Stored)
        .Property("rect", &Sprite::rect, &Sprite::SetRect, Stored)
        .Field("pivot", &Sprite::pivot, Stored)
        .Field("border", &Sprite::border, Stored)
        .Property("pixelsPerUnit", &Sprite::pixelsPerUnit, &Sprite::SetPixelsPerUnit, Stored);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->pivot = pivot;
    sprite->SetRect(rect);
    // The setter clamps, so a scale of 0 becomes 0.001 and localRect can divide by it.
    sprite->SetPixelsPerUnit(pixelsPerUnit);
    return sprite;
}

Rect Sprite::rect() const {
    if (mRect.width > 0 && mRect.height > 0) return mRect;
    return texture ? Rect::MinMax({}, texture->size()) : Rect();
}

Rect Sprite::uv() const {
    if (!texture) return {0, 0, 1, 1};
    // At least 1, so that an empty texture does not divide by zero.
    const Vector2 size = glm::max(texture->size(), 1.0f);
    return Rect::MinMax(rect().min() / size, rect().max() / size);
}

// 200 by 100 pixels at 100 per unit, with the pivot in the middle, reach from (-1, -0.5) to (1,
// 0.5).
Rect Sprite::localRect() const {
    const Vector2 size = rect().size() / mPixelsPerUnit;
    return Rect::MinMax(-pivot * size, (1.0f - pivot) * size);
}

}  // namespace Engine
