#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/reflect/convert_callback.h"
#include "engine/reflect/type_builder.h"

namespace Engine::UI {

/// A listener list that scripts hold as an object: every control's event is one (a button's click, a toggle's, a
/// slider's, an input field's and a scroll view's value), and scripts make their own to raise.
class UIEventBase {
public:
    static void Describe(TypeBuilder<UIEventBase>& type);

    virtual ~UIEventBase() = default;
    virtual int GetListenerCount() const = 0;
    virtual void RemoveAllListeners() = 0;
};

/// Its listeners are those of an event field: a function that `AddListener` adds is the one that `field - f` or
/// `RemoveListener(f)` takes out.
template <class... Args>
class UIEvent : public UIEventBase, public Event<Args...> {
public:
    using Listeners = Event<Args...>;

    static void Describe(TypeBuilder<UIEvent>& type);
    /// What scripts do with one, on `UIEvent` and on each control's event type alike.
    template <class Self>
    static void DescribeListeners(TypeBuilder<Self>& type) {
        type.template Base<UIEventBase>()
            .template Constructor<>()
            .Property(
                "listeners", [](const Self& event) -> const Listeners& { return event; },
                [](Self& event, Listeners listeners) { event.Listeners::operator=(std::move(listeners)); })
            .Method("AddListener", &UIEvent::AddListener)
            .Method("RemoveListener", &UIEvent::RemoveListener)
            .Method("Invoke", &UIEvent::Invoke);
    }

    UIEvent() = default;
    UIEvent(Listeners listeners) : Listeners(std::move(listeners)) {}
    using Listeners::operator=;

    void AddListener(const Listeners& added) {
        added.ForEach([&](const Listener<Args...>& listener) { this->Add(listener); });
    }
    /// Takes out the entry of each that was added last, as the engine's events do.
    void RemoveListener(const Listeners& removed) {
        removed.ForEach([&](const Listener<Args...>& listener) { this->Remove(listener.key); });
    }
    /// A listener that fails ends the call; one removed meanwhile is not reached.
    void Invoke(Args... args) const { (*this)(args...); }

    int GetListenerCount() const override {
        int count = 0;
        this->ForEach([&](const auto&) { ++count; });
        return count;
    }
    void RemoveAllListeners() override { this->Clear(); }
};

/// The kinds that scripts find by name under `Engine.Events`.
template <class... Args>
inline constexpr bool kNamedUIEvent = false;
template <>
inline constexpr bool kNamedUIEvent<> = true;
template <>
inline constexpr bool kNamedUIEvent<bool> = true;
template <>
inline constexpr bool kNamedUIEvent<float> = true;
template <>
inline constexpr bool kNamedUIEvent<const std::string&> = true;
template <>
inline constexpr bool kNamedUIEvent<Vector2> = true;

extern template class UIEvent<>;
extern template class UIEvent<bool>;
extern template class UIEvent<float>;
extern template class UIEvent<const std::string&>;
extern template class UIEvent<Vector2>;

}  // namespace Engine::UI
