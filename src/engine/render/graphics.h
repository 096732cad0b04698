#pragma once

#include <functional>
#include <memory>

#include "engine/render/drawable.h"

namespace Engine {

/// Draws each frame: the cameras in the order of their depth, then the overlays. Main thread only.
class Graphics {
public:
    using DeviceOpener = std::function<std::shared_ptr<GraphicsDevice>()>;

    /// Lets go of the current device. `open` is called when there is first something to draw. Without an opener, and
    /// after one has failed, there is the device that has no pixels.
    static void Install(DeviceOpener open);

    /// When false, frames draw nothing by themselves; `Camera::Render` still does.
    static inline bool drawsFrames = true;

    /// Draws over the screen at once, as an overlay does. For `Stage::Overlay`.
    static void DrawOverlay(std::span<const DrawItem> items);

    /// What has been drawn on `source`, or on the screen, which is complete at the end of the frame. The area is cut
    /// to what exists.
    static Picture ReadPixels(const RenderTexture* source, Rect area);
    static Picture ReadScreen() { return ReadPixels(nullptr, Rect::MinMax({}, SizeOf(nullptr))); }
    /// Of the screen for null.
    static Vector2 SizeOf(const RenderTexture* target);

    /// Since the last frame began to draw.
    static int drawCalls();

    /// For cameras and drawables.
    static void DrawView(const Camera& camera);
    static void JoinFrameLoop();
};

}  // namespace Engine
