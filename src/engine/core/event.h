#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

/// What makes two listeners equal: the same method of the same object, or the same function.
struct ListenerKey {
    const void* target = nullptr;
    std::array<std::uintptr_t, 2> code = {};

    /// A key that equals no other, for a listener that has no identity of its own.
    static ListenerKey Unique() {
        static std::atomic<std::uintptr_t> last;
        return {.code = {0, ++last}};
    }

    template <class Pointer>
    static ListenerKey Of(const void* target, Pointer function) {
        static_assert(sizeof function <= sizeof code);
        ListenerKey key{.target = target};
        std::memcpy(key.code.data(), &function, sizeof function);
        return key;
    }

    bool operator==(const ListenerKey&) const = default;
};

/// One entry of an `Event`.
template <class... Args>
struct Listener {
    std::function<void(Args...)> call;
    ListenerKey key;
    /// When set, the listener falls silent with this object.
    Ref<Object> owner;

    bool IsOrphaned() const { return owner.id() != 0 && !owner; }
};

/// The one listener list. Listeners run in the order they were added, and may change or destroy the event meanwhile:
/// one added during a call waits for the next, one removed is not reached. Raising allocates nothing.
/// A method of an engine object need not be removed; it goes when its object is destroyed. Main thread only.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(std::nullptr_t) {}
    /// An event with one listener, so that `event = function` replaces all others.
    template <std::invocable<Args...> Function>
        requires(!std::same_as<Function, Event>)
    Event(Function function) {
        Add(std::move(function));
    }
    Event(const Event& other) {
        for (auto& listener : other.Listeners()) Add(std::move(listener));
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event other) noexcept {
        mEntries.swap(other.mEntries);
        return *this;
    }

    /// Each form answers the key that removes the listener again.
    ListenerKey Add(Listener<Args...> listener) {
        const ListenerKey key = listener.key;
        if (listener.call) Edit().push_back(std::make_shared<Entry>(Entry{std::move(listener)}));
        return key;
    }
    template <std::invocable<Args...> Function>
    ListenerKey Add(Function function) {
        if constexpr (std::is_pointer_v<Function>) {
            return Add(Listener<Args...>{function, ListenerKey::Of(nullptr, function)});
        } else {
            return Add(Listener<Args...>{std::move(function), ListenerKey::Unique()});
        }
    }
    /// `callable` is a method of `target`, or a lambda that is to last only as long as the engine object `target`.
    template <class Target, class Callable>
    ListenerKey Add(Target* target, Callable callable) {
        Listener<Args...> listener;
        if constexpr (std::is_member_function_pointer_v<Callable>) {
            listener = {std::bind_front(callable, target), ListenerKey::Of(target, callable)};
        } else {
            static_assert(std::derived_from<Target, Object>);
            listener = {std::move(callable), ListenerKey::Unique()};
        }
        if constexpr (std::derived_from<Target, Object>) listener.owner = target;
        return Add(std::move(listener));
    }

    /// Each form takes out the equal listener that was added last, if there is one.
    void Remove(const ListenerKey& key) {
        if (!mEntries) return;
        Entries& entries = Edit();
        const auto last =
            std::find_if(entries.rbegin(), entries.rend(), [&](auto& e) { return e->listener.key == key; });
        if (last == entries.rend()) return;
        (*last)->removed = true;
        entries.erase(std::next(last).base());
    }
    template <class... Params>
    void Remove(void (*function)(Params...)) {
        Remove(ListenerKey::Of(nullptr, function));
    }
    template <class Target, class Method>
    void Remove(Target* target, Method method) {
        Remove(ListenerKey::Of(target, method));
    }
    void Clear() { mEntries.reset(); }

    /// Whether anybody listens.
    explicit operator bool() const {
        return mEntries && std::ranges::any_of(*mEntries, [](auto& entry) { return entry->IsLive(); });
    }

    /// Raises the event. An exception ends the call and passes to the caller.
    void operator()(Args... args) const {
        ForEach([&](const Listener<Args...>& listener) { listener.call(args...); });
    }

    /// Visits the listeners as raising would.
    template <class Visitor>
    void ForEach(Visitor visit) const {
        if (const std::shared_ptr<const Entries> entries = mEntries) {
            for (const auto& entry : *entries) {
                if (entry->IsLive()) visit(entry->listener);
            }
        }
    }

    std::vector<Listener<Args...>> Listeners() const {
        std::vector<Listener<Args...>> listeners;
        ForEach([&](const Listener<Args...>& listener) { listeners.push_back(listener); });
        return listeners;
    }

private:
    struct Entry {
        Listener<Args...> listener;
        bool removed = false;

        bool IsLive() const { return !removed && !listener.IsOrphaned(); }
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    /// The list, unshared from any call that is walking it.
    Entries& Edit() {
        if (mEntries.use_count() != 1) mEntries = std::make_shared<Entries>(mEntries ? *mEntries : Entries());
        std::erase_if(*mEntries, [](auto& entry) { return !entry->IsLive(); });
        return *mEntries;
    }

    std::shared_ptr<Entries> mEntries;
};

}  // namespace Engine
