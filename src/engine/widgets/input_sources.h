#pragma once

#include "engine/widgets/ui_behaviour.h"

namespace Engine::UI {

/// Where the event system takes its pointers from. The one enabled last serves; without any, the mouse and the fingers
/// do, as with a `MouseTouchInputSource`.
class InputSource : public UIBehaviour {
public:
    static void Describe(TypeBuilder<InputSource>& type);

    /// The one that serves now; none for the built-in one.
    static Ref<InputSource> current();
    bool isCurrent() const { return current() == this; }

    /// Whether the mouse's buttons are pointers too, besides the fingers.
    virtual bool readsMouse() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Fingers only: the mouse does not point.
class TouchInputSource final : public InputSource {
public:
    static void Describe(TypeBuilder<TouchInputSource>& type);
    bool readsMouse() const override { return false; }
};

/// Fingers, and the mouse while no finger is down.
class MouseTouchInputSource final : public InputSource {
public:
    static void Describe(TypeBuilder<MouseTouchInputSource>& type);
    bool readsMouse() const override { return true; }
};

}  // namespace Engine::UI
