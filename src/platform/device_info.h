#pragma once

#include "engine/core/described.h"
#include "engine/core/geometry.h"
#include "engine/java/java_class.h"

namespace Zentho::SDK {

/// What the phone's SDK layer knows of the device. Every call asks anew, and throws when Java does.
class DeviceInfo {
public:
    static void Describe(Engine::TypeBuilder<DeviceInfo>& type);

    /// The first is the one that logins and connections go by, on every platform.
    static Engine::JavaText GetIdfa() { return Api().CallStatic<Engine::JavaText>("getIDFA"); }
    static Engine::JavaText GetOaid() { return Api().CallStatic<Engine::JavaText>("getOAID"); }
    static Engine::JavaText GetIMEI() { return Api().CallStatic<Engine::JavaText>("getIMEI"); }
    static Engine::JavaText GetAndroidId() { return Api().CallStatic<Engine::JavaText>("getAndroidID"); }
    static Engine::JavaText GetUUID() { return Api().CallStatic<Engine::JavaText>("getUUID"); }
    static Engine::JavaText GetMac() { return Api().CallStatic<Engine::JavaText>("getMac"); }
    static Engine::JavaText GetABI() { return Api().CallStatic<Engine::JavaText>("getABI"); }
    static double GetUsedMem() { return Api().CallStatic<double>("getUsedMem"); }

private:
    /// A binding of its own, so that it works before the SDK is initialised.
    static const Engine::JavaClass& Api();
};

/// Areas of the screen that only other platforms have.
class SystemInfo {
public:
    static void Describe(Engine::TypeBuilder<SystemInfo>& type);

    static Engine::Rect GetSafeArea() { return {}; }
    static Engine::Rect GetMenuButtonRect() { return {}; }
};

}  // namespace Zentho::SDK
