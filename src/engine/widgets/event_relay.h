#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/ui_behaviour.h"

namespace Engine::UI {

/// The pointer events that an `EventRelay` passes on.
// clang-format off
enum class EventRelayKind {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick,
    InitializePotentialDrag, BeginDrag, Drag, EndDrag, Drop, Scroll,
};
// clang-format on
void Describe(TypeBuilder<EventRelayKind>& type);

/// Hands the pointer events of its object to listeners, kind by kind, so that an object needs no component of its own
/// to answer them. It takes every kind, also those it has no entry for.
class EventRelay final : public UIBehaviour,
                         public IPointerEnterHandler,
                         public IPointerExitHandler,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerClickHandler,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IDropHandler,
                         public IScrollHandler {
public:
    /// One kind of event and those who listen to it. Each gets its own copy of the event; using the copy uses the
    /// event.
    struct Entry {
        static void Describe(TypeBuilder<Entry>& type);

        EventRelayKind eventID = EventRelayKind::PointerClick;
        Event<std::shared_ptr<PointerEventData>> callback;
    };

    static void Describe(TypeBuilder<EventRelay>& type);

    /// Raised in this order; an entry added or removed by a listener counts from the next event on.
    std::vector<std::shared_ptr<Entry>> triggers;

    /// The entry of that kind, made if there is none.
    std::shared_ptr<Entry> EntryFor(EventRelayKind kind);

    void OnPointerEnter(PointerEventData& event) override { Relay(EventRelayKind::PointerEnter, event); }
    void OnPointerExit(PointerEventData& event) override { Relay(EventRelayKind::PointerExit, event); }
    void OnPointerDown(PointerEventData& event) override { Relay(EventRelayKind::PointerDown, event); }
    void OnPointerUp(PointerEventData& event) override { Relay(EventRelayKind::PointerUp, event); }
    void OnPointerClick(PointerEventData& event) override { Relay(EventRelayKind::PointerClick, event); }
    void OnInitializePotentialDrag(PointerEventData& event) override {
        Relay(EventRelayKind::InitializePotentialDrag, event);
    }
    void OnBeginDrag(PointerEventData& event) override { Relay(EventRelayKind::BeginDrag, event); }
    void OnDrag(PointerEventData& event) override { Relay(EventRelayKind::Drag, event); }
    void OnEndDrag(PointerEventData& event) override { Relay(EventRelayKind::EndDrag, event); }
    void OnDrop(PointerEventData& event) override { Relay(EventRelayKind::Drop, event); }
    void OnScroll(PointerEventData& event) override { Relay(EventRelayKind::Scroll, event); }

private:
    void Relay(EventRelayKind kind, PointerEventData& event) const;
};

}  // namespace Engine::UI
