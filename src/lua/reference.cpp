/*
 * Holds script values for C++ through registry slots, and calls or indexes them. A `Reference`
 * takes a slot when made and only queues it when destroyed, so that the state can free it later.
 * Each operation of `Function` and `Table` first locks the `Vm`, then works inside `Protect`,
 * whose empty stack lets the code count on fixed indices. If the lock fails, the operation answers
 * an empty or zero value.
 */
#include "lua/reference.h"

#include "lua/marshal.h"

using namespace Engine;

namespace Scripting {
namespace {

/// What a function that does nothing answers.
Value ZeroOf(const Shape& shape) {
    if (shape.nullable) return {};
    if (!AxesOf(shape.kind).empty()) return Value(Value::Floats{shape.kind});
    switch (shape.kind) {
        case Kind::Bool: return Value(false);
        case Kind::Integer:
        case Kind::Number: return Value(0.0);
        // The first enumerator stands in for zero, since an enumeration need not have a 0: one
        // that starts at 1 answers 1.
        case Kind::Enum: return Value(shape.type().enumerators.empty() ? 0 : shape.type().enumerators.front().value);
        case Kind::Record: return shape.type().create ? shape.type().NewInstance() : Value();
        default: return {};
    }
}

}  // namespace

Reference::Reference(Vm& vm, lua_State* L, int index) : mVm(vm.weak_from_this()), mDropped(vm.dropped) {
    lua_pushvalue(L, index);
    mSlot = luaL_ref(L, LUA_REGISTRYINDEX);
}

Reference::~Reference() {
    // Any thread may get here, so the Lua state is not touched. The list is shared, so it is still
    // there when the `Vm` is gone.
    const std::scoped_lock lock(mDropped->lock);
    mDropped->slots.push_back(mSlot);
}

std::shared_ptr<Vm> Reference::Lock() const {
    std::shared_ptr<Vm> vm = mVm.lock();
    // A closed `Vm` can live on while a script still runs in it, so a successful lock alone does
    // not mean that it may be called.
    return vm && !vm->closed ? vm : nullptr;
}

bool Reference::BelongsTo(const Vm& vm) const {
    // Each `Vm` makes its own list and this reference keeps that list alive, so an equal pointer
    // cannot come from a later `Vm`.
    return mDropped == vm.dropped;
}

void Reference::Push(lua_State* L) const {
    PushSlot(L, mSlot);
}

Function::Function(Vm& vm, lua_State* L, int index, int selfIndex) : mFunction(vm, L, index) {
    if (selfIndex != 0) mSelf.emplace(vm, L, selfIndex);
}

void Function::CallOn(Vm& vm, lua_State* L, std::span<const Value> arguments, int results) const {
    mFunction.Push(L);
    if (mSelf) mSelf->Push(L);
    PushAll(vm, L, arguments);
    // Everything above the function is an argument, which holds only if the stack was empty
    // before: with a table and two arguments the top is 4, so 3 are passed.
    lua_call(L, lua_gettop(L) - 1, results);
}

std::vector<Value> Function::Invoke(std::span<const Value> arguments) const {
    std::vector<Value> results;
    if (const auto vm = mFunction.Lock()) {
        vm->Protect([&](lua_State* L) {
            CallOn(*vm, L, arguments, LUA_MULTRET);
            results = ReadAll(*vm, L);
        });
    }
    return results;
}

Value Function::Call(std::span<const Value> arguments, const Shape& wanted) {
    const auto vm = mFunction.Lock();
    if (!vm) return ZeroOf(wanted);
    Value result;
    vm->Protect([&](lua_State* L) {
        CallOn(*vm, L, arguments, 1);
        if (wanted.kind == Kind::None) return;
        // Bool follows Lua's own truth: nil and false are false, while 0 and the empty text are
        // true.
        result = wanted.kind == Kind::Bool ? Value(lua_toboolean(L, 1) != 0) : Read(*vm, L, 1, wanted).Owned();
    });
    return result;
}

Value Table::Get(const Value& key) const {
    Value found;
    if (const auto vm = Lock()) {
        vm->Protect([&](lua_State* L) {
            Push(L);
            Scripting::Push(*vm, L, key);
            // Replaces the key at index 2 with the value found. Metamethods apply, so this may run
            // script code and fail.
            lua_gettable(L, 1);
            found = ReadAny(*vm, L, 2).Owned();
        });
    }
    return found;
}

void Table::Set(const Value& key, const Value& value) const {
    if (const auto vm = Lock()) {
        vm->Protect([&](lua_State* L) {
            Push(L);
            PushAll(*vm, L, std::array{key, value});
            lua_settable(L, 1);
        });
    }
}

std::vector<Value> Table::CallMethod(std::string_view name, std::span<const Value> arguments) const {
    std::vector<Value> results;
    if (const auto vm = Lock()) {
        vm->Protect([&](lua_State* L) {
            Push(L);
            PushText(L, name);
            lua_gettable(L, 1);
            // The table is at 1 and the method at 2; the swap puts the method first and makes the
            // table its first argument.
            lua_insert(L, 1);
            PushAll(*vm, L, arguments);
            lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
            results = ReadAll(*vm, L);
        });
    }
    return results;
}

}  // namespace Scripting
