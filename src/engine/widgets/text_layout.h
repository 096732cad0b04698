#pragma once

#include "engine/content/font.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/vertex_helper.h"

namespace Engine::UI {

struct TextSettings {
    /// The box to align in.
    Rect area;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    /// Whether to leave out the lines that do not fit. The first always stays.
    bool truncate = false;
    float lineSpacing = 1;
    /// Screen pixels to a unit. Glyphs are made at the size they will be seen at.
    float pixelScale = 1;
};

struct PlacedCharacter {
    /// From the pen to its next position, and as high as the line. These tile the line.
    Rect cell;
    Rect quad;
    Rect uv;
    CharacterStyle style;
};

/// A text broken into lines and placed. Lines break after blanks and around Chinese and Japanese characters, or
/// anywhere when a word is too long.
struct TextLayout {
    TextLayout() = default;
    TextLayout(const RichText& text, Font& font, const TextSettings& settings);

    /// One for each character of the lines that were kept, blanks and line feeds included.
    std::vector<PlacedCharacter> characters;
    /// What all of the text needs, whether it was kept or not.
    Vector2 size;
    std::shared_ptr<Texture> texture;

    /// Adds one quad a character. Characters of a link that have no colour of their own get `linkColor`.
    void AddTo(VertexHelper& vertices, Color color, Color linkColor) const;
};

}  // namespace Engine::UI
