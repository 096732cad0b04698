#pragma once

#include <string>
#include <string_view>

#include "engine/core/described.h"

namespace Zentho::SDK {

/// The client of the account service. Each request is one GET, whose answer goes unread to a field of
/// `SDKSystem::callback()`, or none after a failure. `postStr` is added to the query as it is, so it begins with "&".
class ZenthoSDK {
public:
    static void Describe(Engine::TypeBuilder<ZenthoSDK>& type);

    using Text = std::string_view;

    /// The name of a request follows it directly.
    static inline std::string baseUrl;
    /// Kept for scripts.
    static inline std::string http_service_url;

    static void Init(Text bu, Text httpServiceUrl);

    static void PhoneLogin(Text phone, Text code, Text postStr = {});
    static void LoginSendcode(Text phone, Text postStr = {});
    static void Login(Text account, Text pwd, Text postStr = {});
    static void Register(Text account, Text pwd, Text verifycode, Text postStr = {});
    static void GuestLogin(Text postStr = {});
    static void VerifyCode(Text account, Text postStr = {});
    static void BindAccount(Text account, Text pwd, Text newAccount, Text verifycode, Text postStr = {});
    static void BindRealId(Text account, Text pwd, Text realName, Text idNum, Text postStr = {});
    static void PhoneModifyPwdSendcode(Text account, Text postStr = {});
    static void ModifyPwd(Text account, Text oldPwd, Text newPwd, int pwdtype, Text postStr = {});
    static void FindPwd(Text account, Text newPwd, Text verifycode, Text postStr = {});
    static void RequestUnbindSigncode(Text account, Text postStr = {});
    static void VerifyBindPhone(Text account, Text signcode, Text postStr = {});
    static void BindNewPhone(Text oldAcc, Text account, Text oldSigncode, Text signcode, Text postStr = {});
};

}  // namespace Zentho::SDK
