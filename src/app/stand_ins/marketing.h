#pragma once

#include "engine/java/in_process_java.h"
#include "platform/tracking_sdk.h"

namespace Zentho::StandIns {

/// The attribution class. It takes every event and keeps none: the client has logged each already.
void DefineAttribution(Engine::InProcessJava& java);

/// Logs each event, without the account.
class LoggedTracking final : public SDK::TrackingSdk {
public:
    void Register(std::string_view account) override;
    void Login(std::string_view account, std::string_view serverId) override;
    void Order(std::string_view transactionId, std::string_view currencyType, float amount) override;
    void Payment(std::string_view transactionId, std::string_view paymentType, std::string_view currencyType,
                 float amount) override;
    void CustomEvent(std::string_view name) override;
};

}  // namespace Zentho::StandIns
