#pragma once

#include "engine/widgets/control_event.h"
#include "engine/widgets/selectable.h"

namespace Engine::UI {

class Toggle;

/// Lets only one of the toggles that name it be on.
class ToggleGroup final : public UIBehaviour {
public:
    static void Describe(TypeBuilder<ToggleGroup>& type);

    /// Whether a click may switch off the one that is on.
    bool allowSwitchOff = false;

    /// The enabled toggles that are on.
    std::vector<Ref<Toggle>> ActiveToggles() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;

    /// May still list toggles that have left.
    std::vector<Ref<Toggle>> mMembers;
};

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    /// Tells whether it is on now.
    class ValueChangedEvent final : public ControlEvent<ValueChangedEvent, bool> {
    public:
        using ControlEvent::ControlEvent;
        using ControlEvent::operator=;
    };

    static void Describe(TypeBuilder<Toggle>& type);

    ValueChangedEvent onValueChanged;
    /// Seen only while it is on.
    Ref<Graphic> graphic;

    bool isOn() const { return mIsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Ref<ToggleGroup> group() const { return mGroup; }
    void SetGroup(Ref<ToggleGroup> group);

    void OnPointerClick(PointerEventData& event) override;

private:
    void OnEnable() override;

    void Set(bool on, bool notify);
    /// Shows the mark and, when it is on, switches the rest of its group off.
    void Apply(bool notify);

    bool mIsOn = false;
    Ref<ToggleGroup> mGroup;
};

}  // namespace Engine::UI
