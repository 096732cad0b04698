#pragma once

#include "engine/render/renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/pointer_events.h"

/// Flies an icon to a bag: it fades in and rises to a point, then follows a curve to the bag.
class UIFlyinto final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<UIFlyinto>& type);

    Engine::Vector3 target;
    Engine::Ref<Engine::GameObject> obj;
    Engine::Ref<Engine::GameObject> goal;
    float speed = 0;
    float speedup = 0.001f;
    float distanceToTarget = 0;
    Engine::Vector3 hight;
    float time = 0;
    std::string key;
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::UI::Image> image;
    bool move = true;
    /// With `key`, once the sprite has reached the bag.
    Engine::Event<std::string> onComplete;

    void LuaInit(Engine::Vector3 pos, Engine::Ref<Engine::GameObject> sprite, Engine::Ref<Engine::GameObject> icon,
                 Engine::Vector3 bag, std::string selfkey, float gouptiem, float flytiem);
    /// Homes the icon in on `target`, speeding up, frame by frame.
    void StartShoot();

private:
    void Arrive();
    Engine::Routine Shoot();
};

/// Lets its object rise again and again for `showTime` seconds, then hides it.
class UIUpAndDown final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<UIUpAndDown>& type);

    bool isShow = false;
    float showTime = 1;
    /// Units a second.
    float speed = 20;
    /// How far it rises before it starts over.
    float far = 30;
    Engine::Vector3 sourpos;
    float durTime = 0;

    void Active();

private:
    void Start() override;
    void Update() override;
};

/// Fades the canvas group of its object in or out at a speed.
class CanvasGroupAlphaPlayCenter final : public Engine::Behaviour {
public:
    /// 3, like `DoNothing`, is idle.
    enum class State { ToShow, ToHide, DoNothing };
    static void Describe(Engine::TypeBuilder<CanvasGroupAlphaPlayCenter>& type);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    State state = static_cast<State>(3);
    float showSpeed = 1;
    float hideSpeed = 1;

    void ToShow(float speed = 1);
    void ToHide(float speed = 1);
    void SetShow();
    void SetHide();

private:
    void Awake() override { FindGroup(); }
    void Update() override;
    bool FindGroup();
};

void Describe(Engine::TypeBuilder<CanvasGroupAlphaPlayCenter::State>& type);

namespace Zentho {

/// Scales a button down while it is pressed and back when released; with `Telescoping` it breathes meanwhile.
class BtnClickAni final : public Engine::UI::UIBehaviour,
                          public Engine::UI::IPointerDownHandler,
                          public Engine::UI::IPointerUpHandler {
public:
    static void Describe(Engine::TypeBuilder<BtnClickAni>& type);

    float PressScale = 0.9f;
    float AnimationTime = 0.1f;
    bool Telescoping = false;
    bool isUpOrDown = false;
    bool isToBig = false;
    Engine::Vector3 startScale{1};

    void OnPointerDown(Engine::UI::PointerEventData& event) override;
    void OnPointerUp(Engine::UI::PointerEventData& event) override;

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

namespace CustomEffects {

/// Scrolls the main texture of one of its renderer's materials.
class UVAnimation final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<UVAnimation>& type);

    int materialIndex = 0;
    float speedU = 0;
    float speedV = 0;
    std::vector<std::shared_ptr<Engine::Material>> mats;
    float timer = 0;

private:
    void Awake() override;
    void Update() override;
};

}  // namespace CustomEffects
}  // namespace Zentho
