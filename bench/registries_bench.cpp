// The first time includes making the descriptions, as a start of the client does.

#include "app/registries.h"
#include "lua/delegate_factory.h"
#include "lua/state.h"
#include "support/measure.h"

int main() {
    using namespace Zentho::App;
    const auto start = std::chrono::steady_clock::now();

    InstallRegistries();
    Scripting::State state;
    state.Bind(ScriptTypes());
    state.Bind(ScriptDelegates());
    Scripting::DelegateFactory::Init(ScriptDelegates());

    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    ReportLimit("Describing all types and registering them in a new Lua state", taken.count(), 20, "ms");
}
