#pragma once

#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/color.h"

// Safe on any thread. A failure is an exception.

namespace Engine {

/// Rows of pixels, the bottom one first.
struct Picture {
    static constexpr int kMaxSide = 8192;

    Picture() = default;
    /// Throws for a side that is negative or above the limit.
    Picture(int width, int height, Color32 fill = {0, 0, 0, 0});

    static void CheckSize(int width, int height);

    Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    /// Copies `source` in with its bottom left corner at (x, y). What falls outside is left out.
    void Paste(const Picture& source, int x, int y);
    void MakeOpaque();

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

/// PNG or JPEG, told apart by their content.
Picture DecodePicture(ByteView file);
Bytes EncodePng(const Picture& picture);
/// `quality` is held to 1 to 100.
Bytes EncodeJpeg(const Picture& picture, int quality);

}  // namespace Engine
