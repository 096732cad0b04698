#include "lua/coroutines.h"

#include "engine/core/format.h"
#include "lua/file_loader.h"

using namespace Engine;

namespace Scripting {
namespace {

/// What a script coroutine waits for; the script has the same numbers.
enum class Wait { Frame = 1, Seconds, EndOfFrame, FixedUpdate, Operation };

/// `resume` runs the script to its next wait and answers that with its argument, or nothing at the end.
Routine Drive(std::shared_ptr<Function> resume) {
    for (std::vector<Value> wait; (wait = (*resume)()).size() == 2;) {
        const Value& argument = wait.back();
        switch (static_cast<Wait>(FromValue<int>(wait.front()))) {
            case Wait::Seconds: co_yield WaitSeconds(FromValue<float>(argument)); break;
            case Wait::EndOfFrame: co_yield WaitEndOfFrame(); break;
            case Wait::FixedUpdate: co_yield WaitFixedUpdate(); break;
            case Wait::Operation:
                if (argument.SelfFor(TypeOf<Routine>())) {
                    co_yield FromValue<Routine>(argument);
                } else {
                    co_yield FromValue<std::shared_ptr<AsyncOperation>>(argument);
                }
                break;
            default: co_yield NextFrame;
        }
    }
}

/// What is wrong with waiting for `argument`, which the script names in its error; none when nothing is.
std::optional<std::string> CheckAwaitable(const Value& argument) {
    if (argument.SelfFor(TypeOf<Routine>()) || argument.SelfFor(TypeOf<AsyncOperation>())) return std::nullopt;
    const TypeInfo* type = argument.InstanceType();
    return Format("expected a request, an operation, a coroutine or a routine, got {0}",
                  type ? type->name : NameOf(argument.kind()));
}

std::shared_ptr<Function> AsFunction(const Value& value) {
    const auto* callables = value.If<Value::Callables>();
    auto function = callables ? std::dynamic_pointer_cast<Function>(callables->front()) : nullptr;
    if (!function) throw TypeError("expected a script function");
    return function;
}

}  // namespace

void RegisterCoroutines(State& state, Ref<Behaviour> host) {
    const std::function start = [host](Value resume) { return host->StartCoroutine(Drive(AsFunction(resume))); };
    const std::function stop = [host](std::shared_ptr<Coroutine> coroutine) { host->StopCoroutine(coroutine); };
    const auto install = state.DoString(*BuiltInScript("coroutines.lua"), "coroutines.lua");
    (*AsFunction(install.front()))(start, stop, std::function(CheckAwaitable));
}

}  // namespace Scripting
