/*
 * Draws sprites and sprite masks as single quads, both through the same helpers for area, bounds
 * and drawing. The renderer adds mirroring and a tint to what `NewItem` gives, while the mask puts
 * in its own material and queue.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"

namespace Engine {
namespace {

struct StandIn {
    const std::shared_ptr<Texture> texture = Texture::Missing();
};

/// Of side 1 for a sprite that has no size, for want of a texture.
Rect AreaOf(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return {};
    // A sprite that has lost its texture but still knows its size keeps its true area.
    return sprite->texture || sprite->rect().width > 0 ? sprite->localRect() : Rect{-0.5f, -0.5f, 1, 1};
}

Bounds BoundsOf(const Rect& area) {
    // A mirrored area has a negative width or height, which a size in the world must not have.
    return {{area.center(), 0}, {glm::abs(area.size()), 0}};
}

void DrawSprite(Batcher& batcher, DrawItem item, Ref<Sprite> sprite, const Rect& area) {
    if (!sprite) return;
    const Quad quad = MakeQuad(area, sprite->uv());
    item.vertices = quad;
    item.indices = kQuadIndices;
    item.texture = sprite->texture ? sprite->texture.get() : Immortal<StandIn>().texture.get();
    batcher.Add(item);
}

}  // namespace

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite, Stored)
        .Field("color", &SpriteRenderer::color, Stored)
        .Field("flipX", &SpriteRenderer::flipX, Stored)
        .Field("flipY", &SpriteRenderer::flipY, Stored);
}

Rect SpriteRenderer::Area() const {
    const Rect area = AreaOf(sprite);
    const Vector2 mirror(flipX ? -1 : 1, flipY ? -1 : 1);
    // Only the corners change sides, not the uv, and that mirrors the picture. An area from -1 to
    // 3 along x gets the corners 1 and -3, so it also moves to the other side of the pivot.
    return Rect::MinMax(area.min() * mirror, area.max() * mirror);
}

Bounds SpriteRenderer::LocalBounds() {
    return BoundsOf(Area());
}

// The posted warning captures the name and not the sprite, so it needs neither the sprite nor this
// renderer when it runs.
void SpriteRenderer::Draw(Batcher& batcher) {
    // Not at once: the log's listeners are scripts, which must not run in the middle of a pass.
    if (sprite && !sprite->texture)
        FrameLoop::Post([name = sprite->name()] { Log::WarningOnce("The sprite \"{0}\" has no texture", name); });
    DrawItem item = NewItem();
    item.tint = color;
    DrawSprite(batcher, item, sprite, Area());
}

void SpriteMask::Describe(TypeBuilder<SpriteMask>& type) {
    type.Base<Renderer>()
        .Field("sprite", &SpriteMask::sprite, Stored)
        .Property("alphaCutoff", &SpriteMask::alphaCutoff, &SpriteMask::SetAlphaCutoff, Stored);
}

Bounds SpriteMask::LocalBounds() {
    return BoundsOf(AreaOf(sprite));
}

DrawOrder SpriteMask::Order() {
    DrawOrder order = Renderer::Order();
    // Masks go first among the queues, whatever the shared materials say, so the marks are there
    // before the masked renderers are drawn.
    order.queue = RenderQueue::Mask;
    return order;
}

void SpriteMask::Draw(Batcher& batcher) {
    DrawItem item = NewItem();
    // Replaces the shared material that `NewItem` chose, because this one holds the "_Cutoff" that
    // `SetAlphaCutoff` writes.
    item.material = &mMaterial;
    DrawSprite(batcher, item, sprite, AreaOf(sprite));
}

}  // namespace Engine
