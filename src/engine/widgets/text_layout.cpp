/*
 * Breaks styled text into lines and places each character as a textured quad. The constructor
 * shapes the characters into glyphs measured in text units, cuts off one line after another, and
 * then places the kept lines from the top down. AddTo later turns the result into coloured quads.
 * The glyph coordinates and the texture noted beside them belong together and must be used as a
 * pair.
 */
#include "engine/widgets/text_layout.h"

#include <algorithm>
#include <span>

namespace Engine::UI {
namespace {

bool IsBlank(char32_t code) {
    return code == ' ' || code == '\t' || code == '\n' || code == U'\u3000';
}

bool IsIdeographic(char32_t code) {
    // Everything from here upwards counts, which takes in Hangul and emoji as well as Chinese and
    // Japanese.
    return code >= 0x2E80;
}

bool CanBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst = U",.;:!?)，。、；：！？）》」』”ー…";
    constexpr std::u32string_view kNeverLast = U"(（《「『“";
    // A blank stays with the word before it, so in "a b" the break comes before the b. Closing
    // marks may not begin a line, nor opening ones end it.
    if (IsBlank(after) || kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos)
        return false;
    return IsBlank(before) || before == '-' || IsIdeographic(before) || IsIdeographic(after);
}

Rect Scaled(const Rect& rect, float factor) {
    return {rect.x * factor, rect.y * factor, rect.width * factor, rect.height * factor};
}

/// A character with its measures in the text's units.
struct Shaped {
    char32_t code;
    CharacterStyle style;
    Glyph glyph;
    FontMetrics metrics;
};

Shaped Shape(char32_t code, const CharacterStyle& style, Font& font, float pixelScale) {
    // The glyph is made in whole screen pixels and scaled back to text units: size 14 at scale 1.5
    // asks for 21 pixels, and each of those counts as 14 / 21 of a unit. Beyond the font's largest
    // size the glyph is stretched instead.
    const int pixels = std::clamp(RoundToInt(static_cast<float>(style.size) * pixelScale), 1, Font::kMaxSize);
    const float unit = static_cast<float>(style.size) / static_cast<float>(pixels);
    // A line feed asks the font for no glyph, and a tab is a space with four times the advance.
    const Glyph glyph = code == '\n' ? Glyph() : font.GetGlyph(code == '\t' ? ' ' : code, pixels, style.bold);
    const FontMetrics metrics = font.GetMetrics(pixels);
    return {code,
            style,
            {Scaled(glyph.quad, unit), glyph.uv, glyph.advance * unit * (code == '\t' ? 4.0f : 1.0f)},
            {metrics.ascent * unit, metrics.descent * unit, metrics.lineHeight * unit}};
}

struct Line {
    std::span<const Shaped> characters;
    /// Without the blanks at its end.
    float width = 0;
    float ascent = 0;
    float height = 0;
};

/// How many characters go on the first line; at least one.
size_t FirstLineLength(std::span<const Shaped> text, float width) {
    size_t lastBreak = 0;
    float pen = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        const char32_t code = text[index].code;
        if (code == '\n') return index + 1;
        if (index > 0 && CanBreakBetween(text[index - 1].code, code)) lastBreak = index;
        pen += text[index].glyph.advance;
        // With advances of 10 and a width of 35, "ab cd" passes the limit at c and breaks before
        // it, after three characters. Blanks may hang over the edge. Without an earlier break the
        // word is cut here, but never before its first character, or the caller's loop would not
        // advance. The small tolerance absorbs rounding when the box is exactly as wide as the
        // text.
        if (pen > width + 0.01f && index > 0 && !IsBlank(code)) return lastBreak > 0 ? lastBreak : index;
    }
    return text.size();
}

Line Measure(std::span<const Shaped> characters) {
    Line line{characters};
    float pen = 0;
    for (const Shaped& each : characters) {
        pen += each.glyph.advance;
        if (!IsBlank(each.code)) line.width = pen;
        // The spare height is split above and below the letters: a line height of 20 with ascent
        // 14 and descent 4 puts the baseline 15 below the top.
        const float leading = each.metrics.lineHeight - each.metrics.ascent - each.metrics.descent;
        line.ascent = std::max(line.ascent, each.metrics.ascent + leading / 2);
        line.height = std::max(line.height, each.metrics.lineHeight);
    }
    return line;
}

}  // namespace

TextLayout::TextLayout(const RichText& text, Font& font, const TextSettings& settings) {
    std::vector<Shaped> shaped;
    // A second time when the atlas filled up and was replaced half way.
    for (int attempt = 0; attempt < 2 && texture != font.texture(); ++attempt) {
        // Noted before any glyph is asked for, so that the loop's condition can tell when shaping
        // has replaced the atlas.
        texture = font.texture();
        shaped.clear();
        for (const auto& [code, style] : text.characters)
            shaped.push_back(Shape(code, style, font, settings.pixelScale));
    }

    std::vector<Line> kept;
    float keptHeight = 0, top = 0;
    for (std::span<const Shaped> rest = shaped; !rest.empty();) {
        const Line line = Measure(rest.first(FirstLineLength(rest, settings.wrap ? settings.area.width : kInfinity)));
        rest = rest.subspan(line.characters.size());
        // Taken before the truncation check, so that dropped lines count too. Spacing after the
        // last line does not: two lines of 20 at spacing 1.5 need 50.
        size = {std::max(size.x, line.width), top + line.height};
        top += line.height * settings.lineSpacing;
        if (settings.truncate && !kept.empty() && size.y > settings.area.height + 0.01f) continue;
        kept.push_back(line);
        keptHeight = size.y;
    }

    const Vector2 alignment = AlignmentOf(settings.alignment);
    // Rounds to whole screen pixels to keep glyphs sharp. The pen itself is not rounded, so errors
    // do not add up and the cells still meet.
    const auto snap = [&](float position) { return std::round(position * settings.pixelScale) / settings.pixelScale; };
    // Y points up, so lines go down from the top edge. If the text is taller than the area the
    // spare height is negative, and centred text sticks out equally at both ends.
    top = settings.area.yMax() - (settings.area.height - keptHeight) * alignment.y;
    for (const Line& line : kept) {
        float pen = settings.area.x + (settings.area.width - line.width) * alignment.x;
        for (const auto& [code, style, glyph, metrics] : line.characters) {
            const Rect quad{snap(pen) + glyph.quad.x, snap(top - line.ascent) + glyph.quad.y, glyph.quad.width,
                            glyph.quad.height};
            characters.push_back({{pen, top - line.height, glyph.advance, line.height}, quad, glyph.uv, style});
            pen += glyph.advance;
        }
        top -= line.height * settings.lineSpacing;
    }
}

void TextLayout::AddTo(VertexHelper& vertices, Color color, Color linkColor) const {
    for (const PlacedCharacter& each : characters) {
        // A character's own colour comes before the link colour, and both are faded by the text's
        // alpha: 0.5 on 0.5 gives 0.25. Plain characters take the text's colour as it is.
        const std::optional<Color> own = each.style.color || each.style.link < 0 ? each.style.color : linkColor;
        vertices.AddQuad(each.quad, each.uv, Color32::From(own ? own->WithAlpha(own->a * color.a) : color));
    }
}

}  // namespace Engine::UI
