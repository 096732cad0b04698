#pragma once

#include "engine/input/input.h"
#include "engine/widgets/control_event.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"

namespace Engine::UI {

/// One line of text that the player edits while it is selected. Return, Escape or a press elsewhere ends the editing.
class InputField final : public Selectable, public IDeselectHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Password };
    /// Tells the text after each change.
    class ValueChangedEvent final : public ControlEvent<ValueChangedEvent, const std::string&> {
    public:
        using ControlEvent::ControlEvent;
        using ControlEvent::operator=;
    };
    /// Tells the text when the editing ends.
    class EndEditEvent final : public ControlEvent<EndEditEvent, const std::string&> {
    public:
        using ControlEvent::ControlEvent;
        using ControlEvent::operator=;
    };

    static void Describe(TypeBuilder<InputField>& type);

    /// Shows the part of the text around the caret.
    Ref<Text> textComponent;
    /// Seen while the text is empty.
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    /// In characters, for what is typed; no limit below 1.
    int characterLimit = 0;

    ValueChangedEvent onValueChanged;
    EndEditEvent onEndEdit;
    /// Given the text, the caret's place and a typed character, answers what to insert.
    std::function<std::string(const std::string&, int, const std::string&)> onValidateInput;

    std::string text() const;
    void SetText(std::string_view text);
    bool isFocused() const { return mIsFocused; }
    /// In characters.
    int caretPosition() const { return static_cast<int>(mCaret); }
    void SetCaretPosition(int position);

    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void OnPointerDown(PointerEventData& event) override;
    void OnUpdateSelected() override;

private:
    void OnEnable() override;
    void OnDisable() override;

    void Press(KeyCode key);
    void Type(std::string_view typed);
    bool Allows(char32_t code) const;
    /// Replaces `count` characters at `start`, and leaves the caret behind the new ones.
    void Edit(size_t start, size_t count, std::u32string_view inserted);
    void Show();
    void ShowCaret(const TextLayout& layout);

    std::u32string mText;
    size_t mCaret = 0;
    size_t mFirstShown = 0;
    bool mIsFocused = false;
    Ref<Image> mCaretImage;
    float mBlinkStart = 0;
};

void Describe(TypeBuilder<InputField::ContentType>& type);

}  // namespace Engine::UI
