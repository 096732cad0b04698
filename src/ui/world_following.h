#pragma once

#include "engine/render/camera.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/ui_behaviour.h"

namespace Zentho {

/// Keeps an interface element over a world object, as the game camera sees it, and hides the element's children
/// while the object is off screen.
class UIFollowTarget final : public Engine::Behaviour {
public:
    using OnVisibilityChange = std::function<void(bool isVisible)>;
    static void Describe(Engine::TypeBuilder<UIFollowTarget>& type);

    OnVisibilityChange onChange;
    Engine::Ref<Engine::Transform> target;
    /// Places the element in this space directly, without cameras, while `disableIfInvisible` is off.
    Engine::Ref<Engine::Transform> layer;
    float uiPosZ = 0;
    /// Seconds between placements.
    float intervalTime = 0;
    Engine::Ref<Engine::Camera> gameCamera;
    Engine::Ref<Engine::Camera> uiCamera;
    bool disableIfInvisible = true;
    Engine::Vector3 mTargetOffset;

    bool isVisible() const { return mIsVisible; }
    /// Follows `target` from now on, placing the element at once.
    void Follow(Engine::Ref<Engine::Transform> followed);
    /// Strictly inside the screen, and in front of a perspective camera.
    bool VisibilityTest(Engine::Vector3 viewportPosition) const;
    void SetVisible(bool value);

private:
    void Start() override { Place(); }
    void Update() override { Place(); }
    void Place();

    bool mIsVisible = false;
    float timeCounter = 0;
};

/// Turns horizontal drags on its area into an angle for a shown model; a drag to the right turns it negative.
class ModelRotate final : public Engine::Behaviour, public Engine::UI::IDragHandler {
public:
    using OnRotated = std::function<void(float angle)>;
    static void Describe(Engine::TypeBuilder<ModelRotate>& type);

    OnRotated onRotated;
    float mAngle = 0;
    /// Degrees per unit of drag.
    float mRatio = 1;

    void OnDrag(Engine::UI::PointerEventData& event) override;
};

}  // namespace Zentho
