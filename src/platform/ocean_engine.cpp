/*
 * Publishes the marketing events to scripts as plain static functions and decides from the channel
 * configuration whether they are sent. `Init` looks at the application id as it stands then, so
 * the configuration must have been read before.
 */
#include "platform/ocean_engine.h"

#include "engine/reflect/type_builder.h"
#include "platform/sdk_config.h"

namespace Zentho::SDK {
namespace {

struct ReportDescriber {
    Engine::TypeBuilder<OceanEngine>& type;

    template <const auto& Event, class... Params>
    void Add(const OceanEngine::Report<Params...>&) {
        // Captures nothing, since the event is a template argument; each event thus gets a
        // function with its own parameter types.
        type.Static(Event.name, [](Params... arguments) { Event(arguments...); });
    }
};

}  // namespace

void OceanEngine::Describe(Engine::TypeBuilder<OceanEngine>& type) {
    type.StaticField("oceanEngineJavaPkgName", &oceanEngineJavaPkgName)
        .StaticField("isContainOceanEngineSdk", &isContainOceanEngineSdk)
        .Static("Init", Init)
        .Static("IsValid", IsValid);
    VisitReports(ReportDescriber{type});
}

void OceanEngine::Init() {
    isContainOceanEngineSdk = !SDKConfig::GetOceanEngineAppID().empty();
}

}  // namespace Zentho::SDK
