#pragma once

#include <string_view>

#include "engine/core/described.h"

namespace Zentho::SDK {

/// Hands install-tracking events to the `TrackingSdk`, once the channel configuration has given a key for it. Until
/// then each event but a login is dropped with a warning. `customParams` is never passed on.
class ReyunTracking {
public:
    static void Describe(Engine::TypeBuilder<ReyunTracking>& type);

    using Text = std::string_view;

    /// Looks for the key anew. The arguments play no part.
    static void Init(Text channelId, Text oaid);
    /// Warns when it answers false.
    static bool IsValid();

    static void Register(Text account, Text customParams = {});
    static void Login(Text account, Text serverId, Text customParams = {});
    static void ChargeRequest(Text orderId, Text currentcyType, float amount, Text customParams = {});
    static void ChargeSuccess(Text orderId, Text currentcyType, float amount, Text customParams = {});
    static void SetEvent(Text eventName, Text customParams = {});

private:
    static inline bool sHasKey = false;
};

}  // namespace Zentho::SDK
