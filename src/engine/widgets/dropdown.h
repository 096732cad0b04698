#pragma once

#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"

namespace Engine::UI {

/// One choice of a dropdown.
struct DropdownOption {
    static void Describe(TypeBuilder<DropdownOption>& type);

    std::string text;
    /// Shown in the caption's image while it is the choice.
    std::shared_ptr<Sprite> image;

    bool operator==(const DropdownOption&) const = default;
};

class Dropdown;

/// Tells the position of a dropdown's new choice.
class DropdownEvent final : public ControlEvent<DropdownEvent, int> {
public:
    using ControlEvent::ControlEvent;
    using ControlEvent::operator=;
};

/// A row of an open dropdown's list: a press on it makes its option the choice.
class DropdownItem final : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<DropdownItem>& type);

    int index() const { return mIndex; }
    Ref<Text> text() const { return mText; }

    void OnPointerClick(PointerEventData& event) override;

private:
    friend class Dropdown;

    Ref<Dropdown> mDropdown;
    Ref<Text> mText;
    int mIndex = 0;
};

/// Shows the chosen one of its options; a press opens a list of them below it, over the rest of its canvas, and a press
/// on a row picks it.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Dropdown>& type);

    /// Shows the choice's text.
    Ref<Text> captionText;
    /// Shows the choice's image, and is hidden while it has none.
    Ref<Image> captionImage;
    /// The height of a row of the list, in units of the canvas.
    float itemHeight = 30;
    /// The colour of the list and its rows.
    Color listColor = kWhite;
    DropdownEvent onValueChanged;

    const std::vector<DropdownOption>& options() const { return mOptions; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions() { SetOptions({}); }

    /// The position of the choice among the options; 0 while there are none.
    int value() const { return mValue; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void RefreshShownValue();

    bool expanded() const { return static_cast<bool>(mList); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& event) override;

private:
    void OnDisable() override;

    void Set(int value, bool notify);

    std::vector<DropdownOption> mOptions;
    int mValue = 0;
    Ref<GameObject> mList;
};

}  // namespace Engine::UI
