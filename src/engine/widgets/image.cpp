/*
 * Builds the meshes of both picture graphics and works out how much room a sprite asks for.
 * Image::OnPopulateMesh pairs the graphic's rectangle with the part of the texture to show in a
 * Patch, then passes it to one helper: nine cells for a sliced sprite, a bar or a pie for a filled
 * one, a single quad otherwise. Slicing, the native size and the layout wish all turn pixels into
 * units through UnitsPerPixel, so they agree on how large a sprite is.
 */
#include "engine/widgets/image.h"

namespace Engine::UI {
namespace {

constexpr float kReferencePixelsPerUnit = 100;

// A sprite of 50 pixels per unit gives 2, so its border of 30 pixels is 60 units wide.
float UnitsPerPixel(const Sprite& sprite) {
    return kReferencePixelsPerUnit / sprite.pixelsPerUnit();
}

/// A rectangle with the picture that covers it. Points on it are given as fractions.
struct Patch {
    Rect rect;
    Rect uv;
    Color32 color;

    // The same fraction is applied to the place and to the texture, so a shape cut out of the
    // patch shows the picture where the full rectangle would have it.
    Vertex At(Vector2 point) const {
        return {{rect.min() + rect.size() * point, 0}, uv.min() + uv.size() * point, color};
    }
};

// The smaller ratio decides: 50x50 in an area of 200x100 grows by min(4, 2) to 100x100, and a
// pivot of 0.5 puts half of the 100 left over before it. A size without extent returns the area
// whole, which avoids dividing by zero.
Rect FitInside(const Rect& area, Vector2 size, Vector2 pivot) {
    if (size.x <= 0 || size.y <= 0) return area;
    size *= std::min(area.width / size.x, area.height / size.y);
    const Vector2 corner = area.min() + (area.size() - size) * pivot;
    return Rect::MinMax(corner, corner + size);
}

void AddSliced(VertexHelper& vertices, const Patch& patch, const Sprite& sprite) {
    const Vector2 low(sprite.border.x, sprite.border.y), high(sprite.border.z, sprite.border.w);
    const Vector2 uvPerPixel = patch.uv.size() / glm::max(sprite.rect().size(), 1.0f);
    // Borders that have no room shrink together.
    const Vector2 unit = glm::min(Vector2(UnitsPerPixel(sprite)), patch.rect.size() / glm::max(low + high, 1.0f));

    // The unit is chosen for each axis by itself. Borders of 30 and 30 pixels at one unit per
    // pixel need 60; in a width of 40 they shrink by 40/60 to 20 each, and the two inner cuts
    // meet.
    const Vector2 cuts[] = {patch.rect.min(), patch.rect.min() + low * unit, patch.rect.max() - high * unit,
                            patch.rect.max()};
    const Vector2 uvCuts[] = {patch.uv.min(), patch.uv.min() + low * uvPerPixel, patch.uv.max() - high * uvPerPixel,
                              patch.uv.max()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const Vector2* at) {
                return Rect::MinMax({at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
            };
            // Cells without area are left out, such as those of a zero border or a middle that the
            // borders have used up.
            if (const Rect rect = cell(cuts); rect.width > 0 && rect.height > 0)
                vertices.AddQuad(rect, cell(uvCuts), patch.color);
        }
    }
}

void AddBar(VertexHelper& vertices, const Patch& patch, int axis, float amount, bool reversed) {
    // Only the bounds on `axis` move. An amount of 0.3 covers 0 to 0.3, and reversed it covers 0.7
    // to 1.
    Vector2 from(0), to(1);
    (reversed ? from : to)[axis] = reversed ? 1 - amount : amount;
    vertices.Geometry::AddQuad({patch.At(from), patch.At({from.x, to.y}), patch.At(to), patch.At({to.x, from.y})});
}

/// A fan with a quad for each quarter turn: the middle, an edge, the corner, the next edge.
void AddPie(VertexHelper& vertices, const Patch& patch, float amount, bool reversed) {
    // Sine for x and cosine for y start the turn at the top. Dividing by the larger part pushes
    // the point from the circle out to the rectangle's edge: an eighth of a turn, (0.71, 0.71),
    // becomes the corner (1, 1).
    const auto rim = [&](float turns) {
        const float angle = std::min(turns, amount) * (reversed ? -2 : 2) * kPi;
        const Vector2 direction(std::sin(angle), std::cos(angle));
        return patch.At(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    // An amount of 0.3 takes two quads. The second starts at 0.25, and its last two points both
    // stop at 0.3, so it shrinks to a triangle. An amount of 0 adds nothing.
    for (int quarter = 0; quarter < CeilToInt(amount * 4); ++quarter) {
        const float start = 0.25f * static_cast<float>(quarter);
        vertices.Geometry::AddQuad({patch.At(Vector2(0.5f)), rim(start), rim(start + 0.125f), rim(start + 0.25f)});
    }
}

}  // namespace

void Describe(TypeBuilder<Image::Type>& type) {
    type.Value("Simple", Image::Type::Simple).Value("Sliced", Image::Type::Sliced).Value("Filled", Image::Type::Filled);
}

void Describe(TypeBuilder<Image::FillMethod>& type) {
    using enum Image::FillMethod;
    type.Value("Horizontal", Horizontal).Value("Vertical", Vertical).Value("Radial360", Radial360);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<MaskableGraphic>()
        .Property("sprite", &Image::sprite, &Image::SetSprite, Stored)
        .Property("overrideSprite", &Image::overrideSprite, &Image::SetOverrideSprite)
        .Property("type", &Image::type, &Image::SetType, Stored)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect, Stored)
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod, Stored)
        .Property("fillReversed", &Image::fillReversed, &Image::SetFillReversed, Stored)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount, Stored)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
    const Sprite* shown = Shown();
    if (!shown) return;
    const Vector2 size = shown->rect().size() * UnitsPerPixel(*shown);
    RectTransform& rect = *rectTransform();
    // The anchors have to meet first, so that the size set next is the whole size and not an
    // addition to the span between them.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(size);
}

// Asks by `sprite` alone, so an override changes the look and not the layout. A sliced sprite asks
// just for its two borders on the axis: 10 and 12 pixels at 50 pixels per unit make 44 units.
SizeWish Image::LayoutWish(int axis) {
    if (!mSprite) return {0, 0};
    const float pixels =
        mType == Type::Sliced ? mSprite->border[axis] + mSprite->border[axis + 2] : mSprite->rect().size()[axis];
    return {0, pixels * UnitsPerPixel(*mSprite)};
}

const Texture* Image::mainTexture() const {
    return Shown() ? Shown()->texture.get() : nullptr;
}

void Image::OnPopulateMesh(VertexHelper& vertices) {
    const RectTransform& rect = *rectTransform();
    const Sprite* shown = Shown();
    Patch patch{rect.rect(), shown ? shown->uv() : Rect{0, 0, 1, 1}, Color32::From(color())};
    if (patch.rect.width <= 0 || patch.rect.height <= 0) return;
    // Slicing leaves before the aspect is fitted, so `preserveAspect` has no effect on it. Without
    // a sprite, a sliced image goes on and becomes one plain quad.
    if (shown && mType == Type::Sliced) return AddSliced(vertices, patch, *shown);

    if (shown && mPreserveAspect) patch.rect = FitInside(patch.rect, shown->rect().size(), rect.pivot());
    if (mType != Type::Filled) {
        vertices.AddQuad(patch.rect, patch.uv, patch.color);
    } else if (mFillMethod == FillMethod::Radial360) {
        AddPie(vertices, patch, mFillAmount, mFillReversed);
    } else {
        // The comparison serves as the axis: false is 0, horizontal, and true is 1, vertical.
        AddBar(vertices, patch, mFillMethod == FillMethod::Vertical, mFillAmount, mFillReversed);
    }
}

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Base<MaskableGraphic>()
        .Field("texture", &RawImage::texture, Stored)
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect, Stored);
}

void RawImage::OnPopulateMesh(VertexHelper& vertices) {
    vertices.AddQuad(rectTransform()->rect(), mUvRect, Color32::From(color()));
}

}  // namespace Engine::UI
