#pragma once

#include "engine/widgets/pointer_events.h"
#include "engine/widgets/ui_behaviour.h"

namespace Engine::UI {

/// A stick for the thumb, on an object with a graphic to catch the pointer. Where the pointer is in the background's
/// ellipse gives the direction, from (-1, -1) to (1, 1). The handle is a child of the background, anchored at its
/// centre.
class Joystick : public UIBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    static void Describe(TypeBuilder<Joystick>& type);

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    /// How far the handle goes from the centre, in radii of the background.
    float handleRange = 1;
    /// A smaller deflection counts as none.
    float deadZone = 0;

    Vector2 direction() const { return mDirection; }
    float horizontal() const { return mDirection.x; }
    float vertical() const { return mDirection.y; }

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    /// Moves the background by `offset`, in its own units.
    void MoveBackground(Vector2 offset) const;
    /// Where the pointer is in the background's radii, before it is cut to 1; the background may move to it.
    virtual Vector2 Follow(Vector2 deflection) { return deflection; }
    /// Sets the direction from a deflection and puts the handle there.
    void Show(Vector2 deflection);

private:
    Vector2 mDirection;
};

/// Appears where it is pressed and hides when it is let go.
class FloatingJoystick : public Joystick {
public:
    static void Describe(TypeBuilder<FloatingJoystick>& type);

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void Start() override;

private:
    void SetShown(bool shown) const;
};

/// A floating stick that the pointer pulls along once it goes past the rim.
class DynamicJoystick final : public FloatingJoystick {
public:
    static void Describe(TypeBuilder<DynamicJoystick>& type);

protected:
    Vector2 Follow(Vector2 deflection) override;
};

}  // namespace Engine::UI
