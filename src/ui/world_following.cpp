/*
 * Places an interface element over a world position and turns drags into angles. Start, Update and
 * Follow() all go through Place(), which a timer thins out. A placement either converts the point
 * straight into the layer's space or passes it through both cameras; only the camera route settles
 * visibility and calls the listener, and only on a change.
 */
#include "ui/world_following.h"

#include "engine/core/time.h"

using namespace Engine;

namespace Zentho {

void UIFollowTarget::Describe(TypeBuilder<UIFollowTarget>& type) {
    using T = UIFollowTarget;
    type.Field("onChange", &T::onChange)
        .Field("target", &T::target, Stored)
        .Field("layer", &T::layer, Stored)
        .Field("uiPosZ", &T::uiPosZ, Stored)
        .Field("intervalTime", &T::intervalTime, Stored)
        .Field("gameCamera", &T::gameCamera, Stored)
        .Field("uiCamera", &T::uiCamera, Stored)
        .Field("disableIfInvisible", &T::disableIfInvisible, Stored)
        .Field("targetOffset", &T::mTargetOffset, Stored)
        .Property("isVisible", &T::isVisible)
        .Method("Follow", &T::Follow)
        .Method("VisibilityTest", &T::VisibilityTest)
        .Method("SetVisible", &T::SetVisible);
}

void UIFollowTarget::Follow(Ref<Transform> followed) {
    target = followed;
    // A full counter passes the interval check in Place(), so a new target does not wait out the
    // rest of the interval.
    timeCounter = intervalTime;
    Place();
}

bool UIFollowTarget::VisibilityTest(Vector3 viewport) const {
    if (!disableIfInvisible) return true;
    // A point behind a perspective camera can still project to x and y between 0 and 1, so depth
    // is tested too.
    const bool inFront = (gameCamera && gameCamera->orthographic) || viewport.z > 0;
    return inFront && viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
}

void UIFollowTarget::SetVisible(bool value) {
    mIsVisible = value;
    for (const Ref<Transform> child : transform()->GetChildren()) child->gameObject()->SetActive(value);
}

void UIFollowTarget::Place() {
    if (!target) return;
    timeCounter += Time::deltaTime();
    if (timeCounter < intervalTime) return;
    // The overshoot is dropped: at an interval of 0.1 and frames of 0.04, the third frame reaches
    // 0.12, places the element and restarts from 0.
    timeCounter = 0;
    const Vector3 point = target->position() + mTargetOffset;
    if (!disableIfInvisible && layer) {
        transform()->SetLocalPosition(layer->InverseTransformPoint(point));
        return;
    }
    if (!gameCamera || !uiCamera) return;
    const Vector3 viewport = gameCamera->WorldToViewportPoint(point);
    const bool visible = VisibilityTest(viewport);
    if (visible) {
        // The point on the interface camera's own viewport, which may cover another part of the screen.
        const Vector3 screen = uiCamera->ViewportToScreenPoint(viewport);
        transform()->SetPosition(uiCamera->ScreenToWorldPoint({screen.x, screen.y, uiPosZ}));
    }
    if (visible == mIsVisible) return;
    mIsVisible = visible;
    if (disableIfInvisible) SetVisible(visible);
    if (onChange) onChange(visible);
}

void ModelRotate::Describe(TypeBuilder<ModelRotate>& type) {
    using T = ModelRotate;
    type.Field("onRotated", &T::onRotated).Field("mAngle", &T::mAngle).Field("mRatio", &T::mRatio, Stored);
}

void ModelRotate::OnDrag(Engine::UI::PointerEventData& event) {
    // Each event replaces the angle: a delta of 10 at a ratio of 0.5 gives -5, whatever came
    // before.
    mAngle = -(event.delta.x * mRatio);
    if (onRotated) onRotated(mAngle);
}

}  // namespace Zentho
