#pragma once

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "lua/looper.h"
#include "lua/state.h"

struct LuaConst {
    /// The folder of the remote debugger's scripts.
    static inline std::string zbsDir = "mobdebug/";
    static inline bool openLuaSocket = true;
    static inline bool openLuaDebugger = false;
};

/// Owns a Lua state from its wake until the application quits or it is destroyed, and tells the scripts of both ends
/// and of every scene load. A failure while it starts ends the wake there, and no scene load is reported after that.
class LuaClientBase : public Engine::Behaviour {
public:
    /// None before the wake and after the end.
    const std::shared_ptr<Scripting::State>& GetMainState() const { return luaState; }
    Engine::Ref<Scripting::Looper> GetLooper() const { return loop; }

    /// Each needs the state, and throws without one.
    void OpenLuaSocket();
    void OpenCJson();
    void OpenZbsDebugger(const std::string& ip = "localhost");
    void AttachProfiler();
    void DetachProfiler();

protected:
    virtual void InitLibs();
    virtual void InitBind();
    virtual void StartLooper();
    virtual void OnInitFinish() {}
    virtual void Init();
    /// Only the first call does anything. The state is closed even if "OnApplicationQuit" fails.
    virtual void Destroy();

    void Awake() override;
    void OnDestroy() override { Destroy(); }
    void OnApplicationQuit() override { Destroy(); }

    /// A share, since the scripts that a caller goes on to run may end the host. Throws when there is none.
    std::shared_ptr<Scripting::State> RequireState() const;

    std::shared_ptr<Scripting::State> luaState;
    Engine::Ref<Scripting::Looper> loop;
    std::shared_ptr<Scripting::Function> levelLoaded;

private:
    void OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode) { OnLevelLoaded(scene.buildIndex()); }
    void OnLevelLoaded(int level);

    std::shared_ptr<Scripting::Table> mProfiler;
    bool mEnding = false;
};

/// The one host of the class `T`. While there is one, another refuses to wake.
template <class T>
class LuaClient : public LuaClientBase {
public:
    /// None before its wake and after its end.
    static Engine::Ref<T> Instance() { return sInstance; }

protected:
    void Awake() override {
        if (sInstance) throw Engine::Exception("There is a Lua host already");
        sInstance = static_cast<T*>(this);
        LuaClientBase::Awake();
    }

    void Destroy() override {
        LuaClientBase::Destroy();
        if (!luaState && sInstance == static_cast<T*>(this)) sInstance = nullptr;
    }

private:
    static inline Engine::Ref<T> sInstance;
};
