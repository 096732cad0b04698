#pragma once

#include "engine/java/java_class.h"
#include "foundation/singleton.h"
#include "platform/sdk_callback.h"
#include "platform/sdk_config.h"

namespace Zentho::SDK {

/// The one gateway to the phone's SDK layer. Texts pass through unread, both ways; the layer answers with messages to
/// this component's object, which reach the listeners of `callback()`. A call throws before `InitSDK`, and when Java
/// does.
class SDKSystem final : public Utilities::SingletonBehaviour<SDKSystem> {
public:
    static void Describe(Engine::TypeBuilder<SDKSystem>& type);

    using Text = Engine::JavaText;

    /// For scripts to fill in. `account_ex` goes into the game login.
    struct LoginResult {
        static void Describe(Engine::TypeBuilder<LoginResult>& type);

        bool isSuccess = false;
        std::string guid;
        std::string zoneId;
        std::string account;
        std::string account_ex;
        std::string user_pwd;
        std::string pf;
        std::string pf_key;
        std::string pay_token;
        std::string open_id;
        std::string sign;
        int orderId = -1;
        int orderCnt = 0;
        std::string orderProductId;
        std::string orderCpid = "-1";
    };

    /// For scripts to fill in and read.
    struct SubChannelInfo {
        static void Describe(Engine::TypeBuilder<SubChannelInfo>& type);

        std::string sub_pkg;
        int channel_no = 0;
        std::string sdk_name;
        std::string game_name;
        std::string bundle_name;
        std::string uaid;
        std::string uwid;
    };

    /// Scripts may replace these three at any time.
    static std::shared_ptr<SDKCallback> callback() { return Replaceable<SDKCallback>::Get(); }
    static std::shared_ptr<LoginResult> loginRes() { return Replaceable<LoginResult>::Get(); }
    static std::shared_ptr<SubChannelInfo> channel_info() { return Replaceable<SubChannelInfo>::Get(); }

    /// Makes the singletons of the game module that do not exist yet. This class is one of them.
    static void Initialize();
    /// Only the first call of each counts. The configuration has been read when `InitSDK` returns.
    void InitSDK();
    void StartSDK();
    /// True from the first start answer on, and before its listeners run. Later ones are ignored.
    static bool HasSdkStarted() { return sHasStarted; }
    static int GetChannelNum() { return SDKConfig::GetChannelNo(); }

    /// Any static method from text to text; of the API class when `className` is empty.
    static Text CallStatic(const std::string& className, const std::string& methodName, const Text& jsonData);
    static Text CallStatic(const std::string& methodName, const Text& jsonData);
    static Text CallChannelStatic(const std::string& methodName, const Text& jsonData);

    /// These five are answered in a later frame.
    static void Login(const Text& jsonData) { Api().CallStatic("login", jsonData); }
    static void Pay(const Text& jsonData) { Api().CallStatic("pay", jsonData); }
    static void Logout() { Api().CallStatic("logout"); }
    static void SwitchUser(const Text& jsonData) { Api().CallStatic("switchUser", jsonData); }
    static void UpdatePackage(const Text& jsonData) { Api().CallStatic("updatePackage", jsonData); }

    static void Online(const Text& jsonData) { Api().CallStatic("online", jsonData); }
    static void Offline(const Text& jsonData) { Api().CallStatic("offline", jsonData); }
    static void ReportRoleInfo(const Text& jsonData) { Api().CallStatic("reportRoleInfo", jsonData); }
    static void ReportPay(const Text& jsonData) { Api().CallStatic("reportPay", jsonData); }
    static void CopyTextToClipboard(const Text& copyText) { Api().CallStatic("copyToClipboard", copyText); }
    static void OpenPayNow(const Text& url) { Api().CallStatic("openPayNow", url); }
    static void ClosePayNow() { Api().CallStatic("closePayNow"); }
    static void ExitApp() { Api().CallStatic("exitApp"); }
    static void RestartApp() { Api().CallStatic("restartApp"); }

private:
    static Engine::JavaClass& Api();

    void OnDestroy() override;

    void OnInitCallback(const std::string& json);
    void OnStartCallback(const std::string& json);
    void OnCustomCallback(const std::string& json);
    template <auto Listeners>
    void Forward(const std::string& json) {
        std::invoke(Listeners, callback())(json);
    }

    static inline bool sHasStarted = false;

    bool mHasCalledInit = false;
    bool mHasCalledStart = false;
};

}  // namespace Zentho::SDK
