/*
 * Switches a toggle on and off and keeps the toggles of a group exclusive. Every change goes
 * through Toggle::Set, which stores the state, lets Apply show it and switch off the others in the
 * group, and then calls the listeners. The group holds just a list, which Apply keeps up to date
 * and ActiveToggles filters.
 */
#include "engine/widgets/toggle.h"

namespace Engine::UI {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff, Stored)
        .Method("ActiveToggles", &ToggleGroup::ActiveToggles)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Ref<Toggle>> on;
    std::ranges::copy_if(mMembers, std::back_inserter(on), [this](Ref<Toggle> toggle) {
        // A toggle that moved to another group stays listed here, so its present group is compared
        // as well.
        return toggle && toggle->group() == this && toggle->isActiveAndEnabled() && toggle->isOn();
    });
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    for (const Ref<Toggle> toggle : ActiveToggles()) {
        // Checked again because a listener of an earlier toggle may have destroyed this one.
        if (toggle) toggle->SetIsOn(false);
    }
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("graphic", &Toggle::graphic, Stored)
        .Property("group", &Toggle::group, &Toggle::SetGroup, Stored)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn, Stored)
        .Property("onValueChanged", ListenersOf<&Toggle::onValueChanged>, SetListeners<&Toggle::onValueChanged>)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    mGroup = group;
    Apply(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A disabled toggle is passed over when its group switches others off. If it is on when
    // enabled, it now switches them off instead.
    Apply(true);
}

void Toggle::OnPointerClick(PointerEventData& event) {
    // This holds back clicks alone; code can still switch the last toggle off.
    const bool mustStayOn = mIsOn && mGroup && mGroup->isActiveAndEnabled() && !mGroup->allowSwitchOff;
    if (Accepts(event) && !mustStayOn) SetIsOn(!mIsOn);
}

void Toggle::Set(bool on, bool notify) {
    // Ends the exchange between toggles, as one that already has the state does nothing further.
    if (!Assign(mIsOn, on)) return;
    Apply(notify);
    if (notify) onValueChanged(on);
}

void Toggle::Apply(bool notify) {
    if (!isActiveAndEnabled()) return;
    if (graphic) graphic->tint.a = mIsOn ? 1 : 0;
    if (!mGroup) return;

    // Removing itself first keeps the toggle from being listed twice, and dead entries go at the
    // same time.
    std::erase_if(mGroup->mMembers, [this](Ref<Toggle> member) { return !member || member == this; });
    mGroup->mMembers.push_back(this);
    // ActiveToggles returns a new list, so listeners called by Set may change the group's members
    // during the loop.
    for (const Ref<Toggle> other : mGroup->ActiveToggles()) {
        if (mIsOn && other && other != this) other->Set(false, notify);
    }
}

}  // namespace Engine::UI
