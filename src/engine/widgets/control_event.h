#pragma once

#include "engine/widgets/ui_events.h"

namespace Engine::UI {

/// An event that a control raises, as a type of its own. A control's field of it is, for scripts, its listeners, as
/// every other event field is (`field = field + f`); a script may also make one, listen to it and raise it.
template <class Self, class... Args>
class ControlEvent : public UIEvent<Args...> {
public:
    using UIEvent<Args...>::UIEvent;
    using UIEvent<Args...>::operator=;

    /// Based on the named event of its kind, or, without one, with the same members.
    static void Describe(TypeBuilder<Self>& type) {
        if constexpr (kNamedUIEvent<Args...>)
            type.template Base<UIEvent<Args...>>().template Constructor<>();
        else
            UIEvent<Args...>::DescribeListeners(type);
    }
};

template <class>
struct EventFieldOf;
template <class O, class E>
struct EventFieldOf<E O::*> {
    using Owner = O;
    using Listeners = typename E::Listeners;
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
