#include "app/stand_ins/test_channel.h"

#include <fstream>

#include <nlohmann/json.hpp>
#include <sys/utsname.h>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/core/text.h"
#include "engine/scene/frame_loop.h"
#include "foundation/file_system.h"
#include "foundation/md5.h"
#include "platform/sdk_layer.h"

using namespace Engine;
using Zentho::IO::FileSystem;

namespace Zentho::StandIns {
namespace {

constexpr const char* kDefaultConfiguration =
    R"({"Param": {"game": "zentho", "channel": "test", "channel_no": "1", "sub_pkg": "", "account_type": "3", )"
    R"("pay_type": "2", "uaid": "0", "uwid": "0", "BuglyAppID": "local", "OceanEngineAppID": "local", )"
    R"("ReYunAppKey": "unchecked"}})";

struct Operation {
    const char* method;
    const char* handler;
    int code = 0;
};

constexpr Operation kWithoutArgument[] = {
    {"initSDK", "OnInitCallback"},
    {"startSDK", "OnStartCallback"},
    {"logout", "OnLogoutCallback"},
};
constexpr Operation kWithArgument[] = {
    {"login", "OnLoginCallback"},
    {"pay", "OnPayCallback"},
    {"switchUser", "OnSwitchUserCallback"},
    {"updatePackage", "OnUpdateCallback", 1},
};
constexpr const char* kReports[] = {"online", "offline", "reportRoleInfo", "reportPay"};

struct Identifier {
    const char* method;
    /// "x" is a hexadecimal digit and "9" a decimal one.
    std::string_view shape;
};

constexpr Identifier kIdentifiers[] = {
    {"getIDFA", "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"},
    {"getOAID", "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"},
    {"getUUID", "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"},
    {"getAndroidID", "xxxxxxxxxxxxxxxx"},
    {"getIMEI", "999999999999999"},
    {"getMac", "02:xx:xx:xx:xx:xx"},
};

void Send(const char* handler, std::string answer) {
    FrameLoop::PostMessage("SDKSystem", handler, std::move(answer));
}

void Answer(const Operation& operation, const JavaText& request) {
    Send(operation.handler, WriteJson({{"code", operation.code}, {"request", request.value_or("")}}));
}

JavaText ValueOf(const Identifier& identifier) {
    const std::string install = std::filesystem::weakly_canonical(Application::persistentDataPath);
    const std::string digits = ToLower(Md5(AsBytes(install)).Add(AsBytes(identifier.method)).Hex());
    std::string value(identifier.shape);
    for (auto digit = digits.begin(); char& letter : value) {
        if (letter == '9') letter = static_cast<char>('0' + *digit++ % 10);
        if (letter == 'x') letter = *digit++;
    }
    return value;
}

JavaText Configuration() {
    const std::string file = Application::streamingAssetsPath + "/channel.json";
    return FileSystem::Exists(file) ? FileSystem::ReadFileString(file).value_or(kDefaultConfiguration)
                                    : kDefaultConfiguration;
}

JavaText Abi() {
    utsname system{};
    uname(&system);
    return std::string_view(system.machine) == "aarch64" ? "arm64-v8a" : system.machine;
}

double UsedMegabytes() {
    double allPages = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * getpagesize() / (1 << 20);
}

void Restart() {
    Log::Info("The game has asked to be restarted. Start it again.");
    Application::Quit();
}

}  // namespace

void DefineTestChannel(InProcessJava& java) {
    InProcessJava::Class& api = java.Define(SDK::kApiClass);
    for (const Operation& each : kWithoutArgument) api.Define(each.method, [&each] { Answer(each, {}); });
    for (const Operation& each : kWithArgument) {
        api.Define(each.method, [&each](const JavaText& request) { Answer(each, request); });
    }
    for (const char* method : kReports) api.Define(method, [](const JavaText&) {});
    for (const Identifier& each : kIdentifiers) api.Define(each.method, [&each] { return ValueOf(each); });

    api.Define("getConfigData", Configuration)
        .Define("getABI", Abi)
        .Define("getUsedMem", UsedMegabytes)
        .Define("copyToClipboard", [](const JavaText& text) { Application::system->SetClipboard(text.value_or("")); })
        .Define("openPayNow", [](const JavaText& url) { Application::system->OpenURL(url.value_or("")); })
        // The page is in the user's browser, which is not ours to close.
        .Define("closePayNow", [] {})
        .Define("exitApp", [] { Application::Quit(); })
        .Define("restartApp", Restart);

    java.Define(SDK::kChannelClass).Define("dispatch", [](const JavaText& answer) {
        Send("OnCustomCallback", answer.value_or(""));
        return JavaText();
    });
}

}  // namespace Zentho::StandIns
