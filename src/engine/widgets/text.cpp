/*
 * Shows a string as glyph quads and answers how much room it would like. The string is parsed into
 * styled characters, laid out with the component's settings and written to the mesh, and the atlas
 * used for that becomes the main texture. Preferred sizes are kept between calls until SetWording
 * clears them. HyperText lays the text out again on a click to find the link under the pointer.
 */
#include "engine/widgets/text.h"

namespace Engine::UI {

void Describe(TypeBuilder<FontStyle>& type) {
    type.Name("Engine.FontStyle").Value("Normal", FontStyle::Normal).Value("Bold", FontStyle::Bold);
}

void Describe(TypeBuilder<HorizontalWrapMode>& type) {
    type.Name("Engine.HorizontalWrapMode")
        .Value("Wrap", HorizontalWrapMode::Wrap)
        .Value("Overflow", HorizontalWrapMode::Overflow);
}

void Describe(TypeBuilder<VerticalWrapMode>& type) {
    type.Name("Engine.VerticalWrapMode")
        .Value("Truncate", VerticalWrapMode::Truncate)
        .Value("Overflow", VerticalWrapMode::Overflow);
}

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<MaskableGraphic>()
        .Property("font", &Text::font, &Text::SetFont, Stored)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize, Stored)
        .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle, Stored)
        .Property("alignment", &Text::alignment, &Text::SetAlignment, Stored)
        .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow, Stored)
        .Property("verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow, Stored)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing, Stored)
        .Property("supportRichText", &Text::supportRichText, &Text::SetSupportRichText, Stored)
        .Property("text", &Text::text, &Text::SetText, Stored)
        .Property("preferredWidth", &Text::preferredWidth)
        .Property("preferredHeight", &Text::preferredHeight);
}

RichText Text::Parse(std::string_view text) const {
    // The component's own size and weight are the style that the parser starts from.
    return RichText::Parse(text, {mFontSize, mFontStyle == FontStyle::Bold}, mSupportRichText);
}

TextSettings Text::Settings() const {
    return {.area = rectTransform()->rect(),
            .alignment = mAlignment,
            .wrap = mHorizontalOverflow == HorizontalWrapMode::Wrap,
            .truncate = mVerticalOverflow == VerticalWrapMode::Truncate,
            .lineSpacing = mLineSpacing,
            .pixelScale = mPixelScale};
}

TextLayout Text::LayOut(const RichText& text, const TextSettings& settings) const {
    return {text, mFont ? *mFont : *Font::Default(), settings};
}

float Text::preferredWidth() {
    // Only the pixel scale is passed on, so wrapping and truncation stay off and the box is empty.
    // The widest line then gives the width, whatever the rectangle is.
    if (!mPreferredWidth) mPreferredWidth = LayOut(Parse(mText), {.pixelScale = mPixelScale}).size.x;
    return *mPreferredWidth;
}

float Text::preferredHeight() {
    // Wrapping makes the height depend on the width, so it is measured again when the rectangle's
    // width differs from the one noted or SetWording has cleared the note. Truncation and
    // alignment leave this height alone, as the layout's size counts dropped lines too, which is
    // why their setters need not clear it.
    if (Assign(mMeasuredAtWidth, rectTransform()->rect().width)) mPreferredHeight = LayOut(mText).size.y;
    return mPreferredHeight;
}

void Text::OnPopulateMesh(VertexHelper& vertices) {
    const TextLayout layout = LayOut(mText);
    layout.AddTo(vertices, color(), LinkColor());
    // The glyphs' texture coordinates hold for this atlas alone, and the font may move on to
    // another one. Sharing it here keeps it alive for as long as the mesh needs it.
    mAtlas = layout.texture;
}

void HyperText::LinkInfo::Describe(TypeBuilder<LinkInfo>& type) {
    type.Field("id", &LinkInfo::id).Field("index", &LinkInfo::index);
}

void HyperText::Describe(TypeBuilder<HyperText>& type) {
    type.Base<Text>()
        .Property("linkColor", &HyperText::linkColor, &HyperText::SetLinkColor, Stored)
        .Field("onClick", &HyperText::onClick);
}

std::vector<std::pair<HyperText::LinkInfo, Rect>> HyperText::LinkCells() const {
    const RichText parsed = Parse(text());
    std::vector<std::pair<LinkInfo, Rect>> cells;
    // The loop extends the life of the temporary layout, whose characters it walks. Lines dropped
    // by truncation are absent from it, so their links have no cells.
    for (const PlacedCharacter& each : LayOut(parsed, Settings()).characters) {
        if (each.style.link >= 0)
            cells.emplace_back(LinkInfo{parsed.links[each.style.link], each.style.link}, each.cell);
    }
    return cells;
}

void HyperText::OnPointerClick(PointerEventData& event) {
    const auto point = event.PositionIn(*transform());
    // The first cell that holds the point wins, in text order, and ends the search, so one click
    // calls the listeners once at most. The id passed on belongs to this local list, so a listener
    // may change the text meanwhile.
    for (const auto& [link, cell] : LinkCells()) {
        if (point && cell.Contains(*point)) return onClick(link.id);
    }
}

}  // namespace Engine::UI
