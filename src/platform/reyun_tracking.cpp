/*
 * Forwards account, payment and custom events to the current tracking service if the channel
 * configuration holds a key. `Init` derives one shared flag from the configuration, and the events
 * reach the service through `Service`, which checks that flag. The configuration must therefore be
 * read before `Init`, and a key that changes later counts only after another `Init`.
 */
#include "platform/reyun_tracking.h"

#include "engine/core/log.h"
#include "engine/reflect/type_builder.h"
#include "platform/sdk_config.h"
#include "platform/sdk_layer.h"
#include "platform/tracking_sdk.h"

using namespace Engine;

namespace Zentho::SDK {
namespace {

/// Null when events are not to be sent.
TrackingSdk* Service() {
    // Without a key `IsValid` logs the warning. With a key but no current service the result is
    // null too, and the event is dropped without one.
    return ReyunTracking::IsValid() ? TrackingSdk::Current().get() : nullptr;
}

}  // namespace

void ReyunTracking::Describe(TypeBuilder<ReyunTracking>& type) {
    type.Static("Init", Init)
        .Static("IsValid", IsValid)
        .Static("Register", Register, Defaults(""))
        .Static("Login", Login, Defaults(""))
        .Static("ChargeRequest", ChargeRequest, Defaults(""))
        .Static("ChargeSuccess", ChargeSuccess, Defaults(""))
        .Static("SetEvent", SetEvent, Defaults(""));
}

void ReyunTracking::Init(Text, Text) {
    const std::string key = SDKConfig::GetParam(kTrackingKeyParam);
    // Assigned either way, so a repeated `Init` that finds no key stops the events again.
    sHasKey = !key.empty();
    Log::Info("[ReyunTracking]ReYunAppKey : {0}", Masked(key));
}

bool ReyunTracking::IsValid() {
    if (!sHasKey) Log::Warning("[ReyunTracking]AppKey invalid");
    return sHasKey;
}

void ReyunTracking::Register(Text account, Text) {
    if (TrackingSdk* service = Service()) service->Register(account);
}

void ReyunTracking::Login(Text account, Text serverId, Text) {
    // The flag is tested ahead of `Service`, whose call to `IsValid` would warn; a login without a
    // key is dropped silently.
    if (TrackingSdk* service = sHasKey ? Service() : nullptr) service->Login(account, serverId);
}

void ReyunTracking::ChargeRequest(Text orderId, Text currentcyType, float amount, Text) {
    if (TrackingSdk* service = Service()) service->Order(orderId, currentcyType, amount);
}

void ReyunTracking::ChargeSuccess(Text orderId, Text currentcyType, float amount, Text) {
    // Callers have no parameter for the second text, so each payment carries the same one.
    if (TrackingSdk* service = Service()) service->Payment(orderId, "FREE", currentcyType, amount);
}

void ReyunTracking::SetEvent(Text eventName, Text) {
    if (TrackingSdk* service = Service()) service->CustomEvent(eventName);
}

}  // namespace Zentho::SDK
