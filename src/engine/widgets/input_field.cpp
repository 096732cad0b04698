/*
 * Edits a line held as code points, so that the caret, the limit and deletions count characters
 * and not encoded bytes; text is converted where it enters or leaves. Keystrokes come in through
 * OnUpdateSelected and go to Press or Type, and every change of the text ends in Edit. Edit moves
 * the caret, lets Show refresh the label and then tells the listeners. Show chooses the stretch of
 * text that fits around the caret, and ShowCaret places the caret's image on it.
 */
#include "engine/widgets/input_field.h"

#include "engine/core/application.h"
#include "engine/core/text.h"
#include "engine/core/time.h"

namespace Engine::UI {
namespace {

constexpr float kCaretWidth = 2;
constexpr float kBlinkPeriod = 1;

// The loop ends because TakeCodePoint shortens the view that it is given; the caller's own view
// stays as it was.
std::u32string Decode(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) codes += TakeCodePoint(text);
    return codes;
}

std::string Encode(std::u32string_view codes) {
    std::string text;
    for (const char32_t code : codes) AppendCodePoint(text, code);
    return text;
}

}  // namespace

void Describe(TypeBuilder<InputField::ContentType>& type) {
    using enum InputField::ContentType;
    type.Value("Standard", Standard)
        .Value("IntegerNumber", IntegerNumber)
        .Value("DecimalNumber", DecimalNumber)
        .Value("Password", Password);
}

void InputField::Describe(TypeBuilder<InputField>& type) {
    using T = InputField;
    type.Base<Selectable>()
        .Field("textComponent", &T::textComponent, Stored)
        .Field("placeholder", &T::placeholder, Stored)
        .Field("contentType", &T::contentType, Stored)
        .Field("characterLimit", &T::characterLimit, Stored)
        .Property("text", &T::text, &T::SetText, Stored)
        .Property("onValueChanged", ListenersOf<&T::onValueChanged>, SetListeners<&T::onValueChanged>)
        .Property("onEndEdit", ListenersOf<&T::onEndEdit>, SetListeners<&T::onEndEdit>)
        .Field("onValidateInput", &T::onValidateInput)
        .Property("isFocused", &T::isFocused)
        .Property("caretPosition", &T::caretPosition, &T::SetCaretPosition)
        .Method("ActivateInputField", &T::ActivateInputField)
        .Method("DeactivateInputField", &T::DeactivateInputField);
}

std::string InputField::text() const {
    return Encode(mText);
}

// Text set from code loses its line breaks but does not pass Allows, `onValidateInput` or
// `characterLimit`. Setting the same text again tells no listener, which also ends the round when
// a listener sets the text itself.
void InputField::SetText(std::string_view text) {
    std::u32string codes = Decode(text);
    std::erase_if(codes, [](char32_t code) { return code == '\n' || code == '\r'; });
    if (codes != mText) Edit(0, mText.size(), codes);
}

void InputField::SetCaretPosition(int position) {
    // Negative places are raised to 0 before the cast, since an unsigned value would wrap to a
    // huge one and land at the end.
    mCaret = std::min(static_cast<size_t>(std::max(position, 0)), mText.size());
    Show();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Show does nothing while the object is inactive, so changes made in the meantime reach the
    // label here.
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::ActivateInputField() {
    // The flag is assigned last, so a refused activation leaves it alone. A call while already
    // focused stops here, including one that comes back through OnSelect.
    if (!IsActive() || !IsInteractable() || !Assign(mIsFocused, true)) return;
    Select();
    SetCaretPosition(static_cast<int>(mText.size()));
}

void InputField::DeactivateInputField() {
    // Clearing the flag first makes Show draw from the start of the text without a caret, and lets
    // `onEndEdit` be told once however many ways the editing is ended.
    if (!Assign(mIsFocused, false)) return;
    if (mCaretImage) Destroy(std::exchange(mCaretImage, nullptr)->gameObject());
    Show();
    onEndEdit(text());
}

void InputField::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!Accepts(event)) return;
    ActivateInputField();
    // The caret goes before the first character whose middle is not left of the pointer. With
    // cells 10 wide and the pointer at 17, the middles 5 and 15 lie before it, so the caret stands
    // 2 behind `mFirstShown`.
    if (const auto point = textComponent ? event.PositionIn(*textComponent->transform()) : std::nullopt) {
        const auto shown = textComponent->LayOut(textComponent->text()).characters;
        const auto before =
            std::ranges::count_if(shown, [&](const PlacedCharacter& each) { return each.cell.center().x < point->x; });
        SetCaretPosition(static_cast<int>(mFirstShown + static_cast<size_t>(before)));
    }
}

void InputField::OnUpdateSelected() {
    for (const Keystroke& stroke : Input::keystrokes()) {
        // The focus is checked for each stroke, because Return or Escape may end the editing
        // halfway through the list; the strokes after it are dropped.
        if (mIsFocused) stroke.text.empty() ? Press(stroke.key) : Type(stroke.text);
    }
    // Visible for the first half of each period. ShowCaret restarts the period, so the caret is
    // solid right after it moves.
    if (mCaretImage)
        mCaretImage->tint.a = Repeat(Time::unscaledTime() - mBlinkStart, kBlinkPeriod) < kBlinkPeriod / 2 ? 1 : 0;
}

void InputField::Press(KeyCode key) {
    const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    switch (key) {
        case KeyCode::Return:
        case KeyCode::Escape: return DeactivateInputField();
        case KeyCode::LeftArrow: return SetCaretPosition(caretPosition() - 1);
        case KeyCode::RightArrow: return SetCaretPosition(caretPosition() + 1);
        case KeyCode::Home: return SetCaretPosition(0);
        case KeyCode::End: return SetCaretPosition(static_cast<int>(mText.size()));
        case KeyCode::Backspace:
            // At 0 the unsigned `mCaret - 1` would wrap, hence the check.
            if (mCaret > 0) Edit(mCaret - 1, 1, {});
            return;
        case KeyCode::Delete:
            if (mCaret < mText.size()) Edit(mCaret, 1, {});
            return;
        default:
            // Pasted text takes the same way as typed text, so the content type, the validator and
            // the limit apply to it too.
            if (key == KeyCode::V && control) Type(Application::system->Clipboard());
    }
}

void InputField::Type(std::string_view typed) {
    for (const char32_t code : Decode(typed)) {
        if (!Allows(code)) continue;
        const std::string character = Encode({&code, 1});
        // The validator sees the text with the earlier characters already in it, and may answer
        // with none, one or several.
        const std::u32string inserted =
            Decode(onValidateInput ? onValidateInput(text(), caretPosition(), character) : character);
        // An insertion goes in whole or not at all: with 4 characters and a limit of 5, an answer
        // of two is dropped.
        const bool fits = characterLimit < 1 || std::ssize(mText) + std::ssize(inserted) <= characterLimit;
        if (fits && !inserted.empty()) Edit(mCaret, 0, inserted);
    }
}

bool InputField::Allows(char32_t code) const {
    // Starting at the blank keeps out control codes such as tabs and line breaks.
    if (contentType != ContentType::IntegerNumber && contentType != ContentType::DecimalNumber) return code >= ' ';
    // Nothing may stand before a minus sign: with the caret at the start of "-5", digits and a
    // second minus are refused.
    if (mCaret == 0 && mText.starts_with('-')) return false;
    if (code == '.') return contentType == ContentType::DecimalNumber && mText.find('.') == mText.npos;
    return (code >= '0' && code <= '9') || (code == '-' && mCaret == 0);
}

void InputField::Edit(size_t start, size_t count, std::u32string_view inserted) {
    mText.replace(start, count, inserted);
    mCaret = start + inserted.size();
    // The label is refreshed before the listeners run, so they find it and the caret up to date.
    Show();
    onValueChanged(text());
}

void InputField::Show() {
    if (IsDestroyed() || !gameObject()->activeInHierarchy()) return;
    if (placeholder) placeholder->SetEnabled(mText.empty());
    if (!textComponent) return;
    Text& label = *textComponent;
    // Typed tags must appear as they are, and the line must not wrap, since the widths below are
    // measured along a single row.
    label.SetSupportRichText(false);
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);

    // One star for each character keeps places in `all` equal to places in `mText`.
    const std::u32string all = contentType == ContentType::Password ? std::u32string(mText.size(), '*') : mText;
    const auto cells = label.LayOut(Encode(all)).characters;
    const float room = label.rectTransform()->rect().width;
    // Whether the characters from `first` up to `end` fit in the label. An empty stretch does, and
    // one past the laid out cells does not fail but counts as fitting, which keeps the indices in
    // range.
    const auto fits = [&](size_t first, size_t end) {
        return first >= end || end > cells.size() || cells[end - 1].cell.xMax() - cells[first].cell.x <= room;
    };

    // The window first follows the caret to the left, then moves right until the caret fits, then
    // back left while the whole rest fits. With cells 10 wide and room for 50, eight characters
    // and the caret at the end start at 3; after one is deleted they start at 2, so no room stays
    // empty.
    mFirstShown = mIsFocused ? std::min(mFirstShown, mCaret) : 0;
    while (mIsFocused && !fits(mFirstShown, mCaret)) ++mFirstShown;
    while (mFirstShown > 0 && fits(mFirstShown - 1, all.size())) --mFirstShown;
    size_t end = mFirstShown;
    while (end < all.size() && fits(mFirstShown, end + 1)) ++end;

    const std::string shown = Encode(all.substr(mFirstShown, end - mFirstShown));
    label.SetText(shown);
    // The blank at the end gives the caret a cell to stand at, and takes no part in the alignment.
    if (mIsFocused) ShowCaret(label.LayOut(shown + ' '));
}

void InputField::ShowCaret(const TextLayout& layout) {
    if (!mCaretImage) {
        const Ref<GameObject> object = GameObject::New("Caret");
        object->transform()->SetParent(textComponent->transform(), false);
        mCaretImage = object->AddComponent<Image>();
        // Otherwise the caret could catch presses meant for the field.
        mCaretImage->raycastTarget = false;
    }
    // The place is counted from the first shown character. Starting at 3 with five shown, a caret
    // at 8 takes cell 5, the added blank, which also ensures that there is a cell at all.
    const Rect cell = layout.characters[std::min(mCaret - mFirstShown, layout.characters.size() - 1)].cell;
    RectTransform& rect = *mCaretImage->rectTransform();
    rect.SetSizeDelta({kCaretWidth, cell.height});
    rect.SetLocalPosition({cell.x, cell.center().y, 0});
    mCaretImage->SetColor(textComponent->color());
    mBlinkStart = Time::unscaledTime();
}

}  // namespace Engine::UI
