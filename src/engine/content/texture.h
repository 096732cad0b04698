#pragma once

#include <memory>

#include "engine/content/picture.h"
#include "engine/core/maths.h"
#include "engine/core/object.h"

namespace Engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear };
void Describe(TypeBuilder<TextureWrapMode>& type);
void Describe(TypeBuilder<FilterMode>& type);

/// A picture to draw with; (0, 0) is its bottom left. A change shows the next time it is drawn. It can be made and
/// filled on any thread. A destroyed one has no pixels and draws as if there were no texture.
class Texture : public Asset {
public:
    static void Describe(TypeBuilder<Texture>& type);

    /// From `first` up to but without `end`.
    struct Rows {
        int first = 0;
        int end = 0;
    };

    Texture() = default;
    /// White. Throws for a size that no picture can have.
    Texture(int width, int height) : Texture(Picture(width, height, {255, 255, 255, 255})) {}
    explicit Texture(Picture picture) { SetPicture(std::move(picture)); }

    /// From a PNG or JPEG file; throws for anything else.
    static std::shared_ptr<Texture> Decode(ByteView file) { return std::make_shared<Texture>(DecodePicture(file)); }
    /// A magenta chequerboard, to stand in for a picture that could not be had.
    static std::shared_ptr<Texture> Missing();

    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    /// Whether the coordinates that meshes give for it count pixels, and so stay right when it grows.
    bool usesPixelCoordinates = false;

    virtual int width() const { return mPicture.width; }
    virtual int height() const { return mPicture.height; }
    Vector2 size() const { return {width(), height()}; }

    const Picture& picture() const { return mPicture; }
    void SetPicture(Picture picture);
    void Paste(const Picture& source, int x, int y);
    /// The nearest pixel for a place outside; clear when there is none.
    Color GetPixel(int x, int y) const;
    /// Does nothing outside.
    void SetPixel(int x, int y, Color color);

    /// Takes the size and pixels of a PNG or JPEG file. False, and no change, for anything else.
    bool LoadImage(ByteView file);
    Bytes EncodeToPNG() const { return EncodePng(mPicture); }
    Bytes EncodeToJPG(int quality = 75) const { return EncodeJpeg(mPicture, quality); }

    /// For the graphics device: the rows that have changed since it last asked.
    Rows TakeChangedRows() const;

protected:
    void Dismantle() override;

private:
    void MarkChanged(int firstRow, int count);

    Picture mPicture;
    mutable Rows mChanged;
};

}  // namespace Engine
