#include "engine/widgets/selectable.h"

#include "engine/core/time.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"

namespace Engine::UI {
namespace {

Routine FadeTint(Ref<Graphic> graphic, Color to, float seconds) {
    const Color from = graphic->tint;
    for (float elapsed = 0; graphic && elapsed < seconds;) {
        elapsed += Time::unscaledDeltaTime();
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

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    using T = Selectable;
    type.Property("interactable", &T::interactable, &T::SetInteractable, Stored)
        .Property("transition", &T::transition, &T::SetTransition, Stored)
        .Property("colors", &T::colors, &T::SetColors, Stored)
        .Property("spriteState", &T::spriteState, &T::SetSpriteState, Stored)
        .Property("targetGraphic", &T::targetGraphic, &T::SetTargetGraphic, Stored)
        .Method("IsInteractable", &T::IsInteractable)
        .Method("Select", &T::Select);
}

bool Selectable::IsInteractable() const {
    const auto allows = [](Ref<CanvasGroup> group) { return !group->isActiveAndEnabled() || group->interactable(); };
    return mInteractable && std::ranges::all_of(GetComponentsInParent<CanvasGroup>(), allows);
}

void Selectable::Select() {
    EventSystem::SetSelectedGameObject(gameObject());
}

bool Selectable::Accepts(const PointerEventData& event) const {
    return event.button == PointerEventData::InputButton::Left && IsActive() && IsInteractable();
}

void Selectable::OnDisable() {
    mIsHovered = mIsPressed = false;
    StopCoroutine(mFade);
    const Ref<Graphic> graphic = targetGraphic();
    if (graphic && mTransition == Transition::ColorTint) graphic->tint = kWhite;
    if (const auto image = graphic.As<Image>(); image && mTransition == Transition::SpriteSwap)
        image->SetOverrideSprite(nullptr);
}

void Selectable::SetPointerFlag(bool& flag, bool value) {
    if (Assign(flag, value)) ShowState(mColors.fadeDuration);
}

void Selectable::ShowState(float fadeSeconds) {
    const Ref<Graphic> graphic = targetGraphic();
    if (!graphic || !isActiveAndEnabled()) return;
    const auto byState = [&](const auto& normal, const auto& highlighted, const auto& pressed, const auto& disabled) {
        return !IsInteractable() ? disabled : mIsPressed ? pressed : mIsHovered ? highlighted : normal;
    };

    if (const Ref<Image> image = graphic.As<Image>()) {
        const auto& [highlighted, pressed, disabled] = mSpriteState;
        if (mTransition == Transition::SpriteSwap)
            image->SetOverrideSprite(byState(std::shared_ptr<Sprite>(), highlighted, pressed, disabled));
    }
    const Color tint = mTransition == Transition::ColorTint ? byState(mColors.normalColor, mColors.highlightedColor,
                                                                      mColors.pressedColor, mColors.disabledColor)
                                                            : kWhite;
    StopCoroutine(mFade);
    if (fadeSeconds > 0 && graphic->tint != tint) {
        mFade = StartCoroutine(FadeTint(graphic, tint, fadeSeconds));
    } else {
        graphic->tint = tint;
    }
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData& event) {
    if (Accepts(event)) onClick();
}

}  // namespace Engine::UI
