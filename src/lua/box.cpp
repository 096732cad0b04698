#include "lua/box.h"

#include "lua/classes.h"

using namespace Engine;

namespace Scripting {
namespace {

int Collect(lua_State* L) {
    if (Box* box = BoxAt(L, 1)) {
        auto& vm = *static_cast<Vm*>(lua_touserdata(L, lua_upvalueindex(1)));
        if (box->value.owner()) vm.collected.push_back(std::move(box->value));
        box->value = {};
    }
    return 0;
}

/// Pushes the box that `cache` has under `key` if `fits` accepts it, and otherwise the one that `make` pushes.
void PushCached(lua_State* L, int cache, lua_Number key, const auto& fits, const auto& make) {
    PushSlot(L, cache);
    lua_pushnumber(L, key);
    lua_rawget(L, -2);
    if (Box* box = BoxAt(L, -1); !box || !fits(*box)) {
        lua_pop(L, 1);
        make();
        lua_pushnumber(L, key);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_replace(L, -2);
}

}  // namespace

void OpenBoxes(Vm& vm, lua_State* L) {
    vm.objectBoxes = NewWeakTable(L, "v");
    vm.recordBoxes = NewWeakTable(L, "v");
}

void NewBoxMetatable(Vm& vm, lua_State* L) {
    lua_newtable(L);
    lua_pushlightuserdata(L, &vm);
    lua_pushcclosure(L, Collect, 1);
    lua_setfield(L, -2, "__gc");
    lua_pushboolean(L, false);
    lua_setfield(L, -2, "__metatable");
}

Box& NewBox(lua_State* L, Value value) {
    Box* box = new (lua_newuserdata(L, sizeof(Box))) Box{.value = std::move(value)};
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    return *box;
}

void PushObject(Vm& vm, lua_State* L, Ref<Object> object) {
    if (!object) return lua_pushnil(L);
    const auto make = [&] {
        const TypeInfo& type = DynamicTypeOf(*object);
        PushInstanceMetatable(vm, L, type);
        Box& box = NewBox(L, Value(Held<Object>(object)));
        box.type = &type;
        box.typed = object.get();
    };
    PushCached(
        L, vm.objectBoxes, object.id(), [](const Box&) { return true; }, make);
}

void PushRecord(Vm& vm, lua_State* L, const Value& record) {
    const TypeInfo* type = record.If<Value::Record>()->type;
    const void* address = record.If<Value::Record>()->address;
    // A record and its first member have one address, and a box that owns nothing would not keep this one alive.
    const auto fits = [&](const Box& box) { return box.type->Is(*type) && (box.value.owner() || !record.owner()); };
    const auto make = [&] {
        PushInstanceMetatable(vm, L, *type);
        NewBox(L, record).type = type;
    };
    PushCached(L, vm.recordBoxes, static_cast<lua_Number>(reinterpret_cast<std::uintptr_t>(address)), fits, make);
}

bool Retype(Vm& vm, lua_State* L, int index) {
    Box* box = BoxAt(L, index);
    const auto* object = box ? box->value.If<Ref<Object>>() : nullptr;
    if (!object || !*object || object->get() == box->typed) return false;
    box->typed = object->get();
    box->type = &DynamicTypeOf(**object);
    PushInstanceMetatable(vm, L, *box->type);
    lua_setmetatable(L, index);
    return true;
}

}  // namespace Scripting
