/*
 * Decodes and encodes PNG with libpng and JPEG with TurboJPEG, and copies pixels between pictures.
 * Both codecs are wrapped in types that free their state when an exception leaves the function,
 * and whose Check turns a failed call into one. Pictures keep the bottom row first, so each codec
 * call asks for flipped rows: a negative stride for PNG, a flag for JPEG.
 */
#include "engine/content/picture.h"

#include <algorithm>
#include <memory>

#include <png.h>
#include <turbojpeg.h>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/maths.h"

namespace Engine {
namespace {

struct PngImage : png_image {
    // Naming only the version sets all other members to zero, as libpng expects of a new image.
    PngImage() : png_image{.version = PNG_IMAGE_VERSION} {}
    // A copy would free the same libpng state twice.
    PngImage(const PngImage&) = delete;
    ~PngImage() { png_image_free(this); }

    void Check(int succeeded) const {
        if (!succeeded) throw Exception(Format("Bad PNG picture: {0}", std::string_view(message)));
    }
    /// Negative, since our bottom row comes first.
    int Stride() const { return -4 * static_cast<int>(width); }
};

struct JpegCodec : std::unique_ptr<void, decltype(&tjDestroy)> {
    explicit JpegCodec(tjhandle handle) : unique_ptr(handle, tjDestroy) {}

    void Check(int status) const {
        if (status != 0) throw Exception(Format("Bad JPEG picture: {0}", tjGetErrorStr2(get())));
    }
};

Picture DecodePng(ByteView file) {
    PngImage image;
    image.Check(png_image_begin_read_from_memory(&image, file.data(), file.size()));
    // The size comes from the header, so a picture with too long a side throws here, before its
    // pixels are decoded.
    Picture picture(ToInt(image.width), ToInt(image.height));
    image.format = PNG_FORMAT_RGBA;
    // Without this, libpng takes 16-bit samples that carry no colour information as linear, and
    // the brightness comes out different.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.Check(png_image_finish_read(&image, nullptr, picture.pixels.data(), image.Stride(), nullptr));
    return picture;
}

Picture DecodeJpeg(ByteView file) {
    const JpegCodec codec(tjInitDecompress());
    int width = 0, height = 0, sampling = 0, colorSpace = 0;
    codec.Check(tjDecompressHeader3(codec.get(), file.data(), file.size(), &width, &height, &sampling, &colorSpace));
    Picture picture(width, height);
    // The pitch of 0 means tightly packed rows. LIMITSCANS makes a progressive file with an
    // excessive number of scans fail instead of taking very long.
    codec.Check(tjDecompress2(codec.get(), file.data(), file.size(),
                              reinterpret_cast<unsigned char*>(picture.pixels.data()), width, 0, height, TJPF_RGBA,
                              TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS));
    return picture;
}

void CheckHasPixels(const Picture& picture) {
    if (picture.pixels.empty()) throw Exception("A picture without pixels cannot be encoded");
}

}  // namespace

Picture::Picture(int width, int height, Color32 fill) : width(width), height(height) {
    // Has to come before the allocation, where a negative side would turn into a huge size_t.
    CheckSize(width, height);
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

void Picture::CheckSize(int width, int height) {
    if (std::min(width, height) < 0 || std::max(width, height) > kMaxSide)
        throw Exception(Format("A picture cannot be {0} by {1} pixels", width, height));
}

void Picture::Paste(const Picture& source, int x, int y) {
    // Leaving early for a place outside also keeps the sums below from overflowing.
    if (x >= width || y >= height || x <= -source.width || y <= -source.height) return;
    const int left = std::max(x, 0);
    // A source 10 wide at x = -3 gives left 0 and count 7, read from source column 3 on. An empty
    // source gives 0, and the loop never touches its pixels.
    const int count = std::min(x + source.width, width) - left;
    for (int row = std::max(y, 0); count > 0 && row < std::min(y + source.height, height); ++row)
        std::copy_n(&source.At(left - x, row - y), count, &At(left, row));
}

void Picture::MakeOpaque() {
    for (Color32& pixel : pixels) pixel.a = 255;
}

Picture DecodePicture(ByteView file) {
    if (AsText(file).starts_with("\x89PNG")) return DecodePng(file);
    if (AsText(file).starts_with("\xFF\xD8")) return DecodeJpeg(file);
    throw Exception("Neither a PNG nor a JPEG picture");
}

Bytes EncodePng(const Picture& picture) {
    CheckHasPixels(picture);
    PngImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    // An upper bound for the encoded file; the write puts the real length in its place, and the
    // buffer is cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes file(size);
    image.Check(
        png_image_write_to_memory(&image, file.data(), &size, false, picture.pixels.data(), image.Stride(), nullptr));
    file.resize(size);
    return file;
}

Bytes EncodeJpeg(const Picture& picture, int quality) {
    CheckHasPixels(picture);
    const JpegCodec codec(tjInitCompress());
    // The bound holds only for the same subsampling as in the call below. NOREALLOC keeps
    // TurboJPEG writing into this buffer, so `start` still points at it afterwards.
    unsigned long size = tjBufSize(picture.width, picture.height, TJSAMP_420);
    Bytes file(size);
    unsigned char* start = file.data();
    codec.Check(tjCompress2(codec.get(), reinterpret_cast<const unsigned char*>(picture.pixels.data()), picture.width,
                            0, picture.height, TJPF_RGBA, &start, &size, TJSAMP_420, std::clamp(quality, 1, 100),
                            TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC));
    file.resize(size);
    return file;
}

}  // namespace Engine
