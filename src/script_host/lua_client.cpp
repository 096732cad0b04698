/*
 * Brings a Lua state up and takes it down again with the component's life. Waking makes the state,
 * opens the native modules, binds the engine's types, starts the state, attaches a looper and
 * lastly calls the subclass's finishing hook. Scene loads are then passed to a script function
 * until the end. Scripts run at several of these points and may end the host, so shared members
 * are copied or tested again around such calls.
 */
#include "script_host/lua_client.h"

#include "engine/core/guard.h"
#include "lua/coroutines.h"
#include "lua/delegate_factory.h"
#include "lua/diagnostics.h"
#include "lua/modules/native_modules.h"
#include "script_host/lua_binder.h"

using namespace Engine;

void LuaClientBase::Awake() {
    Init();
    // Scripts run by `Init` may already have ended the host, and then there is no state left to
    // report scenes to.
    if (luaState) SceneManager::sceneLoaded().Add(this, &LuaClientBase::OnSceneLoaded);
}

void LuaClientBase::Init() {
    luaState = std::make_shared<Scripting::State>();
    InitLibs();
    InitBind();
    RequireState()->Start();
    StartLooper();
    OnInitFinish();
}

void LuaClientBase::InitLibs() {
    for (const char* module : {"pb", "struct", "lpeg", "bit"}) OpenModule(*RequireState(), module);
    if (LuaConst::openLuaSocket) OpenLuaSocket();
    if (LuaConst::openLuaDebugger) OpenZbsDebugger();
}

void LuaClientBase::InitBind() {
    const auto state = RequireState();
    LuaBinder::Bind(*state);
    // The factory is filled before `CheckDelegates` runs on the state.
    Scripting::DelegateFactory::Init(LuaBinder::delegates);
    state->CheckDelegates();
    RegisterCoroutines(*state, this);
}

void LuaClientBase::StartLooper() {
    loop = gameObject()->AddComponent<Scripting::Looper>();
    loop->state = luaState;
}

void LuaClientBase::OnLevelLoaded(int level) {
    // The local copy keeps the function alive if the script ends the host, which clears
    // `levelLoaded`; the state is tested again afterwards for the same reason.
    if (const auto function = levelLoaded) (*function)(level);
    if (luaState) luaState->PruneDelegates();
}

void LuaClientBase::Destroy() {
    // `mEnding` turns away a second call made from within the quit script, when the state is still
    // there.
    if (!luaState || std::exchange(mEnding, true)) return;
    SceneManager::sceneLoaded().Remove(this, &LuaClientBase::OnSceneLoaded);
    Guarded([&] {
        if (const auto quit = luaState->GetFunction("OnApplicationQuit", false)) (*quit)();
    });
    Guarded([&] { DetachProfiler(); });

    // Held locally so that the state outlasts the function and the looper released below.
    const auto ending = std::exchange(luaState, nullptr);
    levelLoaded = nullptr;
    if (loop) std::exchange(loop, nullptr)->Release();
}

std::shared_ptr<Scripting::State> LuaClientBase::RequireState() const {
    if (!luaState) throw NullReference("The Lua host has no state");
    return luaState;
}

void LuaClientBase::OpenLuaSocket() {
    LuaConst::openLuaSocket = true;
    for (const char* module : {"socket.core", "mime.core"}) PreloadModule(*RequireState(), module);
}

void LuaClientBase::OpenCJson() {
    for (const char* module : {"cjson", "cjson.safe"}) OpenModule(*RequireState(), module);
}

void LuaClientBase::OpenZbsDebugger(const std::string& ip) {
    if (std::error_code unreadable; !std::filesystem::is_directory(LuaConst::zbsDir, unreadable)) {
        return Log::Warning("ZeroBraneStudio not install or LuaConst.zbsDir not right");
    }
    // `OpenLuaSocket` sets the flag, so the modules are preloaded once.
    if (!LuaConst::openLuaSocket) OpenLuaSocket();
    const auto state = RequireState();
    state->OpenDebugLibrary();
    state->AddSearchPath(LuaConst::zbsDir);
    state->Set("DebugServerIp", Value(ip));
}

void LuaClientBase::AttachProfiler() {
    if (mProfiler) return;
    mProfiler = FromValue<std::shared_ptr<Scripting::Table>>(RequireState()->Require("scripting.profiler"));
    if (const auto profiler = mProfiler) profiler->CallMethod("start");
}

void LuaClientBase::DetachProfiler() {
    if (!mProfiler) return;
    // Emptied before the call, so that "stop" cannot be reached twice for one start.
    std::exchange(mProfiler, nullptr)->CallMethod("stop");
    Scripting::LuaProfiler::Clear();
}
