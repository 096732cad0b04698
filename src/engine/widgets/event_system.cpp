/*
 * Turns the touches and mouse state of each frame into calls on the handlers of the objects under
 * them. A shared state, joined to the input stage, keeps one pointer for each finger or mouse
 * button, and the selected object. For each pointer, MoveTo must come first, as it finds the
 * object beneath that hovering, pressing, dropping and scrolling then use. Events go to the
 * nearest object up the hierarchy that handles them, and Send delivers them there.
 */
#include "engine/widgets/event_system.h"

#include <map>

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/hit_testers.h"
#include "engine/widgets/input_sources.h"
#include "engine/widgets/rect_transform_utility.h"

namespace Engine::UI {
namespace {

// Only running components count, so an object whose handlers are all disabled is passed over in
// the search for one.
template <class Handler>
bool Handles(Ref<GameObject> object) {
    return object &&
           std::ranges::any_of(object->components(), [](const auto& each) { return Running<Handler>(*each); });
}

Ref<GameObject> ParentOf(Ref<GameObject> object) {
    const Ref<Transform> parent = object->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// Climbs from the object through its parents, so a press on a label reaches the button around it.
// Gives null if nobody handles it.
template <class Handler>
Ref<GameObject> NearestWith(Ref<GameObject> object) {
    while (object && !Handles<Handler>(object)) object = ParentOf(object);
    return object;
}

/// To each handler of the object in turn, until one uses the event.
template <class Handler, class... Params, class... Args>
void Send(Ref<GameObject> object, void (Handler::*method)(Params...), Args&... args) {
    if (!Handles<Handler>(object)) return;
    (args.Reset(), ...);
    // Each component is checked again when its turn comes, since an earlier handler may have
    // removed or disabled it.
    for (const Ref<Component> component : object->GetComponents<Component>()) {
        // For calls without an event this is false, so all handlers are told.
        if ((args.used || ...)) return;
        if (auto* handler = component ? Running<Handler>(*component) : nullptr)
            Guarded([&] { (handler->*method)(args...); });
    }
}

// The camera of the hit's module if it has one, else that of the canvas its graphic is on. Null if
// neither gives one, as for an overlay.
Ref<Camera> CameraOf(const PointerHit& hit) {
    if (hit.module) return hit.module->eventCamera();
    const Ref<Graphic> graphic = hit.isValid() ? hit.gameObject->GetComponent<Graphic>() : nullptr;
    return graphic && graphic->canvas() ? graphic->canvas()->eventCamera() : nullptr;
}

/// Follows one finger or mouse button through its presses, drags and releases.
class Pointer {
public:
    PointerEventData event;
    /// A finger that has left stays for the rest of its frame, so that others can still ask where it was.
    bool isGone = false;

    bool isPressed() const { return mIsPressed; }

    void MoveTo(Vector2 position) {
        // The old position is swapped out as the new one goes in: from (10, 10) to (13, 14) the
        // delta is (3, 4).
        event.delta = position - std::exchange(event.position, position);
        const auto hits = HitTester::RaycastAll(event);
        event.pointerCurrentRaycast = hits.empty() ? PointerHit() : hits.front();
        event.pointerEnter = event.pointerCurrentRaycast.gameObject;
    }

    /// Tells the objects that it has come onto or left.
    void Hover(Ref<GameObject> object) {
        // Collects the object and all its parents, then tells just those that differ from last
        // time. Moving from one button to its neighbour in the same panel sends an exit to the
        // first and an enter to the second, and nothing to the panel. Null leaves everything.
        std::vector<Ref<GameObject>> chain;
        for (; object; object = ParentOf(object)) chain.push_back(object);
        // Stored before any handler runs; both loops go through local lists that handlers cannot
        // alter.
        const auto before = std::exchange(mHovered, chain);
        for (const Ref<GameObject> each : before) {
            if (std::ranges::count(chain, each) == 0) Send(each, &IPointerExitHandler::OnPointerExit, event);
        }
        for (const Ref<GameObject> each : chain) {
            if (std::ranges::count(before, each) == 0) Send(each, &IPointerEnterHandler::OnPointerEnter, event);
        }
    }

    void Press() {
        const Ref<GameObject> hit = event.pointerEnter;
        mIsPressed = event.eligibleForClick = event.useDragThreshold = true;
        // Kept apart from the pressed object, since the nearest handler of clicks may be a
        // different object from the nearest handler of presses.
        mClickTarget = NearestWith<IPointerClickHandler>(hit);
        // The way to the point of the press is no part of a drag.
        event.delta = {};
        event.pressPosition = event.position;
        event.pointerPressRaycast = event.pointerCurrentRaycast;
        event.pressEventCamera = CameraOf(event.pointerPressRaycast);
        event.pointerDrag = NearestWith<IDragHandler>(hit);
        event.pointerPress = NearestWith<IPointerDownHandler>(hit);
        // Without a handler for the press itself, the object to be clicked counts as pressed.
        if (!event.pointerPress) event.pointerPress = mClickTarget;

        // Pressing where nothing can be selected passes null and so clears the selection.
        EventSystem::SetSelectedGameObject(NearestWith<ISelectHandler>(hit));
        Send(event.pointerPress, &IPointerDownHandler::OnPointerDown, event);
        // A handler may clear useDragThreshold here, so that the first movement already starts the
        // drag.
        Send(event.pointerDrag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, event);
    }

    void Drag() {
        if (!event.pointerDrag || event.delta == Vector2()) return;
        if (!event.dragging) {
            // Measured straight from the point of the press, not along the path: from (100, 100)
            // to (103, 104) is 5, too little for a threshold of 10.
            if (event.useDragThreshold &&
                glm::distance(event.position, event.pressPosition) < EventSystem::pixelDragThreshold)
                return;
            event.dragging = true;
            Send(event.pointerDrag, &IBeginDragHandler::OnBeginDrag, event);
            // The drag belongs to another object than the press, such as a scrolling area around a
            // button. The press ends here without a click, and clearing pointerPress keeps Release
            // from sending a second release. If both are the same object, a click remains
            // possible.
            if (event.pointerPress != event.pointerDrag) {
                event.eligibleForClick = false;
                Send(std::exchange(event.pointerPress, nullptr), &IPointerUpHandler::OnPointerUp, event);
            }
        }
        // Also sent in the frame in which the drag begins, right after OnBeginDrag.
        Send(event.pointerDrag, &IDragHandler::OnDrag, event);
    }

    // The order is release, then click or drop, then end of drag, so a drop is handled while the
    // drag is still on. A canceled pointer gives neither click nor drop, but the release and the
    // end of the drag are still sent.
    void Release(bool canceled) {
        mIsPressed = false;
        Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);
        // A click needs the pointer to be let go over the same click handler it was pressed on,
        // though not over the same child of it.
        if (!canceled && event.eligibleForClick && mClickTarget &&
            NearestWith<IPointerClickHandler>(event.pointerEnter) == mClickTarget) {
            Send(mClickTarget, &IPointerClickHandler::OnPointerClick, event);
        } else if (!canceled && event.dragging) {
            Send(NearestWith<IDropHandler>(event.pointerEnter), &IDropHandler::OnDrop, event);
        }
        if (event.dragging) Send(event.pointerDrag, &IEndDragHandler::OnEndDrag, event);
        event.dragging = event.eligibleForClick = false;
        event.pointerPress = event.pointerDrag = nullptr;
    }

    void Scroll(Vector2 notches) {
        event.scrollDelta = notches;
        Send(NearestWith<IScrollHandler>(event.pointerEnter), &IScrollHandler::OnScroll, event);
        // Cleared again, so that other events do not carry an old scroll.
        event.scrollDelta = {};
    }

private:
    Ref<GameObject> mClickTarget;
    // From the innermost object up to the root.
    std::vector<Ref<GameObject>> mHovered;
    bool mIsPressed = false;
};

struct State {
    State() {
        FrameLoop::At(Stage::Input).Add([this] { Process(); });
    }

    // References to entries of a map stay valid while others are added, so a pointer can be held
    // through its handlers.
    std::map<int, Pointer> pointers;
    Ref<GameObject> selected;
    bool isSelecting = false;

    Pointer& PointerFor(int id) {
        Pointer& pointer = pointers[id];
        pointer.event.pointerId = id;
        // Ids below zero stand for mouse buttons: -1 gives button 0, -2 gives 1 and -3 gives 2.
        // Finger ids from 0 up give 0.
        pointer.event.button = static_cast<PointerEventData::InputButton>(std::max(-1 - id, 0));
        return pointer;
    }

    void Process() {
        // Drops the fingers that left in the previous frame, before new ones are processed.
        std::erase_if(pointers, [](const auto& entry) { return entry.second.isGone; });
        Send(selected, &IUpdateSelectedHandler::OnUpdateSelected);

        bool fingersAreDown = false;
        for (const Touch& touch : Input::touches()) {
            if (touch.fingerId == Touch::kMouse) continue;
            ProcessFinger(touch);
            fingersAreDown = true;
        }
        // A finger also moves the mouse and holds its button, which must not count a second time.
        // A source of fingers only leaves the mouse alone altogether.
        const Ref<InputSource> source = InputSource::current();
        if (fingersAreDown || (source && !source->readsMouse())) {
            // Only the position is kept up to date, so that the mouse does not seem to have moved
            // once the fingers are gone.
            PointerFor(Touch::kMouse).event.position = Input::mousePosition();
        } else {
            for (int button = 0; button < 3; ++button) ProcessMouse(button);
        }
    }

    void ProcessFinger(const Touch& touch) {
        Pointer& pointer = PointerFor(touch.fingerId);
        pointer.MoveTo(touch.position);
        pointer.Hover(pointer.event.pointerEnter);
        // A new finger presses in its first frame. If it is already over in that frame, the
        // release below follows at once.
        pointer.isPressed() ? pointer.Drag() : pointer.Press();
        if (!touch.IsOver()) return;
        pointer.Release(touch.phase == TouchPhase::Canceled);
        // A lifted finger is over nothing, unlike a mouse, so all objects under it are left.
        pointer.Hover(nullptr);
        pointer.isGone = true;
    }

    /// A mouse at rest costs no hit test.
    void ProcessMouse(int button) {
        Pointer& pointer = PointerFor(Touch::kMouse - button);
        const bool isLeft = button == 0;
        const bool isHeld = Input::GetMouseButton(button);
        const bool isStirring =
            Input::mousePosition() != pointer.event.position || Input::mouseScrollDelta() != Vector2();
        // Hovering and scrolling belong to the left button's pointer, so movement alone wakes that
        // one and not the others.
        if (!isHeld && !pointer.isPressed() && !(isLeft && isStirring)) return;

        pointer.MoveTo(Input::mousePosition());
        if (isLeft) pointer.Hover(pointer.event.pointerEnter);
        if (pointer.isPressed()) {
            // Before the release, so the last movement still reaches the drag.
            pointer.Drag();
            if (!isHeld) pointer.Release(false);
        } else if (Input::GetMouseButtonDown(button)) {
            pointer.Press();
        }
        if (isLeft && Input::mouseScrollDelta() != Vector2()) pointer.Scroll(Input::mouseScrollDelta());
    }
};

}  // namespace

void EventInfo::Describe(TypeBuilder<EventInfo>& type) {
    type.Name("Engine.EventSystems.EventInfo")
        .Constructor<>()
        .Field("used", &EventInfo::used)
        .Method("Use", &EventInfo::Use)
        .Method("Reset", &EventInfo::Reset);
}

void Describe(TypeBuilder<StepDirection>& type) {
    using enum StepDirection;
    type.Name("Engine.EventSystems.StepDirection")
        .Value("Left", Left)
        .Value("Up", Up)
        .Value("Right", Right)
        .Value("Down", Down)
        .Value("None", None);
}

void DirectionEvent::Describe(TypeBuilder<DirectionEvent>& type) {
    type.Name("Engine.EventSystems.DirectionEvent")
        .Base<EventInfo>()
        .Constructor<>()
        .Field("moveVector", &DirectionEvent::moveVector)
        .Property("moveDir", &DirectionEvent::moveDir);
}

StepDirection DirectionEvent::moveDir() const {
    const Vector2 size = glm::abs(moveVector);
    // Values that are not finite would make the comparisons below meaningless, so they count as no
    // direction.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || std::max(size.x, size.y) < kDeadZone)
        return StepDirection::None;
    // The longer axis decides, and a tie goes to the vertical one: past the dead zone, (1, 1) is
    // Up and (-1, 0.5) is Left.
    if (size.x > size.y) return moveVector.x > 0 ? StepDirection::Right : StepDirection::Left;
    return moveVector.y > 0 ? StepDirection::Up : StepDirection::Down;
}

void PointerHit::Describe(TypeBuilder<PointerHit>& type) {
    type.Name("Engine.EventSystems.PointerHit")
        .Constructor<>()
        .Field("gameObject", &PointerHit::gameObject)
        .Field("module", &PointerHit::module)
        .Field("distance", &PointerHit::distance)
        .Field("screenPosition", &PointerHit::screenPosition)
        .Field("worldPosition", &PointerHit::worldPosition)
        .Property("isValid", &PointerHit::isValid);
}

void Describe(TypeBuilder<PointerEventData::InputButton>& type) {
    using enum PointerEventData::InputButton;
    type.Name("Engine.EventSystems.PointerEventData.InputButton")
        .Value("Left", Left)
        .Value("Right", Right)
        .Value("Middle", Middle);
}

void PointerEventData::Describe(TypeBuilder<PointerEventData>& type) {
    using T = PointerEventData;
    type.Name("Engine.EventSystems.PointerEventData")
        .Base<EventInfo>()
        .Constructor<>()
        .Field("pointerId", &T::pointerId)
        .Field("button", &T::button)
        .Field("position", &T::position)
        .Field("delta", &T::delta)
        .Field("pressPosition", &T::pressPosition)
        .Field("scrollDelta", &T::scrollDelta)
        .Field("dragging", &T::dragging)
        .Field("eligibleForClick", &T::eligibleForClick)
        .Field("pointerEnter", &T::pointerEnter)
        .Field("pointerPress", &T::pointerPress)
        .Field("pointerDrag", &T::pointerDrag)
        .Field("pressEventCamera", &T::pressEventCamera)
        .Field("pointerCurrentRaycast", &T::pointerCurrentRaycast)
        .Field("pointerPressRaycast", &T::pointerPressRaycast);
}

std::optional<Vector2> PointerEventData::PositionIn(const Transform& rect) const {
    // Uses the camera from the press, so positions during a drag stay comparable even when the
    // pointer is over another canvas.
    return RectTransformUtility::ScreenToLocal(rect, position, pressEventCamera);
}

void EventSystem::Describe(TypeBuilder<EventSystem>& type) {
    type.Name("Engine.EventSystems.EventSystem")
        .StaticField("pixelDragThreshold", &pixelDragThreshold)
        .StaticProperty("currentSelectedGameObject", currentSelectedGameObject)
        .Static("SetSelectedGameObject", SetSelectedGameObject)
        .Static("IsPointerOverGameObject", IsPointerOverGameObject, Defaults(-1))
        .Static("RaycastAll", RaycastAll);
}

Ref<GameObject> EventSystem::currentSelectedGameObject() {
    return Immortal<State>().selected.get();
}

void EventSystem::SetSelectedGameObject(Ref<GameObject> object) {
    State& state = Immortal<State>();
    // Handlers told of a selection cannot change it again: a call from inside them is ignored. The
    // flag is set only if the object differs, so returning early for the same object does not
    // leave it set.
    if (state.selected == object || std::exchange(state.isSelecting, true)) return;
    // The new object is already in place when the old one hears of its loss.
    Send(std::exchange(state.selected, object), &IDeselectHandler::OnDeselect);
    Send(object, &ISelectHandler::OnSelect);
    state.isSelecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // While it presses, the answer is the one from before the handlers ran: a button that closes its window still
    // counts.
    const bool isBusy = pointerId != Touch::kMouse || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    // A resting mouse is not followed from frame to frame, so its last known object may be out of
    // date and a new test is made.
    if (!isBusy) return !RaycastAll(Input::mousePosition()).empty();
    // While fingers are down, a question about the mouse is answered for the first finger.
    if (pointerId == Touch::kMouse && Input::touchCount() > 0) pointerId = Input::touches().front().fingerId;
    const auto& pointers = Immortal<State>().pointers;
    const auto found = pointers.find(pointerId);
    return found != pointers.end() && found->second.event.pointerEnter.id() != 0;
}

std::vector<Ref<GameObject>> EventSystem::RaycastAll(Vector2 screenPoint) {
    // A temporary event with just the position set; no followed pointer is touched.
    PointerEventData event;
    event.position = screenPoint;
    std::vector<Ref<GameObject>> objects;
    for (const PointerHit& hit : HitTester::RaycastAll(event)) objects.push_back(hit.gameObject);
    return objects;
}

void EventSystem::JoinFrameLoop() {
    // Creating the state is what adds its processing to the input stage.
    Immortal<State>();
}

}  // namespace Engine::UI
