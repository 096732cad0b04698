#pragma once

#include "engine/content/sprite.h"
#include "engine/widgets/control_event.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/pointer_events.h"

namespace Engine::UI {

struct ColorBlock {
    static void Describe(TypeBuilder<ColorBlock>& type);

    Color normalColor = kWhite;
    Color highlightedColor{0.94f, 0.94f, 0.94f, 1};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};
    Color disabledColor{0.75f, 0.75f, 0.75f, 0.5f};
    /// In seconds of unscaled time.
    float fadeDuration = 0.1f;
};

struct SpriteState {
    static void Describe(TypeBuilder<SpriteState>& type);

    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable;

/// Which control is next when the player moves the selection by keys or a pad.
struct Navigation {
    /// `Automatic` takes the nearest control in each direction, `Explicit` the ones named here.
    enum class Mode { None, Automatic, Explicit };

    static void Describe(TypeBuilder<Navigation>& type);

    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

void Describe(TypeBuilder<Navigation::Mode>& type);

/// A control: it shows whether it is pointed at, pressed or locked, on its target graphic.
class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    static void Describe(TypeBuilder<Selectable>& type);

    bool interactable() const { return mInteractable; }
    Transition transition() const { return mTransition; }
    const ColorBlock& colors() const { return mColors; }
    const SpriteState& spriteState() const { return mSpriteState; }
    /// The graphic of its own object, unless another is set.
    Ref<Graphic> targetGraphic() const { return mTargetGraphic ? mTargetGraphic : GetComponent<Graphic>(); }
    const Navigation& navigation() const { return mNavigation; }
    void SetNavigation(const Navigation& navigation) { mNavigation = navigation; }

    void SetInteractable(bool interactable) { Restyle(mInteractable, interactable); }
    void SetTransition(Transition transition) { Restyle(mTransition, transition); }
    void SetColors(const ColorBlock& colors) { Restyle(mColors, colors); }
    void SetSpriteState(const SpriteState& sprites) { Restyle(mSpriteState, sprites); }
    void SetTargetGraphic(Ref<Graphic> graphic) { Restyle(mTargetGraphic, graphic); }

    /// Whether it, and every canvas group above it, allows input.
    bool IsInteractable() const;
    void Select();
    /// The nearest control within 45 degrees of `direction`, which is on the world's x and y; none at an edge. What
    /// can be neither selected nor navigated to is passed over.
    Ref<Selectable> FindSelectable(Vector2 direction) const;
    /// As its navigation says: the control it names, or the one `FindSelectable` finds.
    Ref<Selectable> Neighbour(Ref<Selectable> Navigation::*named, Vector2 direction) const;
    /// Brings the target graphic up to date at once.
    void ShowState() { ShowState(0); }

    void OnPointerEnter(PointerEventData&) override { SetPointerFlag(mIsHovered, true); }
    void OnPointerExit(PointerEventData&) override { SetPointerFlag(mIsHovered, false); }
    void OnPointerDown(PointerEventData& event) override { SetPointerFlag(mIsPressed, Accepts(event)); }
    void OnPointerUp(PointerEventData&) override { SetPointerFlag(mIsPressed, false); }
    void OnSelect() override {}

protected:
    /// Whether it should act on this event.
    bool Accepts(const PointerEventData& event) const;

    void OnEnable() override { ShowState(); }
    void OnDisable() override;

private:
    template <class T>
    void Restyle(T& member, const T& value) {
        member = value;
        ShowState();
    }
    void SetPointerFlag(bool& flag, bool value);
    void ShowState(float fadeSeconds);

    bool mInteractable = true;
    Transition mTransition = Transition::ColorTint;
    ColorBlock mColors;
    SpriteState mSpriteState;
    Ref<Graphic> mTargetGraphic;
    Navigation mNavigation;

    bool mIsHovered = false;
    bool mIsPressed = false;
    std::shared_ptr<Coroutine> mFade;
};

void Describe(TypeBuilder<Selectable::Transition>& type);

/// Tells that a button was clicked.
class ButtonClickEvent final : public ControlEvent<ButtonClickEvent> {
public:
    using ControlEvent::ControlEvent;
    using ControlEvent::operator=;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& type);

    ButtonClickEvent onClick;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace Engine::UI
