/*
 * Keeps a choice among options, shows it in a caption and opens a list of rows built from scratch
 * each time. Changes of options or value go through Set, which keeps the value in range and
 * refreshes the caption. A click on the dropdown opens or closes the list, and a click on a row
 * sets the value and then closes it. The list object itself is the record of being open.
 */
#include "engine/widgets/dropdown.h"

#include "engine/scene/lifetime.h"
#include "engine/widgets/canvas.h"

namespace Engine::UI {

void DropdownOption::Describe(TypeBuilder<DropdownOption>& type) {
    type.Static(
            "New", [](std::string text) { return DropdownOption{std::move(text)}; }, Defaults(""))
        .Field("text", &DropdownOption::text, Stored)
        .Field("image", &DropdownOption::image, Stored);
}

void DropdownItem::Describe(TypeBuilder<DropdownItem>& type) {
    type.Base<Selectable>().Property("index", &DropdownItem::index).Property("text", &DropdownItem::text);
}

void DropdownItem::OnPointerClick(PointerEventData& event) {
    if (!Accepts(event) || !mDropdown) return;
    // Held in a local because a listener told of the new value may close the list, and with it
    // destroy this row.
    const Ref<Dropdown> dropdown = mDropdown;
    dropdown->SetValue(mIndex);
    dropdown->Hide();
}

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
    using T = Dropdown;
    // The options stand before the value, since SetValue clamps to the options present: a 2 set
    // while there are none becomes 0.
    type.Base<Selectable>()
        .Field("captionText", &T::captionText, Stored)
        .Field("captionImage", &T::captionImage, Stored)
        .Field("itemHeight", &T::itemHeight, Stored)
        .Field("listColor", &T::listColor, Stored)
        .Property("options", &T::options, &T::SetOptions, Stored)
        .Property("value", &T::value, &T::SetValue, Stored)
        .Property("expanded", &T::expanded)
        .Property("onValueChanged", ListenersOf<&T::onValueChanged>, SetListeners<&T::onValueChanged>)
        .Method("AddOptions", &T::AddOptions)
        .Method("ClearOptions", &T::ClearOptions)
        .Method("SetValueWithoutNotify", &T::SetValueWithoutNotify)
        .Method("RefreshShownValue", &T::RefreshShownValue)
        .Method("Show", &T::Show)
        .Method("Hide", &T::Hide);
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    mOptions = std::move(options);
    // Brings the old value into the new range without telling listeners: value 4 with 3 options
    // left becomes 2.
    Set(mValue, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) mOptions.push_back({text});
    Set(mValue, false);
}

// Out of range values are clamped, not refused: with 3 options, 7 becomes 2 and -1 becomes 0.
// Without options the value is 0. Whether it changed is judged after clamping, so asking for 7
// while at 2 raises nothing. The caption is refreshed first, so listeners find it up to date.
void Dropdown::Set(int value, bool notify) {
    const int last = std::max(static_cast<int>(mOptions.size()) - 1, 0);
    const bool changed = Assign(mValue, std::clamp(value, 0, last));
    RefreshShownValue();
    if (changed && notify) onValueChanged(mValue);
}

void Dropdown::RefreshShownValue() {
    // The index needs no check, as Set has clamped it.
    const DropdownOption* shown = mOptions.empty() ? nullptr : &mOptions[mValue];
    if (captionText) captionText->SetText(shown ? shown->text : "");
    if (captionImage) {
        captionImage->SetSprite(shown ? shown->image : nullptr);
        captionImage->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Show() {
    if (mList || !IsActive() || !IsInteractable() || mOptions.empty()) return;
    // Not a number is caught separately, because clamp would let it through.
    const float rowHeight = std::isnan(itemHeight) ? 0 : std::clamp(itemHeight, 0.0f, 1e4f);
    mList = GameObject::New("List");
    mList->transform()->SetParent(transform(), false);
    const auto list = mList->AddComponent<Image>();
    list->SetColor(listColor);
    RectTransform& listRect = *list->rectTransform();
    // Anchored to the dropdown's lower edge at full width and hung from its own top centre, so it
    // extends downwards. Three rows of 30 make it 90 high.
    listRect.SetAnchorMin({0, 0});
    listRect.SetAnchorMax({1, 0});
    listRect.SetPivot({0.5f, 1});
    listRect.SetAnchoredPosition({});
    listRect.SetSizeDelta({0, rowHeight * static_cast<float>(mOptions.size())});
    // Over what comes after the dropdown on its canvas.
    if (const Ref<Canvas> canvas = list->canvas()) {
        const auto layer = mList->AddComponent<Canvas>();
        // This also frees the list from rectangle masks above the dropdown, which would otherwise
        // clip it.
        layer->SetOverrideSorting(true);
        layer->sortingOrder = canvas->rootCanvas()->sortingOrder + 1;
    }

    for (size_t index = 0; index < mOptions.size(); ++index) {
        const Ref<GameObject> row = GameObject::New("Item " + std::to_string(index));
        row->transform()->SetParent(mList->transform(), false);
        row->AddComponent<Image>()->SetColor(listColor);
        const auto item = row->AddComponent<DropdownItem>();
        RectTransform& rect = *item->rectTransform();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0.5f, 1});
        // Rows are placed down from the top of the list: at a height of 30, the row with index 2
        // starts at -60.
        rect.SetAnchoredPosition({0, -rowHeight * static_cast<float>(index)});
        rect.SetSizeDelta({0, rowHeight});
        item->mDropdown = this;
        item->mIndex = static_cast<int>(index);

        const Ref<GameObject> label = GameObject::New("Text");
        label->transform()->SetParent(row->transform(), false);
        item->mText = label->AddComponent<Text>();
        // The row's image fills the row and takes the hits, so the text need not.
        item->mText->raycastTarget = false;
        item->mText->SetAlignment(TextAnchor::MiddleLeft);
        item->mText->SetText(mOptions[index].text);
        item->mText->SetColor(captionText ? captionText->color() : kBlack);
        if (captionText) {
            item->mText->SetFont(captionText->font());
            item->mText->SetFontSize(captionText->fontSize());
        }
        RectTransform& labelRect = *item->mText->rectTransform();
        // Stretched over the whole row, with no margin.
        labelRect.SetAnchorMin({0, 0});
        labelRect.SetAnchorMax({1, 1});
        labelRect.SetSizeDelta({});
    }
}

void Dropdown::Hide() {
    // The member is emptied before the list is destroyed, so the dropdown counts as closed at once
    // and a second call does nothing.
    if (const Ref<GameObject> list = std::exchange(mList, nullptr)) Destroy(list);
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    if (!Accepts(event)) return;
    expanded() ? Hide() : Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // Closes the list too, so that none is left open when the dropdown is enabled again.
    Hide();
}

}  // namespace Engine::UI
