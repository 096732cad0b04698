/*
 * Connects the game with the phone's Java SDK layer. Calls go out through two bound Java classes;
 * answers come back as messages to named handlers, which pass the JSON on to the listeners of the
 * current `SDKCallback`. `InitSDK` binds the classes and reads the configuration, the init answer
 * has it read again, and the first start answer sets up crash reporting and tracking from it. The
 * bindings and the configuration lie in process-wide storage outside the component, where the
 * static methods can reach them.
 */
#include "platform/sdk_system.h"

#include <nlohmann/json.hpp>

#include "engine/core/immortal.h"
#include "foundation/singleton_initializer.h"
#include "platform/crash_report_agent.h"
#include "platform/device_info.h"
#include "platform/ocean_engine.h"
#include "platform/reyun_tracking.h"
#include "platform/sdk_layer.h"

using namespace Engine;

namespace Zentho::SDK {
namespace {

// Unbound until `InitSDK` assigns them, and again once the component that did so is destroyed.
struct Bindings {
    JavaClass api;
    JavaClass channel;
};

void ReadConfiguration() {
    // The answer may hold no text, in which case `SDKConfig::Init` keeps what was read earlier.
    SDKConfig::Init(Immortal<Bindings>().api.CallStatic<JavaText>("getConfigData"));
}

}  // namespace

void SDKSystem::LoginResult::Describe(TypeBuilder<LoginResult>& type) {
    // The constructor lets scripts build a fresh result and assign it to `loginRes` as a whole.
    type.Constructor<>()
        .Field("isSuccess", &LoginResult::isSuccess)
        .Field("guid", &LoginResult::guid)
        .Field("zoneId", &LoginResult::zoneId)
        .Field("account", &LoginResult::account)
        .Field("account_ex", &LoginResult::account_ex)
        .Field("user_pwd", &LoginResult::user_pwd)
        .Field("pf", &LoginResult::pf)
        .Field("pf_key", &LoginResult::pf_key)
        .Field("pay_token", &LoginResult::pay_token)
        .Field("open_id", &LoginResult::open_id)
        .Field("sign", &LoginResult::sign)
        .Field("orderId", &LoginResult::orderId)
        .Field("orderCnt", &LoginResult::orderCnt)
        .Field("orderProductId", &LoginResult::orderProductId)
        .Field("orderCpid", &LoginResult::orderCpid);
}

void SDKSystem::SubChannelInfo::Describe(TypeBuilder<SubChannelInfo>& type) {
    type.Constructor<>()
        .Field("sub_pkg", &SubChannelInfo::sub_pkg)
        .Field("channel_no", &SubChannelInfo::channel_no)
        .Field("sdk_name", &SubChannelInfo::sdk_name)
        .Field("game_name", &SubChannelInfo::game_name)
        .Field("bundle_name", &SubChannelInfo::bundle_name)
        .Field("uaid", &SubChannelInfo::uaid)
        .Field("uwid", &SubChannelInfo::uwid);
}

void SDKSystem::Describe(TypeBuilder<SDKSystem>& type) {
    // The first three come with a setter, so scripts can swap the records; `HasSdkStarted` has
    // none and can only be read.
    type.StaticProperty("callback", callback, Replaceable<SDKCallback>::Set)
        .StaticProperty("loginRes", loginRes, Replaceable<LoginResult>::Set)
        .StaticProperty("channel_info", channel_info, Replaceable<SubChannelInfo>::Set)
        .StaticProperty("HasSdkStarted", HasSdkStarted)
        .Static("Initialize", Initialize)
        .Method("InitSDK", &SDKSystem::InitSDK)
        .Method("StartSDK", &SDKSystem::StartSDK)
        .Static("GetChannelNum", GetChannelNum)
        .Static("CallStatic", Overload<const std::string&, const std::string&, const Text&>(CallStatic))
        .Static("CallStatic", Overload<const std::string&, const Text&>(CallStatic))
        .Static("CallChannelStatic", CallChannelStatic)
        .Static("Login", Login)
        .Static("Pay", Pay)
        .Static("Logout", Logout)
        .Static("SwitchUser", SwitchUser)
        .Static("UpdatePackage", UpdatePackage)
        .Static("Online", Online)
        .Static("Offline", Offline)
        .Static("ReportRoleInfo", ReportRoleInfo)
        .Static("ReportPay", ReportPay)
        .Static("CopyTextToClipboard", CopyTextToClipboard)
        .Static("OpenPayNow", OpenPayNow)
        .Static("ClosePayNow", ClosePayNow)
        .Static("ExitApp", ExitApp)
        .Static("RestartApp", RestartApp);

    // The layer addresses its messages by these names, so they must stay as they are even if a C++
    // method is renamed. Answers that need no work of their own share `Forward`, instantiated once
    // for each listener field.
    constexpr std::pair<std::string_view, void (SDKSystem::*)(const std::string&)> kHandlers[] = {
        {"OnInitCallback", &SDKSystem::OnInitCallback},
        {"OnStartCallback", &SDKSystem::OnStartCallback},
        {"OnCustomCallback", &SDKSystem::OnCustomCallback},
        {"OnLoginCallback", &SDKSystem::Forward<&SDKCallback::loginCallback>},
        {"OnLogoutCallback", &SDKSystem::Forward<&SDKCallback::logoutCallback>},
        {"OnSwitchUserCallback", &SDKSystem::Forward<&SDKCallback::switchUserCallback>},
        {"OnPayCallback", &SDKSystem::Forward<&SDKCallback::payCallback>},
        {"OnUpdateCallback", &SDKSystem::Forward<&SDKCallback::updatePackageCallback>},
    };
    for (const auto& [name, handler] : kHandlers) type.Method(name, handler, {}, Hidden);
}

JavaClass& SDKSystem::Api() {
    return Immortal<Bindings>().api;
}

void SDKSystem::Initialize() {
    Utilities::SingletonInitializer::Initialize(Utilities::Module::Game);
}

void SDKSystem::InitSDK() {
    // `std::exchange` sets the flag and returns its former value, so only the first call goes on.
    // The flag is set before Java is involved, so a first call that throws still counts.
    if (std::exchange(mHasCalledInit, true)) return;
    // Each class is bound on its own, so that a missing channel class leaves the API class usable.
    Bindings& bindings = Immortal<Bindings>();
    bindings.api = JavaClass(kApiClass);
    bindings.channel = JavaClass(kChannelClass);
    Api().CallStatic("initSDK");
    // Read without waiting for the init answer, so that `GetChannelNum` and the other getters have
    // their values at once.
    ReadConfiguration();
}

void SDKSystem::StartSDK() {
    if (!std::exchange(mHasCalledStart, true)) Api().CallStatic("startSDK");
}

void SDKSystem::OnDestroy() {
    // The flag belongs to the instance but the bindings are shared: a component that never ran
    // `InitSDK` must not clear those another one made.
    if (mHasCalledInit) Immortal<Bindings>() = {};
}

SDKSystem::Text SDKSystem::CallStatic(const std::string& className, const std::string& methodName,
                                      const Text& jsonData) {
    // The two known names use the classes that are already bound; any other name gets a
    // `JavaClass` made for this one call.
    if (className.empty() || className == kApiClass) return CallStatic(methodName, jsonData);
    if (className == kChannelClass) return CallChannelStatic(methodName, jsonData);
    return JavaClass(className).CallStatic<Text>(methodName, jsonData);
}

SDKSystem::Text SDKSystem::CallStatic(const std::string& methodName, const Text& jsonData) {
    return Api().CallStatic<Text>(methodName, jsonData);
}

SDKSystem::Text SDKSystem::CallChannelStatic(const std::string& methodName, const Text& jsonData) {
    return Immortal<Bindings>().channel.CallStatic<Text>(methodName, jsonData);
}

void SDKSystem::OnInitCallback(const std::string& json) {
    // Read ahead of the listeners, so that they see the configuration as it is after
    // initialization.
    ReadConfiguration();
    // The shared pointer lives until the statement ends, so a listener may replace the record
    // without destroying the one being raised.
    callback()->initCallBack(json);
}

void SDKSystem::OnStartCallback(const std::string& json) {
    // This flag is static, unlike `mHasCalledStart`, and so outlives the component.
    if (std::exchange(sHasStarted, true)) return;
    if (!SDKConfig::GetBuglyAppID().empty()) CrashReportAgent::EnableExceptionHandler();
    ReyunTracking::Init(std::to_string(GetChannelNum()), DeviceInfo::GetIdfa().value_or(""));
    OceanEngine::Init();
    // Comes last, so that listeners can send tracking events right away.
    callback()->startCallBack(json);
}

void SDKSystem::OnCustomCallback(const std::string& json) {
    const Json answer = ParseSdkJson(json);
    const auto dispatch = answer.find("dispatch");
    // `find` returns `end()` for JSON that is no object, so this check covers an array, a missing
    // member and a member of another type.
    if (dispatch == answer.end() || !dispatch->is_string()) {
        throw Exception("A custom answer must be an object whose member \"dispatch\" is a text");
    }
    // For {"dispatch":"share","code":1} the listeners get "share" and then the whole text as it
    // arrived, "dispatch" included.
    callback()->customCallback(dispatch->get<std::string>(), json);
}

}  // namespace Zentho::SDK
