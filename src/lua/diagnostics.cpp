/*
 * Sends script messages to the engine log and times named stretches of script. Open samples form a
 * stack in one immortal `Samples`, so `EndSample` closes the latest one, and only then does its
 * time join the total for its name.
 */
#include "lua/diagnostics.h"

#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "lua/value_text.h"

using namespace Engine;

namespace Scripting {
namespace {

using Stopwatch = std::chrono::steady_clock;

struct Samples {
    std::vector<std::pair<std::string, Stopwatch::time_point>> open;
    std::map<std::string, double> seconds;
};

template <LogType Level>
void Write(const Value& text, const Varargs& args) {
    // Without arguments the text skips formatting, so placeholders in it are logged as they stand.
    Log::Write(Level, args.values.empty() ? TextOf(text) : FormatValues(TextOf(text), args.values), "");
}

}  // namespace

void Debugger::Describe(TypeBuilder<Debugger>& type) {
    type.Name("Debugger")
        .Static("Log", Write<LogType::Log>)
        .Static("LogWarning", Write<LogType::Warning>)
        .Static("LogError", Write<LogType::Error>);
}

void LuaProfiler::Describe(TypeBuilder<LuaProfiler>& type) {
    type.Name("LuaProfiler")
        .Static("BeginSample", BeginSample)
        .Static("EndSample", EndSample)
        .Static("GetRecords", GetRecords)
        .Static("Clear", Clear);
}

void LuaProfiler::BeginSample(std::string name) {
    Immortal<Samples>().open.emplace_back(std::move(name), Stopwatch::now());
}

void LuaProfiler::EndSample() {
    auto& [open, seconds] = Immortal<Samples>();
    if (open.empty()) throw Exception("no sample is open");
    // Inner time counts for the outer sample too: 2 ms spent within 5 ms gives 2 and 5, not 2 and
    // 3.
    seconds[open.back().first] += std::chrono::duration<double>(Stopwatch::now() - open.back().second).count();
    open.pop_back();
}

std::map<std::string, double> LuaProfiler::GetRecords() {
    return Immortal<Samples>().seconds;
}

void LuaProfiler::Clear() {
    // Open samples go as well, so an `EndSample` for one begun earlier throws.
    Immortal<Samples>() = {};
}

}  // namespace Scripting
