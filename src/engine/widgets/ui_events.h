#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/reflect/type_builder.h"

namespace Engine::UI {

/// A listener list that scripts hold as an object: the kind of the widgets' own events (a button's click, a toggle's,
/// a slider's, an input field's and a scroll view's value), for scripts that raise events of their own.
class UIEventBase {
public:
    static void Describe(TypeBuilder<UIEventBase>& type);

    virtual ~UIEventBase() = default;
    virtual int GetListenerCount() const = 0;
    virtual void RemoveAllListeners() = 0;
};

/// A function added here is the same listener as `field + f` adds to a widget's event: `RemoveListener(f)` finds it.
template <class... Args>
class UIEvent final : public UIEventBase {
public:
    static void Describe(TypeBuilder<UIEvent>& type);

    /// Read and written as a widget's event field is.
    Event<Args...> listeners;

    void AddListener(const Event<Args...>& added) {
        added.ForEach([&](const Listener<Args...>& listener) { listeners.Add(listener); });
    }
    /// Takes out the entry of each that was added last, as the engine's events do.
    void RemoveListener(const Event<Args...>& removed) {
        removed.ForEach([&](const Listener<Args...>& listener) { listeners.Remove(listener.key); });
    }
    /// A listener that fails ends the call; one removed meanwhile is not reached.
    void Invoke(Args... args) const { listeners(args...); }

    int GetListenerCount() const override {
        int count = 0;
        listeners.ForEach([&](const auto&) { ++count; });
        return count;
    }
    void RemoveAllListeners() override { listeners.Clear(); }
};

extern template class UIEvent<>;
extern template class UIEvent<bool>;
extern template class UIEvent<float>;
extern template class UIEvent<const std::string&>;
extern template class UIEvent<Vector2>;

}  // namespace Engine::UI
