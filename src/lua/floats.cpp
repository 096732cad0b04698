/*
 * Converts vectors, colours and the like between `Value::Floats` and Lua tables with one number
 * field per axis. `AdoptFloatsClasses` stores each class table in a slot, which `PushFloats` then
 * sets as the metatable and `FloatsKindAt` compares against. `ReadFloats` looks only at the
 * fields, so it also takes tables without a metatable.
 */
#include "lua/floats.h"

using namespace Engine;

namespace Scripting {
namespace {

constexpr Kind kKinds[] = {Kind::Vector2, Kind::Vector3, Kind::Vector4, Kind::Quaternion,
                           Kind::Color,   Kind::Rect,    Kind::Bounds};

int& MetatableOf(Vm& vm, Kind kind) {
    return vm.floatsMetatables[static_cast<size_t>(kind)];
}

}  // namespace

void AdoptFloatsClasses(Vm& vm, lua_State* L) {
    for (const Kind kind : kKinds) {
        PushText(L, NameOf(kind));
        lua_gettable(L, -2);
        if (lua_istable(L, -1)) {
            MetatableOf(vm, kind) = TakeSlot(L);
        } else {
            lua_pop(L, 1);
        }
    }
}

void PushFloats(Vm& vm, lua_State* L, const Value::Floats& floats) {
    const auto axes = AxesOf(floats.kind);
    lua_createtable(L, 0, static_cast<int>(axes.size()));
    for (size_t axis = 0; axis < axes.size(); ++axis) {
        PushText(L, axes[axis]);
        lua_pushnumber(L, floats.axes[axis]);
        lua_rawset(L, -3);
    }
    // A slot of 0 means that no class was adopted for this kind; the table then stays plain.
    if (const int metatable = MetatableOf(vm, floats.kind)) {
        PushSlot(L, metatable);
        lua_setmetatable(L, -2);
    }
}

Kind FloatsKindAt(Vm& vm, lua_State* L, int index) {
    if (!lua_getmetatable(L, index)) return Kind::None;
    const auto* found = std::ranges::find_if(kKinds, [&](Kind kind) {
        if (MetatableOf(vm, kind) == 0) return false;
        PushSlot(L, MetatableOf(vm, kind));
        const bool same = lua_rawequal(L, -1, -2);
        lua_pop(L, 1);
        return same;
    });
    lua_pop(L, 1);
    return found == std::end(kKinds) ? Kind::None : *found;
}

std::optional<Value::Floats> ReadFloats(lua_State* L, int index, Kind kind) {
    const auto axes = AxesOf(kind);
    if (axes.empty()) return std::nullopt;
    // The subtracted bool is 1 for the two kinds whose last axis is optional: a `Vector3` requires
    // 2 of 3, a colour 3 of 4.
    const size_t required = axes.size() - (kind == Kind::Vector3 || kind == Kind::Color);

    // These defaults fill an omitted axis: z becomes 0 and alpha 1.
    Value::Floats floats{kind, {0, 0, 0, 1}};
    for (size_t axis = 0; axis < axes.size(); ++axis) {
        PushText(L, axes[axis]);
        // `index` must be absolute, because the name just pushed would shift a relative one. The
        // raw read keeps fields of the class from passing for missing axes.
        lua_rawget(L, index);
        const int type = lua_type(L, -1);
        if (type == LUA_TNUMBER) floats.axes[axis] = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        if (type != LUA_TNUMBER && (type != LUA_TNIL || axis < required)) return std::nullopt;
    }
    return floats;
}

}  // namespace Scripting
