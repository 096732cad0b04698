#pragma once

#include "lua/vm.h"

namespace Scripting {

/// The userdata in which a script holds an object, a record or a callback. An object or a record has one box at a
/// time, so scripts can compare boxes and key tables by them.
struct Box {
    /// Every userdata that a script can reach is at least a pointer long, and in none can it choose that pointer.
    static constexpr char kMark = 0;
    const char* mark = &kMark;

    Engine::Value value;
    /// Null for a callback.
    const Engine::TypeInfo* type = nullptr;
    /// The object that `type` was taken from. A handle may come to lead to another, of another type.
    const Engine::Object* typed = nullptr;

    bool IsDestroyed() const {
        const auto* object = value.If<Engine::Ref<Engine::Object>>();
        return object && !*object;
    }
};

/// Null for any other value.
inline Box* BoxAt(lua_State* L, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    return box && box->mark == &Box::kMark ? box : nullptr;
}

void OpenBoxes(Vm& vm, lua_State* L);
/// Pushes a table with what all metatables of boxes have.
void NewBoxMetatable(Vm& vm, lua_State* L);
/// Puts `value` in a box of its own, which takes the place of its metatable on top of the stack.
Box& NewBox(lua_State* L, Engine::Value value);

/// Nil for an object that is gone.
void PushObject(Vm& vm, lua_State* L, Engine::Ref<Engine::Object> object);
void PushRecord(Vm& vm, lua_State* L, const Engine::Value& record);
/// Brings the type of the box at `index` up to date with its object. Answers whether that changed it.
bool Retype(Vm& vm, lua_State* L, int index);

}  // namespace Scripting
