/*
 * Turns the pointer's place into a direction. A press or drag is measured by DeflectionOf in radii
 * of the background, passed through Follow, which may move the background, and handed to Show,
 * which alone sets the direction and the handle. The floating kinds also place, show and hide the
 * background.
 */
#include "engine/widgets/joystick.h"

#include "engine/scene/game_object.h"

namespace Engine::UI {
namespace {

std::optional<Vector2> DeflectionOf(const PointerEventData& event, const RectTransform& background) {
    const Rect area = background.rect();
    const std::optional<Vector2> local = event.PositionIn(background);
    if (!local || area.width <= 0 || area.height <= 0) return std::nullopt;
    // On a background 200 wide, a pointer 50 right of the centre gives 0.5; values beyond 1 lie
    // outside.
    return (*local - area.center()) / (area.size() / 2.0f);
}

}  // namespace

void Joystick::Describe(TypeBuilder<Joystick>& type) {
    type.Name("Joystick")
        .Base<UIBehaviour>()
        .Field("background", &Joystick::background, Stored)
        .Field("handle", &Joystick::handle, Stored)
        .Field("handleRange", &Joystick::handleRange, Stored)
        .Field("deadZone", &Joystick::deadZone, Stored)
        .Property("Direction", &Joystick::direction)
        .Property("Horizontal", &Joystick::horizontal)
        .Property("Vertical", &Joystick::vertical);
}

void Joystick::OnPointerDown(PointerEventData& event) {
    OnDrag(event);
}

void Joystick::OnDrag(PointerEventData& event) {
    if (!background) return;
    if (const std::optional<Vector2> deflection = DeflectionOf(event, *background)) Show(Follow(*deflection));
}

void Joystick::OnPointerUp(PointerEventData&) {
    Show({});
}

void Joystick::MoveBackground(Vector2 offset) const {
    // The offset is in the background's units but the anchored position is in its parent's: at a
    // scale of 2, an offset of 10 moves it by 20.
    const Vector2 scale = background->localScale();
    background->SetAnchoredPosition(background->anchoredPosition() + offset * scale);
}

void Joystick::Show(Vector2 deflection) {
    const float length = glm::length(deflection);
    if (length > 1) deflection /= length;
    // The rest is not stretched to fill the gap: with a dead zone of 0.2, a deflection of 0.19
    // gives zero and 0.25 stays 0.25.
    mDirection = std::min(length, 1.0f) < deadZone ? Vector2() : deflection;
    if (handle && background) handle->SetAnchoredPosition(mDirection * background->rect().size() / 2.0f * handleRange);
}

void FloatingJoystick::Describe(TypeBuilder<FloatingJoystick>& type) {
    type.Name("FloatingJoystick").Base<Joystick>();
}

void FloatingJoystick::Start() {
    SetShown(false);
}

void FloatingJoystick::OnPointerDown(PointerEventData& event) {
    if (!background) return;
    if (const std::optional<Vector2> deflection = DeflectionOf(event, *background)) {
        // Brings the centre under the pointer, so the press itself counts as no deflection and
        // only later drags steer.
        MoveBackground(*deflection * background->rect().size() / 2.0f);
    }
    SetShown(true);
    Show({});
}

void FloatingJoystick::OnPointerUp(PointerEventData& event) {
    Joystick::OnPointerUp(event);
    SetShown(false);
}

void FloatingJoystick::SetShown(bool shown) const {
    if (background) background->gameObject()->SetActive(shown);
}

void DynamicJoystick::Describe(TypeBuilder<DynamicJoystick>& type) {
    type.Name("DynamicJoystick").Base<FloatingJoystick>();
}

Vector2 DynamicJoystick::Follow(Vector2 deflection) {
    const float length = glm::length(deflection);
    if (length <= 1) return deflection;
    const Vector2 rim = deflection / length;
    // At 1.5 radii to the right the background moves by the 0.5 beyond the rim. The pointer then
    // lies on the rim, and the direction stays at full length.
    MoveBackground((deflection - rim) * background->rect().size() / 2.0f);
    return rim;
}

}  // namespace Engine::UI
