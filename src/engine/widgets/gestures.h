#pragma once

#include "engine/core/event.h"
#include "engine/scene/game_object.h"

namespace Engine {

/// One finger, or the mouse with its left button held, in screen pixels.
struct Gesture {
    static void Describe(TypeBuilder<Gesture>& type);

    int fingerId = 0;
    /// The object of the collider that the main camera saw where the finger landed.
    Ref<GameObject> pickedObject;
    Vector2 startPosition;
    Vector2 position;
    /// Since the last frame.
    Vector2 deltaPosition;
    /// Unscaled seconds since the finger landed.
    float actionTime = 0;
};

/// Each finger reports `TouchStart` first and `TouchUp` when it leaves, then the end of what it was doing. One that
/// moves away drags if it picked an object, and swipes if not. One that stays is a long tap after a while, which moving
/// ends, and else a simple tap unless it was cancelled.
// clang-format off
enum class GestureKind {
    TouchStart, TouchUp, SimpleTap,
    LongTapStart, LongTapEnd,
    SwipeStart, Swipe, SwipeEnd,
    DragStart, Drag, DragEnd,
};
// clang-format on
void Describe(TypeBuilder<GestureKind>& type);

/// Recognises gestures at the input stage, from the first `On` on.
class Gestures {
public:
    static void Describe(TypeBuilder<Gestures>& type);

    /// Whether a finger that lands on what the event system finds (the interface, and the colliders of a
    /// `ColliderHitTester`) is left to the event system.
    static inline bool uiCompatibility = true;
    /// How far a finger moves before it swipes or drags, and how long it stays before it is a long tap.
    static inline float moveThreshold = 10;
    static inline float longTapTime = 0.5f;
    static inline int pickableLayers = -1;

    /// A listener's failure is logged.
    static Event<const Gesture&>& On(GestureKind kind);
};

}  // namespace Engine
