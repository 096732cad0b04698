#include "app/stand_ins/marketing.h"

#include "platform/ocean_engine.h"

using namespace Engine;
using Zentho::SDK::OceanEngine;

namespace Zentho::StandIns {
namespace {

struct ReportTaker {
    InProcessJava::Class& manager;

    template <const auto& Event, class... Params>
    void Add(const OceanEngine::Report<Params...>&) {
        manager.Define(Event.name, [](Params...) {});
    }
};

}  // namespace

void DefineAttribution(InProcessJava& java) {
    OceanEngine::VisitReports(ReportTaker{java.Define(OceanEngine::oceanEngineJavaPkgName)});
}

void LoggedTracking::Register(std::string_view) {
    Log::Info("[Tracking] registration");
}

void LoggedTracking::Login(std::string_view, std::string_view serverId) {
    Log::Info("[Tracking] login to {0}", serverId);
}

void LoggedTracking::Order(std::string_view transactionId, std::string_view currencyType, float amount) {
    Log::Info("[Tracking] order {0} of {1:f2} {2}", transactionId, amount, currencyType);
}

void LoggedTracking::Payment(std::string_view transactionId, std::string_view paymentType,
                             std::string_view currencyType, float amount) {
    Log::Info("[Tracking] {0} payment {1} of {2:f2} {3}", paymentType, transactionId, amount, currencyType);
}

void LoggedTracking::CustomEvent(std::string_view name) {
    Log::Info("[Tracking] event {0}", name);
}

}  // namespace Zentho::StandIns
