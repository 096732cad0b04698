/*
 * Turns characters into glyph pictures with FreeType and packs them into one growing texture.
 * GetGlyph looks in the cache first; on a miss it takes a face that has the character, its own
 * before the system's, draws the picture and lets Pack place it. Pack fills the atlas in rows from
 * the bottom up, doubles its height when a row does not fit, and starts a new texture at the
 * limit. Cache, shelf and atlas describe the same texture, so StartAtlas resets all three
 * together.
 */
#include "engine/content/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"

namespace Engine {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kAtlasWidth = 2048;
constexpr int kFirstAtlasHeight = 64;
constexpr int kMaxAtlasHeight = 4096;
/// White, so that filtering does not darken a glyph's edge.
constexpr Color32 kBlank{255, 255, 255, 0};
/// FreeType counts in 64ths of a pixel.
constexpr int kSubpixels = 64;

/// A glyph before it has a place in the atlas.
struct Drawing {
    Picture picture;
    Vector2 corner;
    float advance = 0;
};

// A white outline one pixel thick, made by pasting a blank picture inside a white one. For size 24
// the box is 14 by 18 pixels and the pen moves 16, which leaves one free pixel on either side.
Drawing DrawBox(int size) {
    Picture box(size / 2 + 2, size * 2 / 3 + 2, {255, 255, 255, 255});
    box.Paste(Picture(box.width - 2, box.height - 2, kBlank), 1, 1);
    const auto advance = static_cast<float>(box.width + 2);
    return {std::move(box), {1, 0}, advance};
}

Picture ToPicture(const FT_Bitmap& bitmap) {
    Picture picture(ToInt(bitmap.width), ToInt(bitmap.rows), kBlank);
    for (int y = 0; y < picture.height; ++y) {
        // FreeType gives the top row first and Picture wants the bottom one first, so the rows are
        // read backwards. The step is the pitch, because rows may be padded beyond their width.
        const unsigned char* row = bitmap.buffer + (picture.height - 1 - y) * bitmap.pitch;
        for (int x = 0; x < picture.width; ++x) picture.At(x, y).a = row[x];
    }
    return picture;
}

}  // namespace

/// Each has a library of its own, which is what lets fonts be made on any thread.
class Font::Face {
public:
    explicit Face(Bytes file) : mFile(std::move(file)) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library)) throw Exception("FreeType could not start");
        // Owned from here on, so that a throw below still frees the library.
        mLibrary.reset(library);
        // FreeType does not copy the buffer, so mFile has to live as long as the face. Index 0 is
        // the first face of a collection.
        if (FT_New_Memory_Face(library, mFile.data(), std::ssize(mFile), 0, &mFace) || !FT_IS_SCALABLE(mFace))
            throw Exception("Neither a TrueType nor an OpenType font");
    }

    // FreeType gives index 0 for a character that the font does not map.
    bool Has(char32_t character) const { return FT_Get_Char_Index(mFace, character) != 0; }

    // Scales font units to whole pixels, each at least 1. With 1000 units per em, ascender 930,
    // descender -270 and height 1150, size 20 gives 19, 5 and 23; the line height then becomes 24,
    // so that ascent and descent fit in it.
    FontMetrics Metrics(int size) const {
        const float scale = static_cast<float>(size) / std::max<int>(mFace->units_per_EM, 1);
        const auto pixels = [&](int units) { return std::max(std::round(std::abs(units) * scale), 1.0f); };
        const float ascent = pixels(mFace->ascender), descent = pixels(mFace->descender);
        return {ascent, descent, std::max(pixels(mFace->height), ascent + descent)};
    }

    Drawing Draw(char32_t character, int size, bool bold) {
        // Embedded bitmaps are refused because the emboldening below needs an outline.
        if (FT_Set_Pixel_Sizes(mFace, 0, size) ||
            FT_Load_Char(mFace, character, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT))
            return DrawBox(size);
        FT_GlyphSlot slot = mFace->glyph;
        // In 64ths of a pixel: size 48 gives 128, so 2 pixels across and half of that upwards. The
        // advance grows by the same weight.
        const FT_Pos weight = bold ? size * kSubpixels / 24 : 0;
        if (bold) FT_Outline_EmboldenXY(&slot->outline, weight, weight / 2);
        // The limit is 1200 pixels. It is tested before rendering, which would allocate a bitmap
        // of that size.
        const bool isAbsurd = std::max(slot->metrics.width, slot->metrics.height) > 4 * kMaxSize * kSubpixels;
        if (isAbsurd || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return DrawBox(size);
        // bitmap_top is the height of the top edge above the baseline, so taking off the rows
        // gives the bottom edge: top 10 with 13 rows starts at -3.
        return {ToPicture(slot->bitmap),
                {slot->bitmap_left, slot->bitmap_top - ToInt(slot->bitmap.rows)},
                std::round(static_cast<float>(slot->advance.x + weight) / kSubpixels)};
    }

private:
    // Declared before the library so that it is destroyed after it.
    Bytes mFile;
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> mLibrary{nullptr, FT_Done_FreeType};
    /// Goes with the library.
    FT_Face mFace = nullptr;
};

void Font::Describe(TypeBuilder<Font>& type) {
    const auto hasCharacter = [](const Font& self, std::string_view text) {
        // Only the first character of the text counts; empty text has none to take.
        return !text.empty() && self.HasCharacter(TakeCodePoint(text));
    };
    type.StaticProperty("default", &Font::Default).Method("HasCharacter", hasCharacter);
}

Font::Font() = default;
Font::Font(Bytes file) : mFace(std::make_unique<Face>(std::move(file))) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
    struct Holder {
        std::shared_ptr<Font> font;
    };
    auto& font = Immortal<Holder>().font;
    // A default font that was destroyed is replaced at the next call.
    if (!font || font->IsDestroyed()) {
        font = std::make_shared<Font>();
        font->SetName("Default");
    }
    return font;
}

Font::Face* Font::SystemFace() {
    struct Holder {
        Holder() {
            // Caught inside the constructor, so that a missing file leaves a finished Holder with
            // a null face.
            try {
                face = std::make_unique<Face>(ReadWholeFile(kSystemFont));
            } catch (const std::exception& failure) {
                Log::Warning("There is no default font; install fonts-wqy-microhei. {0}", failure.what());
            }
        }
        std::unique_ptr<Face> face;
    };
    return Immortal<Holder>().face.get();
}

Font::Face* Font::FaceWith(char32_t character) const {
    if (mFace && mFace->Has(character)) return mFace.get();
    return SystemFace() && SystemFace()->Has(character) ? SystemFace() : nullptr;
}

bool Font::HasCharacter(char32_t character) const {
    return FaceWith(character) != nullptr;
}

FontMetrics Font::GetMetrics(int size) const {
    size = std::clamp(size, 1, kMaxSize);
    if (const Face* face = mFace ? mFace.get() : SystemFace()) return face->Metrics(size);
    // Without any face the measures suit the boxes: size 20 gives 20, 5 and 25.
    return {size * 1.0f, size * 0.25f, size * 1.25f};
}

Glyph Font::GetGlyph(char32_t character, int size, bool bold) {
    // Clamped before the key is made, so sizes 300 and 500 share one entry and the size stays
    // within the low 32 bits. Size 20 in bold makes that half 41.
    size = std::clamp(size, 1, kMaxSize);
    const std::uint64_t key = std::uint64_t{character} << 32 | size << 1 | bold;
    if (const auto known = mGlyphs.find(key); known != mGlyphs.end()) return known->second;

    Face* face = FaceWith(character);
    if (!face && SystemFace()) Log::WarningOnce("No font has the character U+{0:X4}", std::uint32_t{character});
    const Drawing drawing = face ? face->Draw(character, size, bold) : DrawBox(size);
    Glyph glyph{.advance = drawing.advance};
    // A blank such as the space has an advance but takes no room in the atlas.
    if (!drawing.picture.pixels.empty()) {
        glyph.uv = Pack(drawing.picture);
        glyph.quad = Rect::MinMax(drawing.corner, drawing.corner + glyph.uv.size());
    }
    // Stored only after Pack, which may start a new atlas and clear the map.
    return mGlyphs[key] = glyph;
}

const std::shared_ptr<Texture>& Font::texture() {
    if (!mAtlas || mAtlas->IsDestroyed()) StartAtlas();
    return mAtlas;
}

void Font::StartAtlas() {
    mAtlas = std::make_shared<Texture>(Picture(kAtlasWidth, kFirstAtlasHeight, kBlank));
    mAtlas->wrapMode = TextureWrapMode::Clamp;
    mAtlas->usesPixelCoordinates = true;
    mGlyphs.clear();
    mShelf = {};
}

Rect Font::Pack(const Picture& picture) {
    // A blank pixel on each side keeps the neighbours from bleeding in.
    const int width = picture.width + 2, height = picture.height + 2;
    // The next row begins above the tallest picture of this one.
    if (mShelf.x + width > kAtlasWidth) mShelf = {0, mShelf.y + mShelf.height, 0};
    // This also resets the shelf, so the sums below start from zero again.
    if (mShelf.y + height > kMaxAtlasHeight) StartAtlas();
    // A shelf at 50 with a height of 20 needs 70 rows, so 64 become 128. Doubling from 64 meets
    // 4096 exactly and never passes it.
    while (texture()->height() < mShelf.y + height) {
        Picture taller(kAtlasWidth, std::max(2 * mAtlas->height(), kFirstAtlasHeight), kBlank);
        taller.Paste(mAtlas->picture(), 0, 0);
        mAtlas->SetPicture(std::move(taller));
    }

    const glm::ivec2 corner(mShelf.x + 1, mShelf.y + 1);
    mAtlas->Paste(picture, corner.x, corner.y);
    mShelf.x += width;
    mShelf.height = std::max(mShelf.height, height);
    return Rect::MinMax(corner, corner + glm::ivec2(picture.width, picture.height));
}

}  // namespace Engine
