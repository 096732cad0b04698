#include "lua/classes.h"

#include "engine/core/format.h"
#include "engine/core/text.h"
#include "lua/box.h"
#include "lua/calls.h"
#include "lua/delegates.h"
#include "lua/marshal.h"
#include "lua/value_text.h"

using namespace Engine;

namespace Scripting {
namespace {

/// Where a class keeps what has been looked up: the upvalues of `FindForReading` and `FindForWriting`.
constexpr int kValues = lua_upvalueindex(2), kGetters = lua_upvalueindex(3), kSetters = lua_upvalueindex(2);

bool IsVisibleAs(const MemberInfo& member, std::string_view name) {
    return member.name == name && !(member.flags & Hidden);
}

/// A member hides those of its bases, except that methods add up. Null when there is none.
const Member* FindMember(Vm& vm, const TypeInfo& type, std::string_view name) {
    Member member{&vm, Format("{0}.{1}", type.name, name), &type};
    for (const TypeInfo* owner = &type; owner && !member.property; owner = owner->base) {
        for (const MethodInfo& method : owner->methods) {
            if (IsVisibleAs(method, name)) member.overloads.push_back(&method);
        }
        for (const PropertyInfo& property : owner->properties) {
            if (member.overloads.empty() && IsVisibleAs(property, name)) member.property = &property;
        }
    }
    return member.property || !member.overloads.empty() ? &vm.members.emplace_back(std::move(member)) : nullptr;
}

int GetClassType(const Member& member, lua_State* L) {
    Push(*member.vm, L, Value(*member.type));
    return 1;
}

int IntToEnum(const Member& member, lua_State* L) {
    const auto number = FromValue<std::int64_t>(Read(*member.vm, L, 1, *kShapeOf<std::int64_t>));
    if (!member.type->isOpen && !member.type->FindEnumerator(number)) throw TypeError(Format("no value {0}", number));
    Push(*member.vm, L, Value(number));
    return 1;
}

/// Pushes what every class or enumeration has under `name` without a member being described.
bool PushBuiltIn(Vm& vm, lua_State* L, const TypeInfo& type, std::string_view name) {
    const auto member = [&]() -> Member& { return vm.NewMember(Format("{0}.{1}", type.name, name), &type); };
    if (const auto* enumerator = type.FindEnumerator(name)) {
        Push(vm, L, Value(enumerator->value));
    } else if (name == "GetClassType") {
        vm.PushMember<GetClassType>(L, member());
    } else if (name == "IntToEnum" && type.kind == Kind::Enum) {
        vm.PushMember<IntToEnum>(L, member());
    } else {
        return false;
    }
    return true;
}

/// Files the top of the stack in `cache`, under the key that is second on the stack.
void Remember(lua_State* L, int cache) {
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, cache);
}

std::string_view KeyAt(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? TextAt(L, index) : luaL_typename(L, index);
}

[[noreturn]] void RefuseKey(const TypeInfo& type, std::string_view key, std::string_view wanted) {
    throw TypeError(Format("{0} has no {1} \"{2}\"", type.name, wanted, key));
}

/// Given self and a key, answers either the getter of a property or nothing and a value.
int FindForReading(const Member& table, lua_State* L) {
    lua_settop(L, 2);
    const std::string_view key = KeyAt(L, 2);
    const Member* member = FindMember(*table.vm, *table.type, key);
    if (member && member->property) {
        PushGetter(L, *member);
        Remember(L, kGetters);
        return 1;
    }
    lua_pushnil(L);
    if (member) {
        PushMethod(L, *member);
    } else if (!PushBuiltIn(*table.vm, L, *table.type, key)) {
        if (!Retype(*table.vm, L, 1)) RefuseKey(*table.type, key, "member");
        lua_pushvalue(L, 2);
        lua_gettable(L, 1);
        return 2;
    }
    Remember(L, kValues);
    return 2;
}

/// Given self and a key, answers the setter; nothing when self has changed its type and is to be asked again.
int FindForWriting(const Member& table, lua_State* L) {
    lua_settop(L, 2);
    const std::string_view key = KeyAt(L, 2);
    const Member* member = FindMember(*table.vm, *table.type, key);
    if (member && member->property) {
        PushSetter(L, *member);
        Remember(L, kSetters);
        return 1;
    }
    if (!Retype(*table.vm, L, 1)) RefuseKey(*table.type, key, "property");
    return 0;
}

int ToText(const Member& table, lua_State* L) {
    const Box* box = BoxAt(L, 1);
    if (!box) {
        PushText(L, table.type->name);
    } else {
        PushText(L, box->IsDestroyed() ? Format("destroyed ({0})", table.type->name) : TextOf(box->value));
    }
    return 1;
}

/// A class table and the instances of its type share one metatable, so either finds every member.
void NewMetatable(Vm& vm, lua_State* L, const TypeInfo& type) {
    const Member& table = vm.NewMember({}, &type);
    NewBoxMetatable(vm, L);
    const int metatable = lua_gettop(L), values = metatable + 2, getters = metatable + 3, setters = metatable + 4;

    PushSlot(L, vm.makeAccessors);
    for (int cache = values; cache <= setters; ++cache) lua_newtable(L);
    lua_pushvalue(L, values);
    lua_setfield(L, metatable, "values");
    lua_pushvalue(L, values);
    lua_pushvalue(L, getters);
    vm.PushMember<FindForReading>(L, table, 2);
    lua_pushvalue(L, setters);
    vm.PushMember<FindForWriting>(L, table, 1);
    lua_call(L, 5, 2);

    lua_setfield(L, metatable, "__newindex");
    lua_setfield(L, metatable, "__index");
    vm.PushMember<ToText>(L, table);
    lua_setfield(L, metatable, "__tostring");
    // A record that says when two are equal compares by value with `==`.
    if (type.kind == Kind::Record)
        if (const Member* equals = FindMember(vm, type, "Equals"); equals && !equals->overloads.empty()) {
            PushMethod(L, *equals);
            lua_setfield(L, metatable, "__eq");
        }
}

/// Pushes the class table of the member's type, which is to have the member's label as its name.
int OpenClass(const Member& member, lua_State* L) {
    PushModule(L, member.label);
    MakeClass(*member.vm, L, *member.type);
    return 1;
}

}  // namespace

void OpenClasses(Vm& vm, lua_State* L) {
    vm.classTypes = NewWeakTable(L, "k");
}

void PushPreloaders(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, "_PRELOAD");
}

void PushLoadedModules(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
}

void PushInstanceMetatable(Vm& vm, lua_State* L, const TypeInfo& type) {
    auto known = vm.instanceMetatables.find(&type);
    if (known == vm.instanceMetatables.end()) {
        NewMetatable(vm, L, type);
        known = vm.instanceMetatables.emplace(&type, TakeSlot(L)).first;
    }
    PushSlot(L, known->second);
}

void PushModule(lua_State* L, std::string_view path) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    if (path.empty()) return;
    for (const std::string_view name : Split(path, '.')) {
        PushText(L, name);
        lua_rawget(L, -2);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            PushText(L, name);
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        if (!lua_istable(L, -1)) throw Exception(Format("The module {0} cannot be made: {1} is taken", path, name));
        lua_remove(L, -2);
    }
}

std::string_view PushParentModule(lua_State* L, std::string_view path) {
    const size_t dot = path.rfind('.');
    PushModule(L, path.substr(0, dot == path.npos ? 0 : dot));
    return path.substr(dot + 1);
}

void PushMethodTable(Vm& vm, lua_State* L, const TypeInfo& type) {
    PushInstanceMetatable(vm, L, type);
    lua_getfield(L, -1, "values");
    lua_remove(L, -2);
}

void MakeClass(Vm& vm, lua_State* L, const TypeInfo& type) {
    PushInstanceMetatable(vm, L, type);
    lua_setmetatable(L, -2);
    PushSlot(L, vm.classTypes);
    lua_pushvalue(L, -2);
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

const TypeInfo* ClassAt(Vm& vm, lua_State* L, int index) {
    PushSlot(L, vm.classTypes);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    const auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return type;
}

void Bind(Vm& vm, lua_State* L, const Binding& binding) {
    const std::string_view name = binding.ScriptName();
    if (name.empty()) return;
    if (binding.signature) {
        PushText(L, PushParentModule(L, name));
        PushDelegateConstructor(vm, L, name);
        lua_rawset(L, -3);
    } else if (binding.isPreloaded) {
        PushPreloaders(L);
        PushText(L, name);
        vm.PushMember<OpenClass>(L, vm.NewMember(std::string(name), &binding.type()));
        lua_rawset(L, -3);
    } else {
        PushModule(L, name);
        MakeClass(vm, L, binding.type());
    }
    lua_pop(L, 1);
}

}  // namespace Scripting
