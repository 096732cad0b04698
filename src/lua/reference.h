#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/reflect/type_builder.h"

struct lua_State;

namespace Scripting {

class Vm;
struct DroppedReferences;

/// Keeps a script value alive from C++. It may outlive its state, and may be dropped on any thread: the value is let
/// go at the state's next `ReleaseDropped`.
class Reference {
public:
    Reference(Vm& vm, lua_State* L, int index);
    Reference(const Reference&) = delete;
    ~Reference();

    /// None once the state is closed.
    std::shared_ptr<Vm> Lock() const;
    bool BelongsTo(const Vm& vm) const;
    void Push(lua_State* L) const;

private:
    std::weak_ptr<Vm> mVm;
    std::shared_ptr<DroppedReferences> mDropped;
    int mSlot;
};

/// A script function, perhaps with a table that it gets as its first argument. A state has one for each such pair, so
/// they compare by address. Once the state is closed a call does nothing. A script's failure is a `ScriptError`.
class Function final : public Engine::Callable {
public:
    /// `selfIndex` is 0 for none.
    Function(Vm& vm, lua_State* L, int index, int selfIndex);

    /// Answers all results.
    std::vector<Engine::Value> Invoke(std::span<const Engine::Value> arguments) const;
    template <class... Args>
    std::vector<Engine::Value> operator()(const Args&... args) const {
        return Invoke(std::array<Engine::Value, sizeof...(Args)>{Engine::ToValue(args)...});
    }

    Engine::Value Call(std::span<const Engine::Value> arguments, const Engine::Shape& wanted) override;

    /// The function itself; null when it comes with a table.
    const Reference* plain() const { return mSelf ? nullptr : &mFunction; }

private:
    void CallOn(Vm& vm, lua_State* L, std::span<const Engine::Value> arguments, int results) const;

    Reference mFunction;
    std::optional<Reference> mSelf;
};

/// A script table, or a script coroutine, by reference: what either is as an `Engine::Value` of any kind. A described
/// member can also take or give one as a `std::shared_ptr`. Once the state is closed it is empty.
class Table : public Reference {
public:
    using Reference::Reference;

    Engine::Value Get(const Engine::Value& key) const;
    void Set(const Engine::Value& key, const Engine::Value& value) const;
    /// Calls `table:name(arguments...)`, and answers all results.
    std::vector<Engine::Value> CallMethod(std::string_view name, std::span<const Engine::Value> arguments = {}) const;
};

/// As the last parameter of a described method: all the arguments that are left, of any kind. As its only result:
/// that many results.
struct Varargs {
    std::vector<Engine::Value> values;
};

}  // namespace Scripting

template <>
struct Engine::Convert<Scripting::Varargs> {
    static constexpr Shape shape = Convert<std::vector<Value>>::shape;
    static Value To(const Scripting::Varargs& given) { return Value(given.values); }
    static Scripting::Varargs From(const Value& value) { return {FromValue<std::vector<Value>>(value)}; }
};
