#include "lua/calls.h"

#include "engine/core/format.h"
#include "lua/box.h"
#include "lua/marshal.h"

using namespace Engine;

namespace Scripting {
namespace {

/// The arguments and results of one call. Only the values that it uses are made and unmade.
class CallFrame {
public:
    CallFrame() {}
    ~CallFrame() { std::destroy_n(mValues, mCount); }

    void Add(const auto& make) {
        new (&mValues[mCount]) Value(make());
        ++mCount;
    }
    Value* data() { return mValues; }

private:
    size_t mCount = 0;
    union {
        Value mValues[2 * MethodInfo::kMaxValues];
    };
};

/// What `member` takes as self; null when the first argument is not a live instance of its class.
void* FindSelf(lua_State* L, const MemberInfo& member) {
    const Box* box = BoxAt(L, 1);
    if (!box) return nullptr;
    if (const auto* handle = box->value.If<Ref<Object>>()) {
        Object* object = handle->get();
        if (object == box->typed && (box->type == member.owner || box->type->Is(*member.owner))) return object;
    }
    return box->value.SelfFor(*member.owner);
}

[[noreturn]] void RefuseSelf(lua_State* L, const MemberInfo& member) {
    throw TypeError(Format("expected {0} as self, got {1}", member.owner->name, NameAt(L, 1)));
}

void* SelfFor(lua_State* L, const MemberInfo& member) {
    if (member.isStatic) return nullptr;
    if (void* self = FindSelf(L, member)) return self;
    RefuseSelf(L, member);
}

/// Answers for a member that asks whether its object is destroyed, when it is.
bool PushedDestroyed(lua_State* L, const MemberInfo& member) {
    const Box* box = member.flags & TrueWhenDestroyed ? BoxAt(L, 1) : nullptr;
    if (!box || !box->IsDestroyed()) return false;
    lua_pushboolean(L, true);
    return true;
}

int Get(const Member& member, lua_State* L) {
    const PropertyInfo& property = *member.property;
    if (PushedDestroyed(L, property)) return 1;
    Value result;
    property.get(SelfFor(L, property), nullptr, &result);
    Push(*member.vm, L, result);
    return 1;
}

int Set(const Member& member, lua_State* L) {
    const PropertyInfo& property = *member.property;
    if (!property.set) throw TypeError("cannot be written");
    const Value value = Read(*member.vm, L, 2, *property.shape);
    Value ignored;
    property.set(SelfFor(L, property), &value, &ignored);
    return 0;
}

/// A method's parameters beside the arguments on the stack.
struct Match {
    Match(lua_State* L, const MethodInfo& method)
        : method(method),
          first(method.isStatic ? 1 : 2),
          given(static_cast<size_t>(std::max(0, lua_gettop(L) - first + 1))),
          isVariadic(!method.inputs.empty() && method.inputs.back() == kShapeOf<Varargs>),
          fixed(method.inputs.size() - isVariadic),
          required(std::min(fixed, method.inputs.size() - method.defaults.size())) {}

    const MethodInfo& method;
    /// The stack index of the first argument after self.
    const int first;
    const size_t given;
    const bool isVariadic;
    const size_t fixed;
    const size_t required;

    bool CountFits() const { return given >= required && (isVariadic || given <= fixed); }
    int IndexOf(size_t input) const { return first + static_cast<int>(input); }
    /// Nil stands for the default too, unless it is a value of its own there.
    bool TakesDefault(lua_State* L, size_t input) const {
        return input >= required &&
               (input >= given || (!method.inputs[input]->nullable && lua_isnil(L, IndexOf(input))));
    }
};

[[noreturn]] void RefuseCount(const Match& match) {
    const std::string wanted = match.isVariadic               ? Format("at least {0}", match.required)
                               : match.required < match.fixed ? Format("{0} to {1}", match.required, match.fixed)
                                                              : Format("{0}", match.fixed);
    throw TypeError(Format("takes {0} argument{1}, got {2}", wanted, wanted == "1" ? "" : "s", match.given));
}

[[noreturn]] void RefuseArgument(size_t input, const TypeError& failure) {
    throw TypeError(Format("argument {0}: {1}", input + 1, failure.what()));
}

Value ReadArgument(Vm& vm, lua_State* L, const Match& match, size_t input) {
    if (match.TakesDefault(L, input)) return match.method.defaults[input - match.required];
    try {
        return Read(vm, L, match.IndexOf(input), *match.method.inputs[input]);
    } catch (const TypeError& failure) {
        RefuseArgument(input, failure);
    }
}

int Answer(Vm& vm, lua_State* L, std::span<const Value> results) {
    for (const Value& result : results) Push(vm, L, result);
    return static_cast<int>(results.size());
}

int Invoke(Vm& vm, lua_State* L, const MethodInfo& method) {
    if (PushedDestroyed(L, method)) return 1;
    void* const self = SelfFor(L, method);
    const Match match(L, method);
    if (!match.CountFits()) RefuseCount(match);

    CallFrame frame;
    for (size_t input = 0; input < match.fixed; ++input) frame.Add([&] { return ReadArgument(vm, L, match, input); });
    if (match.isVariadic) frame.Add([&] { return Value(ReadAll(vm, L, match.IndexOf(match.fixed))); });
    for (size_t count = method.results.size(); count > 0; --count) frame.Add([] { return Value(); });

    const std::span results(frame.data() + method.inputs.size(), method.results.size());
    method.call(self, frame.data(), results.data());
    if (results.size() == 1 && method.results.front() == kShapeOf<Varargs>) {
        return Answer(vm, L, *results.front().If<Value::List>());
    }
    return Answer(vm, L, results);
}

/// How many arguments would have to be converted; none when the method cannot take them at all.
std::optional<int> ConversionsFor(Vm& vm, lua_State* L, const MethodInfo& method) {
    const Match match(L, method);
    if (!match.CountFits() || (!method.isStatic && !FindSelf(L, method))) return std::nullopt;
    int conversions = match.isVariadic;
    for (size_t input = 0; input < match.fixed; ++input) {
        if (match.TakesDefault(L, input)) continue;
        const Fit fit = FitOf(vm, L, match.IndexOf(input), *method.inputs[input]);
        if (fit == Fit::No) return std::nullopt;
        conversions += fit == Fit::Converted;
    }
    return conversions;
}

[[noreturn]] void RefuseArguments(lua_State* L) {
    std::string given;
    for (int index = 1; index <= lua_gettop(L); ++index) given += (index > 1 ? ", " : "") + NameAt(L, index);
    throw TypeError(Format("no overload takes ({0})", given));
}

int CallOnly(const Member& member, lua_State* L) {
    return Invoke(*member.vm, L, *member.overloads.front());
}

/// Calls the overload that needs the fewest conversions; of equals, the one described first.
int CallBest(const Member& member, lua_State* L) {
    const MethodInfo* best = nullptr;
    int fewest = std::numeric_limits<int>::max();
    for (const MethodInfo* overload : member.overloads) {
        const std::optional<int> conversions = ConversionsFor(*member.vm, L, *overload);
        if (!conversions || *conversions >= fewest) continue;
        best = overload;
        fewest = *conversions;
        if (fewest == 0) break;
    }
    if (!best) RefuseArguments(L);
    return Invoke(*member.vm, L, *best);
}

}  // namespace

void PushGetter(lua_State* L, const Member& property) {
    property.vm->PushMember<Get>(L, property);
}

void PushSetter(lua_State* L, const Member& property) {
    property.vm->PushMember<Set>(L, property);
}

void PushMethod(lua_State* L, const Member& method) {
    method.overloads.size() == 1 ? method.vm->PushMember<CallOnly>(L, method)
                                 : method.vm->PushMember<CallBest>(L, method);
}

}  // namespace Scripting
