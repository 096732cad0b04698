#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/reflect/convert.h"

// Events and `std::function`s as values. A function that crosses and comes back is the one that left, so a script's
// `field = field + f` keeps the C++ listeners as they were, and `field - f` finds `f` again.

namespace Engine {
namespace Detail {

template <class... Types>
inline constexpr std::array<const Shape*, sizeof...(Types)> kShapesOf = {kShapeOf<Types>...};

template <class Result, class... Args>
inline constexpr Shape kCallbackShape{
    .kind = Kind::Callback, .nullable = true, .element = kShapeOf<Result>, .inputs = kShapesOf<Args...>};

/// A `Callable` dressed as a C++ function.
template <class Result, class... Args>
struct CallThrough {
    std::shared_ptr<Callable> callable;

    Result operator()(Args... args) const {
        // The call may overwrite the field that this very object is stored in.
        const std::shared_ptr<Callable> running = callable;
        const std::array<Value, sizeof...(Args)> arguments = {ToBorrowedValue(args)...};
        [[maybe_unused]] const Value result = running->Call(arguments, *kShapeOf<Result>);
        if constexpr (!std::is_void_v<Result>) return FromValue<Result>(result);
    }
};

/// A C++ function dressed as a `Callable`.
template <class Result, class... Args>
class NativeCallable final : public Callable {
public:
    using Function = std::function<Result(Args...)>;

    NativeCallable(Function function, ListenerKey key, Ref<Object> owner)
        : function(std::move(function)), key(key), owner(owner) {}

    const Function function;
    const ListenerKey key;
    const Ref<Object> owner;

    static std::shared_ptr<Callable> Wrap(const Function& function, ListenerKey key, Ref<Object> owner = {}) {
        if (const auto* through = function.template target<CallThrough<Result, Args...>>()) return through->callable;
        return std::make_shared<NativeCallable>(function, key, owner);
    }

    Value Call(std::span<const Value> arguments, const Shape&) override {
        if (arguments.size() != sizeof...(Args))
            throw TypeError("expected the arguments of " + signature()->ToString());
        if (owner.id() != 0 && !owner) return {};
        return [&]<size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_void_v<Result>) {
                function(FromValue<Args>(arguments[I])...);
                return Value();
            } else {
                return ToValue(function(FromValue<Args>(arguments[I])...));
            }
        }(std::index_sequence_for<Args...>());
    }

    const Shape* signature() const override { return &kCallbackShape<Result, Args...>; }
    bool Equals(const Callable& other) const override {
        const auto* native = dynamic_cast<const NativeCallable*>(&other);
        return native && native->key == key;
    }
};

/// The functions in `value`, which is none or a callback.
std::span<const std::shared_ptr<Callable>> CallablesIn(const Value& value, const Shape& expected);

}  // namespace Detail

template <class... Args>
struct Convert<Event<Args...>> {
    using Native = Detail::NativeCallable<void, Args...>;
    static constexpr const Shape& shape = Detail::kCallbackShape<void, Args...>;

    static Value To(const Event<Args...>& event) {
        Value::Callables callables;
        event.ForEach([&](const auto& each) { callables.push_back(Native::Wrap(each.call, each.key, each.owner)); });
        return Value(std::move(callables));
    }

    static Event<Args...> From(const Value& value) {
        Event<Args...> event;
        for (const auto& callable : Detail::CallablesIn(value, shape)) {
            if (const auto* native = dynamic_cast<const Native*>(callable.get())) {
                event.Add(Listener<Args...>{native->function, native->key, native->owner});
            } else {
                event.Add(Listener<Args...>{Detail::CallThrough<void, Args...>{callable}, {.target = callable.get()}});
            }
        }
        return event;
    }
};

/// Given several functions, it calls them all and answers what the last one did. A parameter may be given none.
template <class Result, class... Args>
struct Convert<std::function<Result(Args...)>> {
    using Function = std::function<Result(Args...)>;
    using Through = Detail::CallThrough<Result, Args...>;
    static constexpr const Shape& shape = Detail::kCallbackShape<Result, Args...>;

    static Value To(const Function& function) {
        if (!function) return {};
        if (const auto* chain = function.template target<Chain>()) return chain->callables;
        return Value(Value::Callables{Detail::NativeCallable<Result, Args...>::Wrap(function, ListenerKey::Unique())});
    }

    static Function From(const Value& value) {
        const auto callables = Detail::CallablesIn(value, shape);
        if (callables.empty()) return nullptr;
        return callables.size() == 1 ? Function(Through{callables.front()}) : Function(Chain{value});
    }

private:
    struct Chain {
        Value callables;

        Result operator()(Args... args) const {
            const Value running = callables;
            const auto all = Detail::CallablesIn(running, shape);
            for (const auto& callable : all.first(all.size() - 1)) Through{callable}(args...);
            return Through{all.back()}(args...);
        }
    };
};

}  // namespace Engine
