#pragma once

// The inside of a `State`. This header, and those that include it, are for this folder alone.

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

#include "lua/reference.h"

namespace Scripting {

class Vm;

/// The registry slots that no `Reference` needs any more. Any thread may add to it.
struct DroppedReferences {
    std::mutex lock;
    std::vector<int> slots;
};

/// What the C function behind a member knows of it.
struct Member {
    Vm* vm;
    /// For messages: "Engine.Transform.position".
    std::string label;
    const Engine::TypeInfo* type = nullptr;
    const Engine::PropertyInfo* property = nullptr;
    /// Those of the most derived class first.
    std::vector<const Engine::MethodInfo*> overloads;
};

/// The virtual machine with all that the binding keeps for it. Whoever runs a script holds a share, so a state that a
/// script closes goes on existing until that script has returned.
class Vm : public std::enable_shared_from_this<Vm> {
public:
    Vm();
    Vm(const Vm&) = delete;
    ~Vm();

    bool closed = false;
    /// The coroutine, or the main thread, whose script called into C++ last.
    lua_State* running = nullptr;
    /// The state whose script this thread is serving now, if any.
    static Vm* serving() { return sServing; }
    const std::shared_ptr<DroppedReferences> dropped = std::make_shared<DroppedReferences>();
    /// What the script collector has let go of. Freeing it may call anybody, so it waits for a quiet moment.
    std::vector<Engine::Value> collected;

    /// By the addresses of the function and of its table.
    std::map<std::pair<const void*, const void*>, std::weak_ptr<Function>> functions;
    size_t pruneFunctionsAt = 0;
    /// Whether a function may only become a callback of a type that the `DelegateFactory` has.
    bool checksDelegates = false;

    std::deque<Member> members;

    // Slots of the registry.
    /// From an instance id, or a record's address, to its one box. Weak.
    int objectBoxes = LUA_NOREF, recordBoxes = LUA_NOREF;
    int delegateMetatable = LUA_NOREF;
    std::unordered_map<const Engine::TypeInfo*, int> instanceMetatables;
    /// From a class table to its description.
    int classTypes = LUA_NOREF;
    /// Of the vectors and their kin, by `Kind`; 0 before the state is started.
    std::array<int, static_cast<size_t>(Engine::Kind::Bounds) + 1> floatsMetatables = {};
    /// The functions that the prelude hands over.
    int makeAccessors = LUA_NOREF, makeWideInteger = LUA_NOREF;

    /// Runs `work` on an empty stack, where the Lua API may fail. A Lua error comes out as a `ScriptError`.
    template <class Work>
    void Protect(const Work& work) {
        Run({&work, [](const void* erased, lua_State* L) { (*static_cast<const Work*>(erased))(L); }});
    }

    /// The body of every C function that scripts call: an exception becomes a script error that names `label`.
    template <class Body>
    int Serve(lua_State* L, std::string_view label, const Body& body) {
        {
            const RunningScope scope(*this, L);
            try {
                return body();
            } catch (const std::exception& failure) {
                PushFailure(L, label, failure);
            }
        }
        return lua_error(L);
    }

    /// Pushes `Body`, a function of a `Member` and the stack, as a script function.
    template <int (*Body)(const Member&, lua_State*)>
    void PushMember(lua_State* L, const Member& member, int moreUpvalues = 0) {
        lua_pushlightuserdata(L, const_cast<Member*>(&member));
        lua_insert(L, -1 - moreUpvalues);
        const lua_CFunction entry = [](lua_State* thread) {
            const auto& called = *static_cast<const Member*>(lua_touserdata(thread, lua_upvalueindex(1)));
            return called.vm->Serve(thread, called.label, [&] { return Body(called, thread); });
        };
        lua_pushcclosure(L, entry, 1 + moreUpvalues);
    }
    Member& NewMember(std::string label, const Engine::TypeInfo* type = nullptr) {
        return members.emplace_back(Member{this, std::move(label), type});
    }
    /// Stores `Body` under `name` in the table on top of the stack.
    template <int (*Body)(const Member&, lua_State*)>
    void SetFunction(lua_State* L, const char* name, std::string label = {}) {
        PushMember<Body>(L, NewMember(std::move(label)));
        lua_setfield(L, -2, name);
    }

private:
    struct Job {
        const void* work = nullptr;
        void (*run)(const void* work, lua_State* L) = nullptr;
        std::exception_ptr failure;
    };

    struct RunningScope {
        RunningScope(Vm& vm, lua_State* thread)
            : running(vm.running), outer(std::exchange(vm.running, thread)), outerVm(std::exchange(sServing, &vm)) {}
        ~RunningScope() {
            running = outer;
            sServing = outerVm;
        }

        lua_State*& running;
        lua_State* const outer;
        Vm* const outerVm;
    };

    static inline thread_local Vm* sServing = nullptr;

    void Run(Job job);
    static int RunJob(lua_State* L);
    static int NoteTraceback(lua_State* L);
    void PushFailure(lua_State* L, std::string_view label, const std::exception& failure);

    lua_State* mMain;
    int mRunJob = LUA_NOREF, mNoteTraceback = LUA_NOREF;
    /// Not passed on the stack, where a script that got hold of `RunJob` could forge it.
    Job* mNextJob = nullptr;
    int mDepth = 0;
    /// The traceback of the error on its way up, and the message that it belongs to.
    std::string mTraceback, mTracedMessage;
};

inline void PushSlot(lua_State* L, int slot) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
}

/// Moves the top of the stack into the registry for good.
inline int TakeSlot(lua_State* L) {
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

/// Answers its slot.
inline int NewWeakTable(lua_State* L, const char* mode) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, mode);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    return TakeSlot(L);
}

inline void PushText(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
}

/// Empty for what is neither a text nor a number.
inline std::string_view TextAt(lua_State* L, int index) {
    size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return text ? std::string_view(text, size) : std::string_view();
}

}  // namespace Scripting
