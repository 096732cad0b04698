/*
 * Turns the touches of each frame into gesture events. The recogniser behind `Gestures::On` runs
 * at the input stage and keeps a record for a finger from landing to lifting. `Follow` updates
 * that record and may change what the finger is doing, and `Lift` reports how it ended. The
 * `ending` field carries this state between frames.
 */
#include "engine/widgets/gestures.h"

#include <map>

#include "engine/animation/collider.h"
#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/widgets/event_system.h"

namespace Engine {
namespace {

using enum GestureKind;

/// In the order of `GestureKind`.
constexpr std::string_view kKindNames[] = {"TouchStart", "TouchUp",    "SimpleTap", "LongTapStart",
                                           "LongTapEnd", "SwipeStart", "Swipe",     "SwipeEnd",
                                           "DragStart",  "Drag",       "DragEnd"};

// Without a main camera or a collider there is no object, and the finger will swipe rather than
// drag. Layers outside the camera's culling mask cannot be picked.
Ref<GameObject> PickAt(Vector2 point) {
    const Ref<Camera> camera = Camera::main();
    const Ref<Collider> collider =
        camera ? Collider::Pick(camera->ScreenPointToRay(point), Gestures::pickableLayers & camera->cullingMask)
               : nullptr;
    return collider ? collider->gameObject() : nullptr;
}

class Recogniser {
public:
    Recogniser() { FrameLoop::At(Stage::Input).Add(this, &Recogniser::Process); }

    std::array<Event<const Gesture&>, std::size(kKindNames)> events;

private:
    struct Finger {
        Gesture gesture;
        double landedAt;
        /// What it reports after `TouchUp`, which also tells what it is doing.
        GestureKind ending = SimpleTap;
    };

    void Process() {
        for (const Touch& touch : Input::touches()) {
            if (touch.phase == TouchPhase::Began) Land(touch);
            const auto found = mFingers.find(touch.fingerId);
            // A finger that `Land` turned away has no record, so the rest of its touches are
            // ignored here. One that began in this frame is followed from the next.
            if (found == mFingers.end() || touch.phase == TouchPhase::Began) continue;
            // Runs in the last frame too, so a final jump past the threshold gives `SwipeStart`,
            // `TouchUp`, `SwipeEnd` and not a tap.
            Follow(found->second, touch);
            if (touch.IsOver()) Lift(mFingers.extract(found).mapped(), touch);
        }
    }

    void Land(const Touch& touch) {
        if (Gestures::uiCompatibility && !UI::EventSystem::RaycastAll(touch.position).empty()) return;
        const Gesture gesture{touch.fingerId, PickAt(touch.position), touch.position, touch.position};
        Raise(TouchStart, mFingers[touch.fingerId] = {gesture, Time::unscaledTimeAsDouble()});
    }

    void Follow(Finger& finger, const Touch& touch) {
        Gesture& gesture = finger.gesture;
        gesture.deltaPosition = touch.position - std::exchange(gesture.position, touch.position);
        gesture.actionTime = static_cast<float>(Time::unscaledTimeAsDouble() - finger.landedAt);

        // Once moving, it stays a drag or swipe even if it returns to its start. A frame without
        // movement reports nothing.
        if (finger.ending == DragEnd || finger.ending == SwipeEnd) {
            if (gesture.deltaPosition != Vector2()) Raise(finger.ending == DragEnd ? Drag : Swipe, finger);
        } else if (glm::distance(gesture.position, gesture.startPosition) >= Gestures::moveThreshold) {
            // With a threshold of 10, going from (100, 100) to (106, 108) is a distance of exactly
            // 10 and gets here. Distance is tested before time, so a finger that passes both
            // limits in one frame does not start a long tap.
            if (finger.ending == LongTapEnd) Raise(LongTapEnd, finger);
            finger.ending = gesture.pickedObject ? DragEnd : SwipeEnd;
            Raise(finger.ending == DragEnd ? DragStart : SwipeStart, finger);
        } else if (finger.ending == SimpleTap && gesture.actionTime >= Gestures::longTapTime) {
            finger.ending = LongTapEnd;
            Raise(LongTapStart, finger);
        }
    }

    void Lift(const Finger& finger, const Touch& touch) {
        Raise(TouchUp, finger);
        // Cancelling suppresses a simple tap, but a long tap, swipe or drag that has started still
        // gets its end, so listeners can pair the two.
        if (finger.ending != SimpleTap || touch.phase != TouchPhase::Canceled) Raise(finger.ending, finger);
    }

    void Raise(GestureKind kind, const Finger& finger) {
        RaiseGuarded(events[static_cast<size_t>(kind)], finger.gesture);
    }

    std::map<int, Finger> mFingers;
};

}  // namespace

void Gesture::Describe(TypeBuilder<Gesture>& type) {
    type.Constructor<>()
        .Field("fingerId", &Gesture::fingerId)
        .Field("pickedObject", &Gesture::pickedObject)
        .Field("startPosition", &Gesture::startPosition)
        .Field("position", &Gesture::position)
        .Field("deltaPosition", &Gesture::deltaPosition)
        .Field("actionTime", &Gesture::actionTime);
}

void Describe(TypeBuilder<GestureKind>& type) {
    // By reference, since the index comes from the name's address within the array; a copy would
    // lie elsewhere.
    for (const std::string_view& name : kKindNames) type.Value(name, static_cast<GestureKind>(&name - kKindNames));
}

void Gestures::Describe(TypeBuilder<Gestures>& type) {
    type.StaticField("uiCompatibility", &uiCompatibility)
        .StaticField("moveThreshold", &moveThreshold)
        .StaticField("longTapTime", &longTapTime)
        .StaticField("pickableLayers", &pickableLayers);
}

Event<const Gesture&>& Gestures::On(GestureKind kind) {
    // First, so that listeners find the selection and the pointers of this frame.
    UI::EventSystem::JoinFrameLoop();
    return Immortal<Recogniser>().events.at(static_cast<size_t>(kind));
}

}  // namespace Engine
