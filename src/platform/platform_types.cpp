/*
 * Makes this folder's described types known to the engine in one call, with the foundation's
 * registered first.
 */
#include "platform/platform_types.h"

#include "foundation/foundation_types.h"
#include "platform/crash_report_agent.h"
#include "platform/device_info.h"
#include "platform/g_voice.h"
#include "platform/login_system.h"
#include "platform/ocean_engine.h"
#include "platform/reyun_tracking.h"
#include "platform/sdk_system.h"
#include "platform/zentho_sdk.h"

namespace Zentho {

void RegisterPlatformTypes() {
    using namespace SDK;
    RegisterFoundationTypes();
    // A type listed here provides a static `Describe` that takes its builder. Nested types such as
    // `SDKConfig::ConfigInfo` are listed beside the class that holds them.
    Engine::RegisterTypes<CrashReportAgent, DeviceInfo, GVoice, Login::LoginSystem, Login::LoginSystemCallBack,
                          OceanEngine, ReyunTracking, SDKCallback, SDKConfig, SDKConfig::ConfigInfo, SDKSystem,
                          SDKSystem::LoginResult, SDKSystem::SubChannelInfo, SystemInfo, ZenthoSDK>();
}

}  // namespace Zentho
