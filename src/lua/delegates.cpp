/*
 * Lets scripts add, remove, compare, count and call callbacks, and wraps Lua functions as
 * `Function` objects. The operators read their operands through `CallablesAt` as lists, work on
 * those copies and push a new value, so no existing callback changes in place. `OpenDelegates`
 * must run before `PushCallback`, which takes the box metatable from the slot filled there.
 * `FunctionAt` shares its wrappers through the weak map `vm.functions` and prunes that map as it
 * grows.
 */
#include "lua/delegates.h"

#include "engine/core/format.h"
#include "lua/box.h"
#include "lua/delegate_factory.h"
#include "lua/marshal.h"

using namespace Engine;

namespace Scripting {
namespace {

/// A script that adds a callback to itself doubles it each time.
constexpr size_t kMaxListeners = 10'000;

// Answers a copy. Nil or a missing argument gives an empty list, while a box that holds something
// else throws like any other wrong type.
Value::Callables CallablesAt(Vm& vm, lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return {};
    if (lua_isfunction(L, index)) return {FunctionAt(vm, L, index)};
    const Box* box = BoxAt(L, index);
    if (const auto* callables = box ? box->value.If<Value::Callables>() : nullptr) return *callables;
    throw TypeError(Format("expected a function or a callback, got {0}", NameAt(L, index)));
}

bool AreEqual(const std::shared_ptr<Callable>& a, const std::shared_ptr<Callable>& b) {
    return a->Equals(*b);
}

int Add(const Member& member, lua_State* L) {
    Value::Callables sum = CallablesAt(*member.vm, L, 1);
    std::ranges::move(CallablesAt(*member.vm, L, 2), std::back_inserter(sum));
    // Starting from one listener, the 13th doubling makes 8,192 and passes; the 14th makes 16,384
    // and throws. Exactly 10,000 is still allowed.
    if (sum.size() > kMaxListeners) throw Exception("too many listeners");
    Push(*member.vm, L, Value(std::move(sum)));
    return 1;
}

int Subtract(const Member& member, lua_State* L) {
    Value::Callables rest = CallablesAt(*member.vm, L, 1);
    for (const auto& unwanted : CallablesAt(*member.vm, L, 2)) {
        // The equal entry that was added last goes, as in every listener list.
        const auto last = std::ranges::find_if(rest.rbegin(), rest.rend(), std::bind_front(AreEqual, unwanted));
        // The `base()` of a reverse iterator lies one past its element, hence `std::next`. Taking
        // a from {a, b, a} leaves {a, b}; an entry that is not found is ignored.
        if (last != rest.rend()) rest.erase(std::next(last).base());
    }
    Push(*member.vm, L, Value(std::move(rest)));
    return 1;
}

// Compares pairwise, so {a, b} differs from {b, a}.
int Equal(const Member& member, lua_State* L) {
    lua_pushboolean(L, std::ranges::equal(CallablesAt(*member.vm, L, 1), CallablesAt(*member.vm, L, 2), AreEqual));
    return 1;
}

int Count(const Member& member, lua_State* L) {
    lua_pushinteger(L, std::ssize(CallablesAt(*member.vm, L, 1)));
    return 1;
}

int ToText(const Member& member, lua_State* L) {
    PushText(L, Format("callback ({0})", CallablesAt(*member.vm, L, 1).size()));
    return 1;
}

// Arguments begin at 2 because `__call` puts the callback itself at 1. With a signature, a missing
// argument is read like nil, so it throws where the input does not take nil, and surplus arguments
// are ignored.
Value CallOne(Vm& vm, lua_State* L, Callable& callable) {
    const Shape* signature = callable.signature();
    if (!signature) return callable.Call(ReadAll(vm, L, 2), *kShapeOf<Value>);
    std::vector<Value> arguments;
    for (int index = 2; const Shape* input : signature->inputs) arguments.push_back(Read(vm, L, index++, *input));
    return callable.Call(arguments, *signature->element);
}

int CallAll(const Member& member, lua_State* L) {
    Value last;
    // The result of the last callable is the one kept. An exception from one keeps those after it
    // from running.
    for (const auto& callable : CallablesAt(*member.vm, L, 1)) last = CallOne(*member.vm, L, *callable);
    Push(*member.vm, L, last);
    return 1;
}

int Construct(const Member& member, lua_State* L) {
    // Counts the arguments instead of testing for nil, so an explicit nil in second place throws
    // and does not pass for a callback without a table.
    const bool withSelf = lua_gettop(L) > 1;
    if (!lua_isfunction(L, 1)) throw TypeError(Format("expected a function, got {0}", NameAt(L, 1)));
    if (withSelf && !lua_istable(L, 2)) throw TypeError(Format("expected a table, got {0}", NameAt(L, 2)));
    Push(*member.vm, L, Value(Value::Callables{FunctionAt(*member.vm, L, 1, withSelf ? 2 : 0)}));
    return 1;
}

void SetOperators(Vm& vm, lua_State* L) {
    vm.SetFunction<Add>(L, "__add", "adding a callback");
    vm.SetFunction<Subtract>(L, "__sub", "removing a callback");
}

}  // namespace

void OpenDelegates(Vm& vm, lua_State* L) {
    NewBoxMetatable(vm, L);
    SetOperators(vm, L);
    vm.SetFunction<CallAll>(L, "__call", "callback");
    vm.SetFunction<Equal>(L, "__eq");
    vm.SetFunction<Count>(L, "__len");
    vm.SetFunction<ToText>(L, "__tostring");
    vm.delegateMetatable = TakeSlot(L);

    // All functions share one metatable. Through it `field + f` works while the field is nil or a plain function.
    lua_pushcfunction(L, [](lua_State*) { return 0; });
    lua_newtable(L);
    SetOperators(vm, L);
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

std::shared_ptr<Function> FunctionAt(Vm& vm, lua_State* L, int index, int selfIndex) {
    // The two addresses are the identity: one function paired with two tables gives two `Function`
    // objects.
    const std::pair key{lua_topointer(L, index), selfIndex != 0 ? lua_topointer(L, selfIndex) : nullptr};
    if (const auto known = vm.functions.find(key); known != vm.functions.end()) {
        // An expired entry is a miss and gets overwritten below, since Lua may have reused its
        // addresses for other objects.
        if (auto function = known->second.lock()) return function;
    }
    if (vm.functions.size() >= vm.pruneFunctionsAt) PruneFunctions(vm);
    auto function = std::make_shared<Function>(vm, L, index, selfIndex);
    vm.functions[key] = function;
    return function;
}

void PruneFunctions(Vm& vm) {
    std::erase_if(vm.functions, [](const auto& entry) { return entry.second.expired(); });
    // With 100 live entries the next sweep waits until the map holds 456, which spreads its cost
    // over many insertions.
    vm.pruneFunctionsAt = 2 * vm.functions.size() + 256;
}

void PushCallback(Vm& vm, lua_State* L, const Value& callback) {
    const auto& callables = *callback.If<Value::Callables>();
    const auto* function = callables.size() == 1 ? dynamic_cast<const Function*>(callables.front().get()) : nullptr;
    // Only a single plain function of this same state goes back as itself. Several callables,
    // native ones and functions of another state are boxed.
    if (function && function->plain() && function->plain()->BelongsTo(vm)) return function->plain()->Push(L);
    PushSlot(L, vm.delegateMetatable);
    NewBox(L, callback);
}

void PushDelegateConstructor(Vm& vm, lua_State* L, std::string_view name) {
    vm.PushMember<Construct>(L, vm.NewMember(std::string(name)));
}

void RequireDelegateType(const Vm& vm, const Shape& signature) {
    if (vm.checksDelegates && !DelegateFactory::Has(signature)) {
        throw TypeError(Format("Delegate {0} not register", signature.ToString()));
    }
}

}  // namespace Scripting
