#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lua/binding.h"
#include "lua/reference.h"
#include "lua/script_error.h"

namespace Scripting {

/// A Lua state that knows the described types. Make one, open modules, `Bind`, then `Start`. Main thread only.
///
/// Whatever runs a script throws its failure as a `ScriptError`. A script may cause its own state to be destroyed:
/// it then runs on to its end, but nothing calls into the state again.
class State {
public:
    /// With the standard libraries and the base types.
    State();
    State(const State&) = delete;
    ~State();

    void Bind(std::span<const Binding> bindings);
    void Bind(const Engine::TypeInfo& type);
    /// From now on script functions become callbacks only of the types that the `DelegateFactory` has.
    void CheckDelegates();
    /// Gives scripts all of `debug`, which a debugger needs, and with which they can crash the process.
    void OpenDebugLibrary();
    /// Runs the base script, which defines the frame events and the vector types.
    void Start();

    /// Both answer what the chunk returns. A file comes from the `FileLoader`.
    std::vector<Engine::Value> DoString(std::string_view text, const std::string& chunkName = "chunk");
    std::vector<Engine::Value> DoFile(const std::string& fileName);
    Engine::Value Require(const std::string& module);
    /// Lets `require` find the scripts in a folder.
    void AddSearchPath(std::string_view folder);

    /// A path is a global's name, or names joined by dots: "AccountSystem.Init". None where it leads nowhere.
    Engine::Value Get(std::string_view path);
    void Set(std::string_view path, const Engine::Value& value);
    /// None, with a warning unless told otherwise, when there is no function at `path`.
    std::shared_ptr<Function> GetFunction(std::string_view path, bool logMiss = true);
    std::shared_ptr<Table> GetTable(std::string_view path);

    /// A full collection of the scripts' garbage, and of all that only it kept alive.
    void Collect();
    /// Lets go of the script values whose references were dropped.
    void ReleaseDropped();
    /// Lets go of the assets and records that the script collector has found unreachable.
    void StepCollect();
    /// Forgets the script functions that are no callback any more.
    void PruneDelegates();

    /// For native modules: runs `work` on an empty stack, where the Lua API may fail.
    void WithStack(const std::function<void(Vm&, lua_State*)>& work);

private:
    std::shared_ptr<Vm> mVm;
};

}  // namespace Scripting
