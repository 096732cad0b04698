#pragma once

#include "engine/content/texture.h"

namespace Engine {

/// A texture that cameras draw into, with a depth buffer. Its pixels live on the device: see `Graphics::ReadPixels`.
class RenderTexture final : public Texture {
public:
    static void Describe(TypeBuilder<RenderTexture>& type);

    /// Throws for a size that no picture can have, and for one without area.
    explicit RenderTexture(int width = 256, int height = 256);

    /// What `Texture.ReadPixels` reads for scripts; the screen when none.
    static inline Ref<RenderTexture> active;

    int width() const override { return mWidth; }
    int height() const override { return mHeight; }
    /// What was drawn is lost.
    void Resize(int width, int height);

private:
    int mWidth = 0;
    int mHeight = 0;
};

}  // namespace Engine
