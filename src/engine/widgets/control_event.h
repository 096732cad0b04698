#pragma once

#include "engine/core/event.h"
#include "engine/reflect/convert_callback.h"
#include "engine/reflect/type_builder.h"

namespace Engine::UI {

/// An event that a control raises, as a type of its own. A control's field of it is, for scripts, its listeners, as
/// every other event field is (`field = field + f`); a script may also make one, listen to it and raise it.
template <class Self, class... Args>
class ControlEvent : public Event<Args...> {
public:
    using Plain = Event<Args...>;
    using Plain::Plain;
    using Plain::operator=;
    ControlEvent(Plain listeners) : Plain(std::move(listeners)) {}

    static void Describe(TypeBuilder<Self>& type) {
        type.Constructor()
            .Method("AddListener", &ControlEvent::AddListener)
            .Method("RemoveListener", &ControlEvent::RemoveListener)
            .Method("RemoveAllListeners", &ControlEvent::Clear)
            .Method("Invoke", &ControlEvent::Invoke)
            .Property("listenerCount", &ControlEvent::listenerCount);
    }

    void AddListener(const Plain& added) {
        for (auto& listener : added.Listeners()) this->Add(std::move(listener));
    }
    /// Takes out, for each of them, the equal listener that was added last.
    void RemoveListener(const Plain& removed) {
        for (const auto& listener : removed.Listeners()) this->Remove(listener.key);
    }
    void Invoke(Args... args) const { (*this)(args...); }
    int listenerCount() const {
        int count = 0;
        this->ForEach([&](const auto&) { ++count; });
        return count;
    }
};

template <class>
struct EventFieldOf;
template <class O, class E>
struct EventFieldOf<E O::*> {
    using Owner = O;
    using Listeners = typename E::Plain;
};

/// The getter and setter of a control event's field, as its listeners: `.Property("x", ListenersOf<&T::x>,
/// SetListeners<&T::x>)`.
template <auto field>
const typename EventFieldOf<decltype(field)>::Listeners& ListenersOf(
    const typename EventFieldOf<decltype(field)>::Owner& owner) {
    return owner.*field;
}
template <auto field>
void SetListeners(typename EventFieldOf<decltype(field)>::Owner& owner,
                  typename EventFieldOf<decltype(field)>::Listeners listeners) {
    owner.*field = std::move(listeners);
}

}  // namespace Engine::UI
