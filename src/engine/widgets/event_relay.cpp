/*
 * Passes each pointer event of an object to the entries registered for its kind. The handler
 * methods all lead to Relay, which goes through the entries in order, while EntryFor finds or adds
 * the entry to listen on.
 */
#include "engine/widgets/event_relay.h"

#include "engine/reflect/convert_callback.h"

namespace Engine::UI {
namespace {

// clang-format off
constexpr std::string_view kKindNames[] = {
    "PointerEnter", "PointerExit", "PointerDown", "PointerUp", "PointerClick",
    "InitializePotentialDrag", "BeginDrag", "Drag", "EndDrag", "Drop", "Scroll",
};
// clang-format on

}  // namespace

void Describe(TypeBuilder<EventRelayKind>& type) {
    type.Name("Engine.EventSystems.EventRelayKind");
    // The position of a name in the array is its value, so the array must keep the order of the
    // enum. The loop variable must stay a reference for the subtraction to work.
    for (const std::string_view& name : kKindNames) type.Value(name, static_cast<EventRelayKind>(&name - kKindNames));
}

void EventRelay::Entry::Describe(TypeBuilder<Entry>& type) {
    type.Name("Engine.EventSystems.EventRelayEntry")
        .Constructor<>()
        .Field("eventID", &Entry::eventID)
        .Field("callback", &Entry::callback);
}

void EventRelay::Describe(TypeBuilder<EventRelay>& type) {
    type.Name("Engine.EventSystems.EventRelay")
        .Base<UIBehaviour>()
        .Field("triggers", &EventRelay::triggers)
        .Method("EntryFor", &EventRelay::EntryFor);
}

std::shared_ptr<EventRelay::Entry> EventRelay::EntryFor(EventRelayKind kind) {
    const auto found =
        std::ranges::find_if(triggers, [&](const auto& entry) { return entry && entry->eventID == kind; });
    if (found != triggers.end()) return *found;
    // Appended, so it is raised after the existing entries.
    return triggers.emplace_back(std::make_shared<Entry>(Entry{.eventID = kind}));
}

void EventRelay::Relay(EventRelayKind kind, PointerEventData& event) const {
    // Goes through a copy of the list, since listeners may change the original. One entry using
    // the event does not keep it from the next.
    for (const std::shared_ptr<Entry>& entry : std::vector(triggers)) {
        if (!entry || entry->eventID != kind) continue;
        const auto copy = std::make_shared<PointerEventData>(event);
        entry->callback(copy);
        if (copy->used) event.Use();
    }
}

}  // namespace Engine::UI
