#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lua/coroutines.h"
#include "lua/looper.h"
#include "lua/state.h"
#include "support/test_world.h"

/// A started Lua state that sees every type registered so far, with its frame events and coroutines running in the
/// test's world. Declare it after the world and after the `Register…Types` calls, and link `lua`.
///
///     LuaScript lua;
///     lua.Set("orbit", world.Add<Orbit>());
///     lua.Run("orbit.radius = 3");
///     EXPECT_EQ(lua.Eval<float>("orbit.radius"), 3);
///     EXPECT_THAT(lua.ErrorOf("orbit.radius = {}"), HasSubstr("Orbit.radius"));
class LuaScript {
public:
    LuaScript() {
        for (const Engine::TypeInfo* type : Engine::RegisteredTypes()) state->Bind(*type);
        const auto looper = Engine::GameObject::New("Lua")->AddComponent<Scripting::Looper>();
        Engine::DontDestroyOnLoad(looper);
        looper->state = state;
        Scripting::RegisterCoroutines(*state, looper);
        state->Start();
    }

    std::shared_ptr<Scripting::State> state = std::make_shared<Scripting::State>();

    /// For types that are not registered.
    template <class... Types>
    void Bind() {
        (state->Bind(Engine::TypeOf<Types>()), ...);
    }

    template <class T>
    void Set(std::string_view global, T&& value) {
        state->Set(global, Engine::ToValue(std::forward<T>(value)));
    }

    /// Throws the script's error, which fails the test.
    void Run(std::string_view code) { state->DoString(code, "test"); }

    template <class T>
    T Eval(std::string_view expression) {
        const auto results = state->DoString("return function() return " + std::string(expression) + " end", "test");
        return Engine::FromValue<std::function<T()>>(results.front())();
    }

    /// The message of the error that `code` raises; empty if it raises none.
    std::string ErrorOf(std::string_view code) {
        try {
            Run(code);
            return {};
        } catch (const Scripting::ScriptError& failure) {
            return failure.what();
        }
    }
};
