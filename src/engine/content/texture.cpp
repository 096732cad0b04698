/*
 * Keeps a picture together with the span of rows altered since the graphics device last collected
 * them. SetPicture marks the full height, while Paste and SetPixel widen the span through
 * MarkChanged; TakeChangedRows hands it over and leaves it empty. LoadImage decodes before it
 * stores, so a failed decode touches neither pixels nor span.
 */
#include "engine/content/texture.h"

#include <algorithm>
#include <utility>

#include "engine/reflect/type_builder.h"

namespace Engine {

void Describe(TypeBuilder<TextureWrapMode>& type) {
    type.Value("Repeat", TextureWrapMode::Repeat)
        .Value("Clamp", TextureWrapMode::Clamp)
        .Value("Mirror", TextureWrapMode::Mirror);
}

void Describe(TypeBuilder<FilterMode>& type) {
    type.Value("Point", FilterMode::Point).Value("Bilinear", FilterMode::Bilinear);
}

void Texture::Describe(TypeBuilder<Texture>& type) {
    type.Constructor<int, int>()
        .Field("wrapMode", &Texture::wrapMode, Stored)
        .Field("filterMode", &Texture::filterMode, Stored)
        .Property("width", &Texture::width)
        .Property("height", &Texture::height)
        .Method("GetPixel", &Texture::GetPixel)
        .Method("SetPixel", &Texture::SetPixel)
        .Method("LoadImage", &Texture::LoadImage)
        .Method("EncodeToPNG", &Texture::EncodeToPNG)
        .Method("EncodeToJPG", &Texture::EncodeToJPG, Defaults(75));
}

std::shared_ptr<Texture> Texture::Missing() {
    Picture board(2, 2, {255, 0, 255, 255});
    board.At(0, 1) = board.At(1, 0) = {0, 0, 0, 255};
    auto texture = std::make_shared<Texture>(std::move(board));
    // Point filtering keeps the four squares sharp when the tiny board is stretched; bilinear
    // would blend them.
    texture->filterMode = FilterMode::Point;
    return texture;
}

void Texture::SetPicture(Picture picture) {
    mPicture = std::move(picture);
    mChanged = {0, mPicture.height};
}

void Texture::Paste(const Picture& source, int x, int y) {
    mPicture.Paste(source, x, y);
    MarkChanged(y, source.height);
}

Color Texture::GetPixel(int x, int y) const {
    // Without pixels the upper bounds below would be -1, under the lower bound of 0, which
    // std::clamp does not allow.
    if (mPicture.pixels.empty()) return kClear;
    return mPicture.At(std::clamp(x, 0, mPicture.width - 1), std::clamp(y, 0, mPicture.height - 1)).ToColor();
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= mPicture.width || y >= mPicture.height) return;
    mPicture.At(x, y) = Color32::From(color);
    MarkChanged(y, 1);
}

bool Texture::LoadImage(ByteView file) {
    try {
        SetPicture(DecodePicture(file));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

Texture::Rows Texture::TakeChangedRows() const {
    return std::exchange(mChanged, {});
}

void Texture::MarkChanged(int firstRow, int count) {
    // Rows wholly outside are dropped: two rows from -2 end below row 0, and -2 <= -2 returns
    // here.
    if (firstRow >= mPicture.height || firstRow <= -count) return;
    const Rows rows{std::max(firstRow, 0), std::min(firstRow + count, mPicture.height)};
    // An empty span must not be merged: joining {0, 0} with {5, 6} would give {0, 6}, five rows
    // too many.
    const bool isFirst = mChanged.first == mChanged.end;
    mChanged = isFirst ? rows : Rows{std::min(rows.first, mChanged.first), std::max(rows.end, mChanged.end)};
}

void Texture::Dismantle() {
    SetPicture({});
    MarkDestroyed();
}

}  // namespace Engine
