#pragma once

#include <vector>

#include "engine/widgets/pointer_events.h"

namespace Engine::UI {

/// Turns each frame's input into pointer events, and keeps the selection. There is one, and it needs no object in the
/// scene: it runs at the input stage from the first canvas on. It takes its pointers from the current `InputSource`,
/// and finds what they are on with the `HitTester`s.
class EventSystem {
public:
    static void Describe(TypeBuilder<EventSystem>& type);

    /// How far a pressed pointer moves before it drags.
    static inline float pixelDragThreshold = 10;

    /// A press selects the nearest object that has an `ISelectHandler`, or nothing.
    static Ref<GameObject> currentSelectedGameObject();
    static void SetSelectedGameObject(Ref<GameObject> object);

    /// Whether that finger, or the mouse, is on something that a hit tester finds in this frame.
    static bool IsPointerOverGameObject(int pointerId = -1);
    /// The objects that the hit testers find at a place, the frontmost first.
    static std::vector<Ref<GameObject>> RaycastAll(Vector2 screenPoint);

    static void JoinFrameLoop();
};

}  // namespace Engine::UI
