#pragma once

#include <cstring>
#include <tuple>

#include "engine/reflect/convert_callback.h"

// Turns C++ functions and fields into `Invoker`s. A thunk depends only on the pointer's type, so members of one
// signature share their code.

namespace Engine::Detail {

template <class Pointer>
Invoker MakeInvoker(decltype(Invoker::thunk) thunk, Pointer pointer) {
    Invoker invoker{thunk};
    static_assert(sizeof pointer <= sizeof invoker.target);
    std::memcpy(invoker.target.data(), &pointer, sizeof pointer);
    return invoker;
}

template <class Pointer>
Pointer TargetOf(const Invoker& invoker) {
    Pointer pointer;
    std::memcpy(&pointer, invoker.target.data(), sizeof pointer);
    return pointer;
}

/// A writable reference is an output, unless it refers to an instance, which is simply passed.
template <class Param>
constexpr bool IsOutput() {
    if constexpr (std::is_lvalue_reference_v<Param> && !std::is_const_v<std::remove_reference_t<Param>>) {
        return !requires { &Convert<std::remove_cvref_t<Param>>::FromSelf; };
    }
    return false;
}

template <class Param>
decltype(auto) ArgumentFor(const Value*& next) {
    if constexpr (IsOutput<Param>()) {
        return std::remove_cvref_t<Param>();
    } else {
        return FromValue<Param>(*next++);
    }
}

/// Moves what was converted for this call, and leaves alone an instance that is only referred to.
template <class Param, class Argument>
decltype(auto) Pass(std::remove_reference_t<Argument>& argument) {
    if constexpr (std::is_reference_v<Argument> || IsOutput<Param>()) {
        return (argument);
    } else {
        return std::move(argument);
    }
}

/// `Self` is the described class, or void for a static.
template <class Self, class Pointer, class Result, class... Params>
struct Call {
    static constexpr size_t kOutputs = (size_t{IsOutput<Params>()} + ... + 0);
    static_assert(sizeof...(Params) < MethodInfo::kMaxValues);

    static constexpr auto kInputs = [] {
        std::array<const Shape*, sizeof...(Params) - kOutputs> shapes{};
        [[maybe_unused]] size_t next = 0;
        ((IsOutput<Params>() ? nullptr : shapes[next++] = kShapeOf<Params>), ...);
        return shapes;
    }();

    static constexpr auto kResults = [] {
        std::array<const Shape*, !std::is_void_v<Result> + kOutputs> shapes{};
        [[maybe_unused]] size_t next = 0;
        if constexpr (!std::is_void_v<Result>) shapes[next++] = kShapeOf<Result>;
        ((IsOutput<Params>() ? shapes[next++] = kShapeOf<Params> : nullptr), ...);
        return shapes;
    }();

    static void Thunk(const Invoker& invoker, void* self, const Value* arguments, Value* results) {
        Run(TargetOf<Pointer>(invoker), self, arguments, results, std::index_sequence_for<Params...>());
    }

private:
    template <size_t... I>
    static void Run(Pointer pointer, [[maybe_unused]] void* self, [[maybe_unused]] const Value* arguments,
                    [[maybe_unused]] Value* results, std::index_sequence<I...>) {
        using Arguments = std::tuple<decltype(ArgumentFor<Params>(arguments))...>;
        [[maybe_unused]] Arguments converted{ArgumentFor<Params>(arguments)...};
        const auto call = [&]() -> Result {
            if constexpr (std::is_void_v<Self>) {
                return pointer(Pass<Params, std::tuple_element_t<I, Arguments>>(std::get<I>(converted))...);
            } else {
                return std::invoke(pointer, *Convert<Self>::FromSelf(self),
                                   Pass<Params, std::tuple_element_t<I, Arguments>>(std::get<I>(converted))...);
            }
        };
        if constexpr (std::is_void_v<Result>) {
            call();
        } else if constexpr (sizeof...(Params) == 0) {
            *results++ = ToBorrowedValue(call());
        } else {
            // A reference that the function answers may be to one of the converted arguments.
            *results++ = ToValue(call());
        }
        (GiveOutput<Params>(std::get<I>(converted), results), ...);
    }

    template <class Param>
    static void GiveOutput([[maybe_unused]] auto& argument, [[maybe_unused]] Value*& results) {
        if constexpr (IsOutput<Param>()) *results++ = ToValue(std::move(argument));
    }
};

// Never defined: they only take a pointer's type apart.
template <class Self, class Pointer, class Result, class Class, class... Params>
Call<Self, Pointer, Result, Params...> MethodCall(Result (Class::*)(Params...));
template <class Self, class Pointer, class Result, class Class, class... Params>
Call<Self, Pointer, Result, Params...> MethodCall(Result (Class::*)(Params...) const);
template <class Self, class Pointer, class Result, class Class, class... Params>
Call<Self, Pointer, Result, Params...> MethodCall(Result (*)(Class&, Params...));
template <class Self, class Pointer, class Result, class... Params>
Call<void, Pointer, Result, Params...> StaticCall(Result (*)(Params...));

/// A lambda without captures decays to a function pointer; a pointer stays as it is.
template <class Function>
constexpr auto AsPointer(Function function) {
    if constexpr (std::is_class_v<Function>) {
        return +function;
    } else {
        return function;
    }
}

/// A function with what a description needs to know of it.
struct BoundFunction {
    Invoker invoker;
    std::span<const Shape* const> inputs;
    std::span<const Shape* const> results;
};

template <class Self, class Function>
BoundFunction Bind(Function function) {
    auto pointer = AsPointer(function);
    const auto bound = [&]<class C>(std::type_identity<C>) {
        return BoundFunction{MakeInvoker(C::Thunk, pointer), C::kInputs, C::kResults};
    };
    if constexpr (std::is_void_v<Self>) {
        return bound(std::type_identity<decltype(StaticCall<Self, decltype(pointer)>(pointer))>());
    } else {
        return bound(std::type_identity<decltype(MethodCall<Self, decltype(pointer)>(pointer))>());
    }
}

/// `Pointer` is a pointer to a member of `Self`, or a plain pointer when `Self` is void.
template <class Self, class Pointer>
struct FieldAccess {
    static auto& Reach(const Invoker& invoker, [[maybe_unused]] void* self) {
        if constexpr (std::is_void_v<Self>) {
            return *TargetOf<Pointer>(invoker);
        } else {
            return Convert<Self>::FromSelf(self)->*TargetOf<Pointer>(invoker);
        }
    }
    static void Get(const Invoker& invoker, void* self, const Value*, Value* result) {
        *result = ToBorrowedValue(Reach(invoker, self));
    }
    static void Set(const Invoker& invoker, void* self, const Value* value, Value*) {
        auto& field = Reach(invoker, self);
        field = FromValue<decltype(field)>(*value);
    }
};

}  // namespace Engine::Detail
