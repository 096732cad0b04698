#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/content/texture.h"
#include "engine/core/geometry.h"

namespace Engine {

/// One character at one size, in pixels.
struct Glyph {
    /// Where its picture goes, from the pen on the baseline, with y up. Without area for a blank.
    Rect quad;
    /// Its picture in the font's texture, which takes pixel coordinates as they are.
    Rect uv;
    /// How far the pen moves on.
    float advance = 0;
};

/// In pixels; all three are positive.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
};

/// A typeface and an atlas of the glyphs that were asked of it. It can be made on any thread.
///
/// The atlas grows without moving a glyph, so a mesh that was built from glyphs stays right. At its greatest size a
/// fresh texture takes over and the old one stays as it is: hold the texture together with the mesh, and build a text
/// again if `texture()` changed while it was being built.
class Font final : public Asset {
public:
    static void Describe(TypeBuilder<Font>& type);

    /// Sizes are the height of the em square in pixels, and are held to 1 to this.
    static constexpr int kMaxSize = 300;

    /// Without a typeface of its own: it draws as the default font does.
    Font();
    /// From a TrueType or OpenType file; throws for anything else.
    explicit Font(Bytes file);
    ~Font() override;

    /// The system's font with Latin, Chinese and Japanese characters. Where that is missing, all characters are boxes.
    static std::shared_ptr<Font> Default();

    bool HasCharacter(char32_t character) const;
    /// What the typeface lacks comes from the default font or, failing that, is a box, after one warning.
    Glyph GetGlyph(char32_t character, int size, bool bold = false);
    FontMetrics GetMetrics(int size) const;

    /// White, with the glyphs in its alpha. Never none.
    const std::shared_ptr<Texture>& texture();

private:
    class Face;

    /// The row of glyphs that is being filled.
    struct Shelf {
        int x = 0, y = 0, height = 0;
    };

    /// Null when the system's font is missing.
    static Face* SystemFace();
    Face* FaceWith(char32_t character) const;
    Rect Pack(const Picture& picture);
    void StartAtlas();

    std::unique_ptr<Face> mFace;
    std::unordered_map<std::uint64_t, Glyph> mGlyphs;
    std::shared_ptr<Texture> mAtlas;
    Shelf mShelf;
};

}  // namespace Engine
