#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/rect_transform.h"

// How scrolled content moves, for every kind of scroll view. An "offset" is the correction that would bring the
// content back inside its view.

namespace Engine::UI {

enum class MovementType { Unrestricted, Elastic, Clamped };
void Describe(TypeBuilder<MovementType>& type);

struct ScrollMotion {
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// About how many seconds it takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the velocity that is left after a second.
    float decelerationRate = 0.135f;
    /// Units per second.
    Vector2 velocity;

    /// The offset of content that covers `content`, on the axes that scroll.
    Vector2 OffsetOf(const Rect& content, const Rect& view) const;
    /// Where content goes that the pointer wants at `wanted`, with that offset.
    Vector2 Dragged(Vector2 wanted, Vector2 offset, Vector2 viewSize) const;
    /// Where content that nobody holds is after one frame of springing back or coasting.
    Vector2 Coast(Vector2 position, Vector2 offset, float deltaTime, bool isWheelTurning);
    /// Lets the velocity follow content that is being dragged.
    void Track(Vector2 moved, float deltaTime);
    /// The movement for a turn of the wheel. With one axis, either direction of the wheel moves along it.
    Vector2 WheelStep(Vector2 notches) const;
    /// `wanted`, with `current` on the axes that do not scroll.
    Vector2 OnFreeAxes(Vector2 wanted, Vector2 current) const;
};

/// How far content follows a pointer that has pulled it `overStretching` beyond its end.
float RubberDelta(float overStretching, float viewSize);

/// The rectangle around `rect` in the space of `view`.
Rect RectIn(const RectTransform& rect, const Transform& view);

/// Content that is smaller than its view counts as filling it, around the content's pivot.
Rect FillingView(const Rect& content, Vector2 contentPivot, const Rect& view);

}  // namespace Engine::UI
