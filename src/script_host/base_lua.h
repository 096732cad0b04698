#pragma once

#include "script_host/lua_manager.h"

namespace Zentho::Lua {

/// A component that runs a script of its own. For an object named "Login(Clone)" that is the file "Login.lua", whose
/// functions are "Login.Awake", "Login.Start", "Login.OnDestroy" and whatever `CallMethod` names.
class BaseLua : public Engine::Behaviour {
public:
    /// None without a state, and, after a warning, without such a function. The script's error is thrown.
    LuaManager::Results CallMethod(std::string_view func, std::span<const Engine::Value> args = {});

protected:
    /// None while there is none.
    virtual std::shared_ptr<Scripting::State> luaState() const = 0;

    void Awake() override;
    void Start() override;
    /// The script's failure is ignored here.
    void OnDestroy() override;

private:
    std::shared_ptr<Scripting::Function> Find(std::string_view func) const;

    std::string mLuaName;
    std::shared_ptr<Scripting::Function> mStart;
    std::shared_ptr<Scripting::Function> mOnDestroy;
};

}  // namespace Zentho::Lua
