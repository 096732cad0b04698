#pragma once

#include <map>
#include <string>

#include "engine/core/described.h"

namespace Scripting {

/// The scripts' way into the engine log at each level, with numbered placeholders.
struct Debugger {
    static void Describe(Engine::TypeBuilder<Debugger>& type);
};

/// Adds up the real time that scripts spend between `BeginSample` and `EndSample`, by name. Samples nest.
class LuaProfiler {
public:
    static void Describe(Engine::TypeBuilder<LuaProfiler>& type);

    static void BeginSample(std::string name);
    /// Throws when no sample is open.
    static void EndSample();
    /// In seconds.
    static std::map<std::string, double> GetRecords();
    static void Clear();
};

}  // namespace Scripting
