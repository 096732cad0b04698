// The binding against Lua C functions written by hand, which check their arguments too.

#include <cstring>

#include "engine/core/format.h"
#include "engine/scene/behaviour.h"
#include "lua/state.h"
#include "lua/vm.h"
#include "support/measure.h"

using namespace Engine;

namespace {

// Turns of the loop inside Lua for one call from C++. Dividing by it gives the time of one turn,
// with the cost of entering Lua spread over 1,000.
constexpr int kRounds = 1000;

// One class reached in two ways: Describe names its members for the binding, while the C functions
// below call the same members directly.
class Walker final : public Behaviour {
public:
    static void Describe(TypeBuilder<Walker>& type) {
        type.Method("Advance", &Walker::Advance).Property("speed", &Walker::speed, &Walker::SetSpeed);
    }

    float Advance(float seconds, int steps) { return mDistance += mSpeed * seconds * static_cast<float>(steps); }
    float speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }

private:
    float mSpeed = 1;
    float mDistance = 0;
};

// luaL_checkudata raises a Lua error unless argument 1 carries the "Walker" metatable. luaL_error
// does not return either, so the last line is reached only with a live object.
Walker& CheckWalker(lua_State* L) {
    Walker* walker = static_cast<Ref<Walker>*>(luaL_checkudata(L, 1, "Walker"))->get();
    if (!walker) luaL_error(L, "the walker is destroyed");
    return *walker;
}

int Advance(lua_State* L) {
    Walker& walker = CheckWalker(L);
    // Argument 1 is the object before the colon, so the method's own arguments start at 2. With
    // speed 1, `w:Advance(0.5, 2)` adds 1 to the distance.
    lua_pushnumber(L, walker.Advance(static_cast<float>(luaL_checknumber(L, 2)), luaL_checkint(L, 3)));
    return 1;
}

/// A class with properties needs a function here, which finds the methods too.
int Index(lua_State* L) {
    lua_pushvalue(L, 2);
    // Takes the key's copy off the stack and leaves the method found, or nil for a name that is no
    // method; only then is the name tried as a property.
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) return 1;
    if (std::strcmp(luaL_checkstring(L, 2), "speed") != 0) return luaL_error(L, "no such member");
    lua_pushnumber(L, CheckWalker(L).speed());
    return 1;
}

int NewIndex(lua_State* L) {
    if (std::strcmp(luaL_checkstring(L, 2), "speed") != 0) return luaL_error(L, "no such member");
    // Lua calls `__newindex` with object, key and value, so the new speed is argument 3.
    CheckWalker(L).SetSpeed(static_cast<float>(luaL_checknumber(L, 3)));
    return 0;
}

void SetByHand(lua_State* L, const char* global, Ref<Walker> walker) {
    new (lua_newuserdata(L, sizeof walker)) Ref(walker);
    // Registers the metatable under the name that CheckWalker looks for.
    luaL_newmetatable(L, "Walker");
    lua_newtable(L);
    lua_pushcfunction(L, Advance);
    lua_setfield(L, -2, "Advance");
    // Takes the method table off the stack and keeps it as upvalue 1, where Index looks methods
    // up.
    lua_pushcclosure(L, Index, 1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, NewIndex);
    lua_setfield(L, -2, "__newindex");
    // Takes the metatable off and leaves the userdata on top for lua_setglobal, so the stack ends
    // as high as it began.
    lua_setmetatable(L, -2);
    lua_setglobal(L, global);
}

std::function<void()> Loop(Scripting::State& state, const std::string& walker, const std::string& body) {
    // Gives, for example, `return function() local w = bound for _ = 1, 1000 do w.speed = w.speed
    // end end`. The local spares each turn a lookup of the global.
    const std::string code =
        Format("return function() local w = {0} for _ = 1, {1} do {2} end end", walker, kRounds, body);
    return FromValue<std::function<void()>>(state.DoString(code).front());
}

void Compare(Scripting::State& state, const std::string& what, const std::string& body, double target) {
    const auto bound = Loop(state, "bound", body), byHand = Loop(state, "byHand", body);
    ReportRatio(what, SecondsPerCall(bound) / kRounds, "by hand", SecondsPerCall(byHand) / kRounds, target);
    // Counted after the timing, when the function has run many times, so the work of a first call
    // is not in it.
    ReportLimit(what, static_cast<double>(CountAllocations(bound)), 0, "allocations");
}

}  // namespace

int main() {
    Scripting::State state;
    const Ref<Walker> walker = GameObject::New()->AddComponent<Walker>();
    state.Set("bound", ToValue(walker));
    state.WithStack([&](Scripting::Vm&, lua_State* L) { SetByHand(L, "byHand", walker); });

    Compare(state, "A method call from Lua", "w:Advance(0.5, 2)", 1.2);
    Compare(state, "A property read and write from Lua", "w.speed = w.speed", 1.8);
}
