/*
 * Gives controls their looks, their locking and their keyboard or pad neighbours. Pointer events
 * set the hover and press flags, and a changed flag leads to `ShowState`, which picks one look
 * from the flags and `IsInteractable` and puts it on the target graphic. Setters of the look take
 * the same path but without a fade. `mFade` holds the running fade, which has to be stopped before
 * anything else writes the tint. `Button` adds a click that is filtered by the same `Accepts` test
 * as a press.
 */
#include "engine/widgets/selectable.h"

#include "engine/core/time.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"

namespace Engine::UI {
namespace {

Routine FadeTint(Ref<Graphic> graphic, Color to, float seconds) {
    const Color from = graphic->tint;
    // The graphic is checked again on each round, as it may be gone after a frame's wait. A
    // duration of 0 would never enter the loop, so `ShowState` sets the tint itself in that case.
    for (float elapsed = 0; graphic && elapsed < seconds;) {
        elapsed += Time::unscaledDeltaTime();
        // The last step assigns `to` itself, so the fade ends exactly on it however long the frame
        // was.
        graphic->tint = elapsed < seconds ? Lerp(from, to, elapsed / seconds) : to;
        co_yield NextFrame;
    }
}

}  // namespace

void ColorBlock::Describe(TypeBuilder<ColorBlock>& type) {
    type.Constructor<>()
        .Field("normalColor", &ColorBlock::normalColor, Stored)
        .Field("highlightedColor", &ColorBlock::highlightedColor, Stored)
        .Field("pressedColor", &ColorBlock::pressedColor, Stored)
        .Field("disabledColor", &ColorBlock::disabledColor, Stored)
        .Field("fadeDuration", &ColorBlock::fadeDuration, Stored);
}

void SpriteState::Describe(TypeBuilder<SpriteState>& type) {
    type.Constructor<>()
        .Field("highlightedSprite", &SpriteState::highlightedSprite, Stored)
        .Field("pressedSprite", &SpriteState::pressedSprite, Stored)
        .Field("disabledSprite", &SpriteState::disabledSprite, Stored);
}

void Describe(TypeBuilder<Selectable::Transition>& type) {
    using enum Selectable::Transition;
    type.Value("None", None).Value("ColorTint", ColorTint).Value("SpriteSwap", SpriteSwap);
}

void Describe(TypeBuilder<Navigation::Mode>& type) {
    using enum Navigation::Mode;
    type.Value("None", None).Value("Automatic", Automatic).Value("Explicit", Explicit);
}

void Navigation::Describe(TypeBuilder<Navigation>& type) {
    type.Constructor<>()
        .Field("mode", &Navigation::mode, Stored)
        .Field("selectOnUp", &Navigation::selectOnUp, Stored)
        .Field("selectOnDown", &Navigation::selectOnDown, Stored)
        .Field("selectOnLeft", &Navigation::selectOnLeft, Stored)
        .Field("selectOnRight", &Navigation::selectOnRight, Stored);
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    using T = Selectable;
    // The looks are described as properties, not fields, so that a change made this way runs
    // through the setter and is shown at once.
    type.Property("interactable", &T::interactable, &T::SetInteractable, Stored)
        .Property("transition", &T::transition, &T::SetTransition, Stored)
        .Property("colors", &T::colors, &T::SetColors, Stored)
        .Property("spriteState", &T::spriteState, &T::SetSpriteState, Stored)
        .Property("targetGraphic", &T::targetGraphic, &T::SetTargetGraphic, Stored)
        .Property("navigation", &T::navigation, &T::SetNavigation, Stored)
        .Method("IsInteractable", &T::IsInteractable)
        .Method("FindSelectableOnUp",
                [](const T& self) {
                    // Each of the four finders pairs a named field with its direction, where up is
                    // positive y; the navigation mode decides which of the two is used.
                    return self.Neighbour(&Navigation::selectOnUp, {0, 1});
                })
        .Method("FindSelectableOnDown",
                [](const T& self) {
                    return self.Neighbour(&Navigation::selectOnDown, {0, -1});
                })
        .Method("FindSelectableOnLeft",
                [](const T& self) {
                    return self.Neighbour(&Navigation::selectOnLeft, {-1, 0});
                })
        .Method("FindSelectableOnRight",
                [](const T& self) {
                    return self.Neighbour(&Navigation::selectOnRight, {1, 0});
                })
        .Method("Select", &T::Select);
}

bool Selectable::IsInteractable() const {
    // A group that is disabled or inactive locks nothing. With no groups at all, only the
    // control's own flag counts.
    const auto allows = [](Ref<CanvasGroup> group) { return !group->isActiveAndEnabled() || group->interactable(); };
    return mInteractable && std::ranges::all_of(GetComponentsInParent<CanvasGroup>(), allows);
}

void Selectable::Select() {
    EventSystem::SetSelectedGameObject(gameObject());
}

Ref<Selectable> Selectable::FindSelectable(Vector2 direction) const {
    const Ref<RectTransform> from = rectTransform();
    // A zero direction cannot be normalised, so it finds nothing.
    if (!from || direction == Vector2()) return nullptr;
    direction = glm::normalize(direction);
    const Vector2 start = WorldRectOf(*from).center();
    // Of those within 45 degrees of the direction, nearer wins, and so does straighter ahead: the best has the largest
    // distance ahead over its squared distance.
    Ref<Selectable> best;
    float bestScore = 0;
    for (const Ref<Component> each : FindObjectsOfType(TypeOf<Selectable>())) {
        const Ref<Selectable> other = each.As<Selectable>();
        if (!other || other == this || !other->IsActive() || !other->IsInteractable() ||
            other->mNavigation.mode == Navigation::Mode::None)
            continue;
        const Vector2 to = WorldRectOf(*other->rectTransform()).center() - start;
        const float ahead = glm::dot(direction, to);
        // The length of the 2D cross product is the distance sideways; the cone of 45 degrees is
        // where it does not exceed the distance ahead.
        const float aside = direction.x * to.y - direction.y * to.x;
        // Also drops a control with the same centre, for which the score would divide by zero.
        if (ahead <= 0 || ahead < std::abs(aside)) continue;
        // Looking right, a control at (50, 40) scores 50 / 4100, about 0.012, and beats one
        // straight ahead at (100, 0) with 0.01. One at (50, 60) was already dropped as too far
        // aside.
        const float score = ahead / glm::dot(to, to);
        if (score > bestScore) bestScore = score, best = other;
    }
    return best;
}

Ref<Selectable> Selectable::Neighbour(Ref<Selectable> Navigation::*named, Vector2 direction) const {
    switch (mNavigation.mode) {
        // The named control is returned as it is, even when none or locked; there is no fallback
        // to the search.
        case Navigation::Mode::Explicit: return mNavigation.*named;
        case Navigation::Mode::Automatic: return FindSelectable(direction);
        default: return nullptr;
    }
}

bool Selectable::Accepts(const PointerEventData& event) const {
    return event.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable();
}

void Selectable::OnDisable() {
    // Cleared so that the control does not come back highlighted or pressed when `OnEnable` shows
    // its state again.
    mIsHovered = mIsPressed = false;
    // Stopped first, or a running fade could write over the white set below.
    StopCoroutine(mFade);
    const Ref<Graphic> graphic = targetGraphic();
    // Takes back only what the current transition puts on the graphic, which may stay visible
    // without the control.
    if (graphic && mTransition == Transition::ColorTint) graphic->tint = kWhite;
    if (const auto image = graphic.As<Image>(); image && mTransition == Transition::SpriteSwap)
        image->SetOverrideSprite(nullptr);
}

void Selectable::SetPointerFlag(bool& flag, bool value) {
    // An event that repeats the current value does not restart the fade.
    if (Assign(flag, value)) ShowState(mColors.fadeDuration);
}

void Selectable::ShowState(float fadeSeconds) {
    const Ref<Graphic> graphic = targetGraphic();
    // Changes made while disabled are only stored; `OnEnable` shows them later.
    if (!graphic || !isActiveAndEnabled()) return;
    const auto byState = [&](const auto& normal, const auto& highlighted, const auto& pressed, const auto& disabled) {
        // The order is the priority: a locked control looks disabled even while pressed, and
        // pressed wins over highlighted.
        return !IsInteractable() ? disabled : mIsPressed ? pressed : mIsHovered ? highlighted : normal;
    };

    if (const Ref<Image> image = graphic.As<Image>()) {
        // Binds by position, so these names must follow the order in which `SpriteState` declares
        // its fields.
        const auto& [highlighted, pressed, disabled] = mSpriteState;
        if (mTransition == Transition::SpriteSwap)
            image->SetOverrideSprite(byState(std::shared_ptr<Sprite>(), highlighted, pressed, disabled));
    }
    // The other transitions aim for white, which removes a tint left from when colours were in
    // use.
    const Color tint = mTransition == Transition::ColorTint ? byState(mColors.normalColor, mColors.highlightedColor,
                                                                      mColors.pressedColor, mColors.disabledColor)
                                                            : kWhite;
    // Two fades at once would both write the tint. The new one starts from the tint as it stands,
    // so an interrupted fade turns round without a jump.
    StopCoroutine(mFade);
    // Skips the coroutine when the colour is already right, as between two states of the same
    // colour.
    if (fadeSeconds > 0 && graphic->tint != tint) {
        mFade = StartCoroutine(FadeTint(graphic, tint, fadeSeconds));
    } else {
        graphic->tint = tint;
    }
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Property("onClick", ListenersOf<&Button::onClick>, SetListeners<&Button::onClick>);
}

void Button::OnPointerClick(PointerEventData& event) {
    // Asked again at the click, so a button that was locked after the press does not fire.
    if (Accepts(event)) onClick();
}

}  // namespace Engine::UI
