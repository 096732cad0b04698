#pragma once

#include <vector>

#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"

namespace Engine::UI {

/// The hierarchy under the canvases, flattened: for each canvas that takes a turn, its graphics in drawing order, each
/// with the groups and masks above it. It is made again only in a frame in which the hierarchy changed.
class CanvasTree {
public:
    static void Describe(TypeBuilder<CanvasTree>& type);

    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);
    /// For a change that `Transform::hierarchyVersion` does not show.
    static void MarkChanged();

    /// Fits the canvases, rebuilds layout and meshes, and applies groups and masks.
    static void Update();
    static void Draw(const Canvas& canvas, Batcher& batcher);
    /// What a pointer at this place would hit, the frontmost first.
    static std::vector<Ref<Graphic>> GraphicsAt(Vector2 screenPoint);

private:
    static void ApplyMask(MaskableGraphic& graphic, const std::optional<Rect>& clip);
};

}  // namespace Engine::UI
