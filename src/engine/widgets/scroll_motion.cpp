/*
 * Holds the arithmetic of scrolling, apart from any widget. A caller measures content and view
 * with `RectIn` and `FillingView`, gets the correction from `OffsetOf`, and feeds it to `Dragged`
 * while the content is held or to `Coast` when it is free. `velocity` links the two phases:
 * `Track` builds it up during a drag and `Coast` uses it up afterwards.
 */
#include "engine/widgets/scroll_motion.h"

namespace Engine::UI {

void Describe(TypeBuilder<MovementType>& type) {
    using enum MovementType;
    type.Value("Unrestricted", Unrestricted).Value("Elastic", Elastic).Value("Clamped", Clamped);
}

Vector2 ScrollMotion::OffsetOf(const Rect& content, const Rect& view) const {
    constexpr float kSlack = 0.001f;
    if (movementType == MovementType::Unrestricted) return {};
    // Content from 10 to 210 in a view from 0 to 100 gives toMin = -10: a gap at the left that a
    // move by -10 closes. Gaps within the slack count as none, so rounding does not start a
    // spring.
    const Vector2 toMin = view.min() - content.min(), toMax = view.max() - content.max();
    // Where both ends show, the left and the top win.
    return OnFreeAxes({toMin.x < -kSlack  ? toMin.x
                       : toMax.x > kSlack ? toMax.x
                                          : 0,
                       toMax.y > kSlack    ? toMax.y
                       : toMin.y < -kSlack ? toMin.y
                                           : 0},
                      {});
}

Vector2 ScrollMotion::Dragged(Vector2 wanted, Vector2 offset, Vector2 viewSize) const {
    if (movementType != MovementType::Elastic) return wanted + offset;
    // `wanted + offset` is the position at the edge; taking the rubber part away leaves the
    // content beyond it. With an offset of -100 in a view of 100 it stays about 35.5 past the
    // edge.
    return wanted + offset - Vector2(RubberDelta(offset.x, viewSize.x), RubberDelta(offset.y, viewSize.y));
}

Vector2 ScrollMotion::Coast(Vector2 position, Vector2 offset, float deltaTime, bool isWheelTurning) {
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        const bool springs = movementType == MovementType::Elastic && offset[axis] != 0;
        if (springs) {
            const float smoothTime = isWheelTurning ? 3 * elasticity : elasticity;
            position[axis] =
                SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, kInfinity, deltaTime);
        } else {
            // The power makes the slowdown independent of frame rate: at 0.135, half a second
            // leaves about 0.37 of the speed.
            speed *= inertia ? std::pow(decelerationRate, deltaTime) : 0;
        }
        if (!std::isfinite(speed) || std::abs(speed) < 1) speed = 0;
        // A springing axis was already moved by `SmoothDamp`.
        if (!springs) position[axis] += speed * deltaTime;
    }
    return position;
}

void ScrollMotion::Track(Vector2 moved, float deltaTime) {
    if (inertia && deltaTime > 0) velocity = Lerp(velocity, moved / deltaTime, deltaTime * 10);
}

Vector2 ScrollMotion::WheelStep(Vector2 notches) const {
    const Vector2 step(notches.x, -notches.y);
    if (horizontal == vertical) return step;
    // The flags serve as indices: `step[horizontal]` is the axis that does not scroll and
    // `step[vertical]` the one that does. The larger turn wins, and a tie goes to the scrolling
    // axis.
    const float along = std::abs(step[horizontal]) > std::abs(step[vertical]) ? step[horizontal] : step[vertical];
    return OnFreeAxes(Vector2(along), {});
}

Vector2 ScrollMotion::OnFreeAxes(Vector2 wanted, Vector2 current) const {
    return {horizontal ? wanted.x : current.x, vertical ? wanted.y : current.y};
}

float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // Grows ever more slowly towards `viewSize` without reaching it, and keeps the sign of the
    // pull.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Sign(overStretching);
}

Rect RectIn(const RectTransform& rect, const Transform& view) {
    Vector2 min(kInfinity), max(-kInfinity);
    for (const Vector3& corner : rect.GetWorldCorners()) {
        const Vector2 point = view.InverseTransformPoint(corner);
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::MinMax(min, max);
}

Rect FillingView(const Rect& content, Vector2 contentPivot, const Rect& view) {
    const Vector2 excess = glm::max(view.size() - content.size(), 0.0f);
    // Content 60 wide in a view of 100 has an excess of 40: pivot 0 adds it all at the right,
    // pivot 0.5 adds 20 to each side.
    return Rect::MinMax(content.min() - excess * contentPivot, content.max() + excess * (1.0f - contentPivot));
}

}  // namespace Engine::UI
