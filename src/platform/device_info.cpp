/*
 * Offers the device queries and screen areas to scripts, and holds the one Java class binding that
 * the device queries share.
 */
#include "platform/device_info.h"

#include "engine/core/immortal.h"
#include "engine/reflect/type_builder.h"
#include "platform/sdk_layer.h"

using namespace Engine;

namespace Zentho::SDK {

void DeviceInfo::Describe(TypeBuilder<DeviceInfo>& type) {
    type.Static("GetIdfa", GetIdfa)
        .Static("GetOaid", GetOaid)
        .Static("GetIMEI", GetIMEI)
        .Static("GetAndroidId", GetAndroidId)
        .Static("GetUUID", GetUUID)
        .Static("GetMac", GetMac)
        .Static("GetABI", GetABI)
        .Static("GetUsedMem", GetUsedMem);
}

const JavaClass& DeviceInfo::Api() {
    // JavaClass is built from a class name, so this wraps it in a type that can be constructed
    // without arguments.
    struct Bound {
        JavaClass api{kApiClass};
    };
    return Immortal<Bound>().api;
}

void SystemInfo::Describe(TypeBuilder<SystemInfo>& type) {
    type.Static("GetSafeArea", GetSafeArea).Static("GetMenuButtonRect", GetMenuButtonRect);
}

}  // namespace Zentho::SDK
