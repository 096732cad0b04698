#include "lua/vm.h"

#include "engine/core/format.h"
#include "lua/script_error.h"

namespace Scripting {
namespace {

/// How often C++ and scripts may call each other in turn. Nothing else would stop them before the C stack ends.
constexpr int kMaxDepth = 100;

Vm& VmOf(lua_State* L) {
    return *static_cast<Vm*>(lua_touserdata(L, lua_upvalueindex(1)));
}

/// Pushes "file:line: " for the script that made the running call, which may have come through the prelude.
void PushCallSite(lua_State* L) {
    int level = 1;
    lua_Debug frame;
    while (lua_getstack(L, level, &frame) && lua_getinfo(L, "S", &frame) &&
           frame.source == std::string_view("@prelude.lua")) {
        ++level;
    }
    luaL_where(L, level);
}

}  // namespace

Vm::Vm() : mMain(luaL_newstate()) {
    if (!mMain) throw std::bad_alloc();
    running = mMain;
    const auto keep = [this](lua_CFunction function) {
        lua_pushlightuserdata(mMain, this);
        lua_pushcclosure(mMain, function, 1);
        return TakeSlot(mMain);
    };
    mRunJob = keep(RunJob);
    mNoteTraceback = keep(NoteTraceback);
}

Vm::~Vm() {
    lua_close(mMain);
}

void Vm::Run(Job job) {
    if (mDepth >= kMaxDepth) throw ScriptError("scripts and the client call each other too deeply");
    const std::shared_ptr<Vm> share = shared_from_this();
    lua_State* const L = running;
    const int top = lua_gettop(L);

    PushSlot(L, mNoteTraceback);
    PushSlot(L, mRunJob);
    mNextJob = &job;
    ++mDepth;
    const bool failed = lua_pcall(L, 0, 0, top + 1) != 0;
    --mDepth;
    mNextJob = nullptr;

    const std::string message(failed ? TextAt(L, -1) : "");
    lua_settop(L, top);
    if (job.failure) std::rethrow_exception(job.failure);
    if (!failed) return;
    throw ScriptError(message, std::exchange(mTracedMessage, {}) == message ? mTraceback : "");
}

int Vm::RunJob(lua_State* L) {
    if (Job* job = std::exchange(VmOf(L).mNextJob, nullptr)) {
        try {
            lua_settop(L, 0);
            job->run(job->work, L);
        } catch (const std::exception&) {
            job->failure = std::current_exception();
        }
    }
    return 0;
}

int Vm::NoteTraceback(lua_State* L) {
    lua_settop(L, 1);
    if (!lua_isstring(L, 1) && !(luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1))) {
        lua_pushfstring(L, "a script raised a %s value", luaL_typename(L, 1));
    }
    Vm& vm = VmOf(L);
    if (const std::string_view message = TextAt(L, -1); message != vm.mTracedMessage) {
        luaL_traceback(L, L, nullptr, 1);
        vm.mTraceback = std::string(TextAt(L, -1)) + "\n";
        vm.mTracedMessage = message;
        lua_pop(L, 1);
    }
    return 1;
}

void Vm::PushFailure(lua_State* L, std::string_view label, const std::exception& failure) {
    lua_settop(L, 0);
    PushCallSite(L);
    PushText(L, label.empty() ? failure.what() : Engine::Format("{0}: {1}", label, failure.what()));
    lua_concat(L, 2);
    // The traceback of a callback's error begins deeper than any that could be taken from here on.
    if (const auto* inner = dynamic_cast<const ScriptError*>(&failure); inner && !inner->stackTrace().empty()) {
        mTracedMessage = TextAt(L, -1);
        mTraceback = inner->stackTrace();
    }
}

}  // namespace Scripting
