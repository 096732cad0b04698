#pragma once

#include <memory>
#include <string_view>

#include "engine/core/immortal.h"

namespace Zentho::SDK {

/// The install-tracking service that the app package carries.
class TrackingSdk {
public:
    /// For the host to set. Without one, events go nowhere.
    static std::shared_ptr<TrackingSdk>& Current() { return Engine::Immortal<std::shared_ptr<TrackingSdk>>(); }

    virtual ~TrackingSdk() = default;

    virtual void Register(std::string_view account) = 0;
    virtual void Login(std::string_view account, std::string_view serverId) = 0;
    virtual void Order(std::string_view transactionId, std::string_view currencyType, float amount) = 0;
    virtual void Payment(std::string_view transactionId, std::string_view paymentType, std::string_view currencyType,
                         float amount) = 0;
    virtual void CustomEvent(std::string_view name) = 0;
};

}  // namespace Zentho::SDK
