/*
 * Moves, fades and scales interface objects and scrolls a texture, partly through tweens and
 * partly by stepping values frame by frame. The flying icon has two routes, a chain of tweens
 * begun by LuaInit and a coroutine begun by StartShoot, and both end in Arrive. The other widgets
 * keep their state in fields: a call or pointer event sets the state, and Update acts on it in
 * later frames. Resting positions and scales are recorded at start-up, and later movement is
 * worked out from them.
 */
#include "ui/motion_widgets.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/tween/target_tweens.h"

using namespace Engine;
using Engine::Tweening::GraphicTweens, Engine::Tweening::Tweens, Engine::Tweening::TransformTweens;

namespace {

// White at zero alpha, so the fade has only alpha to raise, and the same value hides the image
// again on arrival.
constexpr Color kClearWhite{255, 255, 255, 0};

}  // namespace

void UIFlyinto::Describe(TypeBuilder<UIFlyinto>& type) {
    using T = UIFlyinto;
    type.Field("target", &T::target, Stored)
        .Field("obj", &T::obj, Stored)
        .Field("goal", &T::goal, Stored)
        .Field("speed", &T::speed, Stored)
        .Field("speedup", &T::speedup, Stored)
        .Field("distanceToTarget", &T::distanceToTarget, Stored)
        .Field("hight", &T::hight)
        .Field("time", &T::time, Stored)
        .Field("key", &T::key)
        .Field("rect", &T::rect, Stored)
        .Field("image", &T::image)
        .Field("move", &T::move, Stored)
        .Field("onComplete", &T::onComplete)
        .Method("LuaInit", &T::LuaInit)
        .Method("StartShoot", &T::StartShoot);
}

// Sprite and icon rise side by side, but the flight hangs on the end of the icon's rise. Without
// an icon the sprite therefore rises and stays, and onComplete is not raised from here.
void UIFlyinto::LuaInit(Vector3 pos, Ref<GameObject> sprite, Ref<GameObject> icon, Vector3 bag, std::string selfkey,
                        float gouptiem, float flytiem) {
    key = std::move(selfkey);
    obj = sprite;
    goal = icon;
    image = sprite ? sprite->GetComponent<Engine::UI::Image>() : nullptr;
    hight = pos;
    target = bag;
    if (image) {
        image->SetColor(kClearWhite);
        GraphicTweens::Fade(*image, 1, gouptiem);
    }
    if (sprite) TransformTweens::Move(*sprite->transform(), pos, gouptiem);
    if (!icon) return;
    // The values are captured by copy because this runs long after LuaInit has returned.
    TransformTweens::Move(*icon->transform(), pos, gouptiem)->onComplete.Add(this, [this, pos, bag, flytiem] {
        // The sprite may have gone during the rise.
        if (!obj) return;
        // The middle point lies 4 units to the right of `pos`, so the path swings sideways before
        // it turns to the bag.
        TransformTweens::Path(*obj->transform(), {pos, pos + Vector3(4, 0, 0), bag}, flytiem, 5)
            ->onComplete.Add(this, [this] { Arrive(); });
    });
}

// Hides the image before the listeners run, so they find the flight visibly over.
void UIFlyinto::Arrive() {
    if (image) image->SetColor(kClearWhite);
    onComplete(key);
}

void UIFlyinto::StartShoot() {
    // A call on an inactive object is dropped, not kept for later.
    if (gameObject()->activeInHierarchy()) StartCoroutine(Shoot());
}

// Takes one step a frame until `move` is cleared or the icon is gone. Nothing here sets `move`
// again, so another flight needs it true beforehand.
Routine UIFlyinto::Shoot() {
    while (move && goal) {
        const Ref<Transform> icon = goal->transform();
        transform()->LookAt(target);
        const float distance = glm::distance(icon->position(), target);
        // A distanceToTarget of zero would divide by zero, so it counts as full distance.
        const float ratio = distanceToTarget > 0 ? std::min(1.0f, distance / distanceToTarget) : 1;
        // The pitch flattens near the target: a ratio of 0.2 gives -9 degrees, while 0.5 would
        // give -22.5 and is held at -13.
        icon->SetLocalEulerAngles(
            {Clamp(-(ratio * 45), -13, 0), icon->localEulerAngles().y, icon->localEulerAngles().z});
        // Grows by frame, not by second: a speedup of 0.001 adds 0.0001 each time round.
        speed += speedup * 0.1f;
        // The step shrinks with the distance left: 200 units at speed 5 make a step of 10.
        icon->Translate(kForward * (distance * speed / 100));
        // The distance was measured before this step. Beyond 700 units the flight also counts as
        // finished, so an icon that strays cannot fly on for ever.
        if (distance < 1 || distance > 700) {
            Arrive();
            move = false;
        }
        if (obj) {
            obj->transform()->SetRotation(icon->rotation());
            obj->transform()->SetPosition(icon->position());
        }
        co_yield NextFrame;
    }
}

void UIUpAndDown::Describe(TypeBuilder<UIUpAndDown>& type) {
    using T = UIUpAndDown;
    type.Field("isShow", &T::isShow, Stored)
        .Field("showTime", &T::showTime, Stored)
        .Field("speed", &T::speed, Stored)
        .Field("far", &T::far, Stored)
        .Field("sourpos", &T::sourpos)
        .Field("durTime", &T::durTime)
        .Method("Active", &T::Active);
}

// Resets the clock and position too, so a call during a show starts the full showTime afresh.
void UIUpAndDown::Active() {
    durTime = 0;
    transform()->SetLocalPosition(sourpos);
    isShow = true;
    gameObject()->SetActive(true);
}

void UIUpAndDown::Start() {
    // Has to be read before Update first moves the object, since every later position is built on
    // it.
    sourpos = transform()->localPosition();
    gameObject()->SetActive(isShow);
}

void UIUpAndDown::Update() {
    if (!isShow) return;
    durTime += Time::deltaTime();
    if (durTime >= showTime) {
        isShow = false;
        durTime = 0;
        gameObject()->SetActive(false);
        transform()->SetLocalPosition(sourpos);
        return;
    }
    // Worked out from sourpos, so no error builds up. At speed 20 and far 30 the offset is 20
    // after 1 second, back to 0 after 1.5 and 10 after 2.
    transform()->SetLocalPosition(sourpos + kUp * Repeat(durTime * speed, far));
}

void Describe(TypeBuilder<CanvasGroupAlphaPlayCenter::State>& type) {
    using enum CanvasGroupAlphaPlayCenter::State;
    type.Value("ToShow", ToShow).Value("ToHide", ToHide).Value("DoNothing", DoNothing);
}

void CanvasGroupAlphaPlayCenter::Describe(TypeBuilder<CanvasGroupAlphaPlayCenter>& type) {
    using T = CanvasGroupAlphaPlayCenter;
    type.Field("canvasGroup", &T::canvasGroup)
        .Field("state", &T::state)
        .Field("showSpeed", &T::showSpeed, Stored)
        .Field("hideSpeed", &T::hideSpeed, Stored)
        .Method("ToShow", &T::ToShow, Defaults(1.0f))
        .Method("ToHide", &T::ToHide, Defaults(1.0f))
        .Method("SetShow", &T::SetShow)
        .Method("SetHide", &T::SetHide);
}

// Searches while no group is held, and tells the callers whether there is one to work on.
bool CanvasGroupAlphaPlayCenter::FindGroup() {
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    return static_cast<bool>(canvasGroup);
}

// Starts from zero whatever the alpha was and leaves the fade to Update. The speed is alpha per
// second, so 2 takes half a second.
void CanvasGroupAlphaPlayCenter::ToShow(float speed) {
    if (!FindGroup()) return;
    canvasGroup->SetAlpha(0);
    showSpeed = speed;
    state = State::ToShow;
}

void CanvasGroupAlphaPlayCenter::ToHide(float speed) {
    if (!FindGroup()) return;
    canvasGroup->SetAlpha(1);
    hideSpeed = speed;
    state = State::ToHide;
}

void CanvasGroupAlphaPlayCenter::SetShow() {
    if (!FindGroup()) return;
    canvasGroup->SetAlpha(1);
    // Also stops a fade that is still running, which would otherwise go on changing the alpha.
    state = State::DoNothing;
}

void CanvasGroupAlphaPlayCenter::SetHide() {
    if (!FindGroup()) return;
    canvasGroup->SetAlpha(0);
    state = State::DoNothing;
}

void CanvasGroupAlphaPlayCenter::Update() {
    if (!canvasGroup || (state != State::ToShow && state != State::ToHide)) return;
    const float alpha = canvasGroup->alpha();
    if (state == State::ToShow) {
        if (alpha < 1) canvasGroup->SetAlpha(alpha + Time::deltaTime() * showSpeed);
        // The alpha is read back after the change, so the fade ends in the very frame that reaches
        // 1.
        if (canvasGroup->alpha() >= 1) state = static_cast<State>(3);
    } else {
        if (alpha > 0) canvasGroup->SetAlpha(alpha - Time::deltaTime() * hideSpeed);
        if (canvasGroup->alpha() <= 0) state = static_cast<State>(3);
    }
}

namespace Zentho {

void BtnClickAni::Describe(TypeBuilder<BtnClickAni>& type) {
    using T = BtnClickAni;
    type.Field("PressScale", &T::PressScale, Stored)
        .Field("AnimationTime", &T::AnimationTime, Stored)
        .Field("Telescoping", &T::Telescoping, Stored)
        .Field("isUpOrDown", &T::isUpOrDown)
        .Field("isToBig", &T::isToBig)
        .Field("startScale", &T::startScale);
}

void BtnClickAni::Awake() {
    startScale = transform()->localScale();
}

void BtnClickAni::OnPointerDown(Engine::UI::PointerEventData&) {
    // Ends a running scale tween first, or press and release would both drive the scale.
    Tweens::KillByTarget(transform());
    isUpOrDown = true;
    // Based on startScale, not on the present scale, so quick taps do not multiply to 0.81 and
    // below.
    TransformTweens::Scale(*transform(), startScale * PressScale, AnimationTime);
}

void BtnClickAni::OnPointerUp(Engine::UI::PointerEventData&) {
    Tweens::KillByTarget(transform());
    TransformTweens::Scale(*transform(), startScale, AnimationTime)->onComplete.Add(this, [this] {
        // Cleared only after the button is back to size, so the breathing in Update does not work
        // against the tween.
        isUpOrDown = false;
    });
}

void BtnClickAni::Update() {
    if (!Telescoping || isUpOrDown) return;
    // Changes by 15% of startScale a second. From 1 with a PressScale of 0.9 it swings between 0.9
    // and 1.1, about 1.3 seconds each way, and shrinks first because isToBig starts false.
    const Vector3 scale = transform()->localScale() + startScale * Time::deltaTime() * (isToBig ? 0.15f : -0.15f);
    transform()->SetLocalScale(scale);
    // The x axis alone decides the turn. The lower limit is a factor of startScale, the upper one
    // a fixed 0.1 above it.
    if (scale.x <= startScale.x * PressScale) {
        isToBig = true;
    } else if (scale.x >= startScale.x + 0.1f) {
        isToBig = false;
    }
}

void BtnClickAni::OnDestroy() {
    Tweens::KillByTarget(transform());
}

namespace CustomEffects {

void UVAnimation::Describe(TypeBuilder<UVAnimation>& type) {
    using T = UVAnimation;
    type.Field("materialIndex", &T::materialIndex, Stored)
        .Field("speedU", &T::speedU, Stored)
        .Field("speedV", &T::speedV, Stored)
        .Field("timer", &T::timer);
}

void UVAnimation::Awake() {
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) mats = renderer->materials();
}

void UVAnimation::Update() {
    timer += Time::deltaTime();
    // Checked every frame because materialIndex is public and may change. The timer runs on even
    // when there is no material to move.
    if (materialIndex < 0 || materialIndex >= static_cast<int>(mats.size()) || !mats[materialIndex]) return;
    const float u = timer * speedU;
    // U keeps just the negated fraction, so 2.25 becomes -0.25 and stays between -1 and 1; V grows
    // with the timer.
    mats[materialIndex]->mainTextureOffset = {std::trunc(u) - u, timer * speedV};
}

}  // namespace CustomEffects
}  // namespace Zentho
