#pragma once

#include "engine/widgets/graphic.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/text_layout.h"

namespace Engine::UI {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
void Describe(TypeBuilder<FontStyle>& type);
void Describe(TypeBuilder<HorizontalWrapMode>& type);
void Describe(TypeBuilder<VerticalWrapMode>& type);

/// Shows UTF-8 text, one quad a character. `RichText::Parse` lists the tags.
class Text : public MaskableGraphic, public ILayoutElement {
public:
    static void Describe(TypeBuilder<Text>& type);

    const std::string& text() const { return mText; }
    /// The default font when none.
    const std::shared_ptr<Font>& font() const { return mFont; }
    int fontSize() const { return mFontSize; }
    FontStyle fontStyle() const { return mFontStyle; }
    TextAnchor alignment() const { return mAlignment; }
    HorizontalWrapMode horizontalOverflow() const { return mHorizontalOverflow; }
    VerticalWrapMode verticalOverflow() const { return mVerticalOverflow; }
    float lineSpacing() const { return mLineSpacing; }
    bool supportRichText() const { return mSupportRichText; }

    virtual void SetText(std::string text) { SetWording(mText, std::move(text)); }
    void SetFont(std::shared_ptr<Font> font) { SetWording(mFont, std::move(font)); }
    void SetFontSize(int size) { SetWording(mFontSize, std::clamp(size, 1, Font::kMaxSize)); }
    void SetFontStyle(FontStyle style) { SetWording(mFontStyle, style); }
    void SetAlignment(TextAnchor alignment) { SetLook(mAlignment, alignment); }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { SetWording(mHorizontalOverflow, mode); }
    void SetVerticalOverflow(VerticalWrapMode mode) { SetLook(mVerticalOverflow, mode); }
    void SetLineSpacing(float spacing) { SetWording(mLineSpacing, Clamp(spacing, -100, 100)); }
    void SetSupportRichText(bool support) { SetWording(mSupportRichText, support); }

    /// Without wrapping.
    float preferredWidth();
    /// At its present width.
    float preferredHeight();
    /// Where the characters of `text` would go if it showed that, in the space of its rectangle.
    TextLayout LayOut(std::string_view text) const { return LayOut(Parse(text), Settings()); }

    SizeWish LayoutWish(int axis) override { return {0, axis == 0 ? preferredWidth() : preferredHeight()}; }
    void SetPixelScale(float scale) override { SetWording(mPixelScale, scale); }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
    const Texture* mainTexture() const override { return mAtlas.get(); }
    /// For the characters of a link that have no colour of their own.
    virtual Color LinkColor() const { return color().WithAlpha(1); }

    RichText Parse(std::string_view text) const;
    TextSettings Settings() const;
    TextLayout LayOut(const RichText& text, const TextSettings& settings) const;

private:
    /// For a member that the preferred size depends on.
    template <class T>
    void SetWording(T& member, std::type_identity_t<T> value) {
        if (member != value) mPreferredWidth = mMeasuredAtWidth = std::nullopt;
        SetContent(member, std::move(value));
    }

    std::string mText;
    std::shared_ptr<Font> mFont;
    int mFontSize = 14;
    FontStyle mFontStyle = FontStyle::Normal;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    HorizontalWrapMode mHorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode mVerticalOverflow = VerticalWrapMode::Truncate;
    float mLineSpacing = 1;
    bool mSupportRichText = true;

    float mPixelScale = 1;
    std::shared_ptr<Texture> mAtlas;
    std::optional<float> mPreferredWidth;
    /// The width that `mPreferredHeight` holds for.
    std::optional<float> mMeasuredAtWidth;
    float mPreferredHeight = 0;
};

/// A text whose links, written <a href="id">so</a>, can be clicked.
class HyperText final : public Text, public IPointerClickHandler {
public:
    struct LinkInfo {
        static void Describe(TypeBuilder<LinkInfo>& type);

        std::string id;
        /// Its place among the text's links.
        int index = 0;
    };

    static void Describe(TypeBuilder<HyperText>& type);

    /// With the id of the link.
    Event<const std::string&> onClick;

    Color linkColor() const { return mLinkColor; }
    void SetLinkColor(Color color) { SetLook(mLinkColor, color); }

    /// The cell of each character of each link, in the space of its rectangle.
    std::vector<std::pair<LinkInfo, Rect>> LinkCells() const;

    void OnPointerClick(PointerEventData& event) override;

private:
    Color LinkColor() const override { return mLinkColor; }

    Color mLinkColor{0.25f, 0.6f, 1, 1};
};

}  // namespace Engine::UI
