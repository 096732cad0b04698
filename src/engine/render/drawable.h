#pragma once

#include "engine/render/batcher.h"

namespace Engine {

/// Who sees a drawable, and its turn: by queue, sorting layer and sorting order, then the farthest first, and among
/// equals in the order they were shown.
struct DrawOrder {
    /// Drawn on the screen after all cameras, with world x and y counting pixels from the bottom left. Then only the
    /// sorting layer and order matter.
    bool isOverlay = false;
    /// When given, no other camera sees it.
    const Camera* onlyCamera = nullptr;
    /// Tested against the camera's culling mask. Without one, every camera sees it.
    std::optional<int> layer;

    RenderQueue queue = RenderQueue::Transparent;
    /// From `SortingLayer::ValueOf`.
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// In the world. Its middle gives the distance.
    Bounds bounds;
    /// Whether a camera that cannot see `bounds` leaves it out.
    bool isCulled = false;
    /// Opaque things are sorted by this in place of their distance, so that those that batch are neighbours.
    int batchKey = 0;
};

/// Anything that takes a turn in a picture: a renderer, a canvas, a video. It is asked once for each camera that
/// draws and once for the overlays, and must not call a script or show, hide or destroy anything meanwhile.
class Drawable {
public:
    Drawable(const Drawable&) = delete;

    /// A quick no spares the call of `Order`. The camera is null for the overlays.
    virtual bool MayAppearIn(const Camera*) const { return true; }
    virtual DrawOrder Order() = 0;
    virtual void Draw(Batcher& batcher) = 0;

    /// All that are shown, in no order.
    static std::span<Drawable* const> Shown();
    /// Grows with each showing.
    std::uint64_t shownAt() const { return mShownAt; }

protected:
    Drawable() = default;
    ~Drawable() { SetShown(false); }

    /// Usually from `OnEnable` and `OnDisable`. Takes constant time.
    void SetShown(bool shown);

private:
    /// 0 while hidden.
    std::uint64_t mShownAt = 0;
    size_t mSlot = 0;
};

}  // namespace Engine
