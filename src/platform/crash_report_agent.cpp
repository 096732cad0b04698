/*
 * Passes the lines of the engine log on to one shared event, which Describe also offers to
 * scripts.
 */
#include "platform/crash_report_agent.h"

#include "engine/core/guard.h"
#include "engine/core/immortal.h"
#include "engine/reflect/type_builder.h"

using namespace Engine;

void CrashReportAgent::Describe(TypeBuilder<CrashReportAgent>& type) {
    type.StaticField("logCallbacks", &logCallbacks())
        .StaticProperty("IsEnabled", IsEnabled)
        .Static("EnableExceptionHandler", EnableExceptionHandler);
}

Event<const std::string&, const std::string&, LogType>& CrashReportAgent::logCallbacks() {
    struct Listeners : Event<const std::string&, const std::string&, LogType> {};
    return Immortal<Listeners>();
}

void CrashReportAgent::EnableExceptionHandler() {
    // The exchange returns the earlier value, so a second call stops here; a second listener would
    // pass each line on twice.
    if (std::exchange(sEnabled, true)) return;
    Log::messageReceived().Add([](const auto&... line) { RaiseGuarded(logCallbacks(), line...); });
}
