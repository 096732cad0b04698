#pragma once

#include <string>
#include <string_view>

#include "engine/core/json.h"

// What the client and the phone's SDK layer have agreed on.

namespace Zentho::SDK {

inline constexpr const char* kApiClass = "com.zentho.sdk.ZenthoSDKApi";
inline constexpr const char* kChannelClass = "com.zentho.sdk.channel.ChannelSDK";

/// Members of the channel configuration.
inline constexpr const char* kTrackingKeyParam = "ReYunAppKey";
inline constexpr const char* kVoiceIdParam = "VoiceAppID";
inline constexpr const char* kVoiceKeyParam = "VoiceAppKey";

/// What the log shows of a secret: only whether there is one.
inline std::string_view Masked(std::string_view secret) {
    return secret.empty() ? "" : "****";
}

/// A document as it was written, but for the values of the services' keys. It need not be well-formed.
std::string WithKeysMasked(std::string_view json);

/// Throws "parse err:" and the masked text.
Engine::Json ParseSdkJson(std::string_view text);

}  // namespace Zentho::SDK
