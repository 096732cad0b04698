/*
 * Holds one constant route for each account request: a query template, a label and the
 * `SDKCallback` member for the answer. The public request methods only list their arguments in
 * placeholder order and send the route against `baseUrl`, with `postStr` handed on beside them.
 * `baseUrl` starts out empty, so it has to be set, as `Init` does, before the first request.
 * `Describe` offers the same methods to the scripts.
 */
#include "platform/zentho_sdk.h"

#include "platform/device_info.h"
#include "platform/route.h"
#include "platform/sdk_callback.h"

namespace Zentho::SDK {
namespace {

using Request = Route<SDKCallback>;

// The placeholders count the parameters of the function of the same name.
// clang-format off
constexpr Request kPhoneLogin{
    "login_via_code?mobile={0}&code={1}", "[PhoneLogin]url : ", &SDKCallback::phoneLoginCallback};
constexpr Request kLoginSendcode{
    "login_sendcode?mobile={0}", "[LoginSendcode]url : ", &SDKCallback::phoneLoginSendcodeCallback};
// {2} is no parameter of `Login` but the device id, which the method adds itself.
constexpr Request kLogin{
    "login?account_name={0}&password={1}&device={2}", "[Login]url : ", &SDKCallback::loginCallback};
// The account type is fixed at 1, so `Register` offers no choice of it.
constexpr Request kRegister{
    "register?account_key={0}&password={1}&account_type=1&verifycode={2}",
    "[Register]url : ", &SDKCallback::registerCallback};
// The same "login" request as `kLogin`, with account and password left blank, so the device id
// alone tells one guest from another. The answer has a callback of its own.
constexpr Request kGuestLogin{
    "login?account_name=&password=&device={0}", "[GuestLogin]url : ", &SDKCallback::guestLoginCallback};
constexpr Request kVerifyCode{
    "sendcode?account={0}", "[VerifyCode]url : ", &SDKCallback::verifyCodeCallback};
// The placeholders are out of order on purpose of the query: `BindAccount("a", "p", "b", "7")`
// gives "bind?account=b&baccount=a&pass=p&verifycode=7".
constexpr Request kBindAccount{
    "bind?account={2}&baccount={0}&pass={1}&verifycode={3}", "url : ", &SDKCallback::bindAccountCallback};
constexpr Request kBindRealId{
    "bind_real_id?account={0}&pwd={1}&name={2}&id={3}", "[Register]url : ", &SDKCallback::bindRealIdCallback};
constexpr Request kPhoneModifyPwdSendcode{
    "chpass_sendcode?mobile={0}", "[ModifyPwd]url : ", &SDKCallback::phoneModifyPwdSendcodeCallBack};
// `ModifyPwd("a", "o", "n", 2)` gives "password?account=a&pass=o&newpass=n&pwdtype=2".
constexpr Request kModifyPwd{
    "password?account={0}&pass={1}&newpass={2}&pwdtype={3}", "[ModifyPwd]url : ", &SDKCallback::modifyPwdCallBack};
// Shares the "password" request with `kModifyPwd`, but the verification code travels where the old
// password would, and `pwdtype` is fixed at 1. `FindPwd("a", "n", "7")` gives
// "password?account=a&pass=7&newpass=n&pwdtype=1".
constexpr Request kFindPwd{
    "password?account={0}&pass={2}&newpass={1}&pwdtype=1", "[FindPwd]url : ", &SDKCallback::findPwdCallback};
constexpr Request kRequestUnbindSigncode{
    "unbind_sendcode?account={0}", "[RequestUnbindSigncode]url : ", &SDKCallback::bindPhoneSigncodeCallback};
constexpr Request kVerifyBindPhone{
    "check_unbind_code?account={0}&code={1}", "[VerifyBindPhone]url : ", &SDKCallback::veifyBindPhoneCallback};
constexpr Request kBindNewPhone{
    "bind_new_mobile?old_mobile={0}&new_mobile={1}&old_code={2}&new_code={3}",
    "[bind_new_mobile]url : ", &SDKCallback::bindNewPhoneCallback};
// clang-format on

std::string DeviceId() {
    // Without an identifier the request still goes out, with an empty device.
    return DeviceInfo::GetIdfa().value_or("");
}

}  // namespace

void ZenthoSDK::Describe(Engine::TypeBuilder<ZenthoSDK>& type) {
    // A function pointer carries no default arguments, so the empty `postStr` has to be stated
    // again for the scripts.
    const auto noTail = Defaults("");
    type.StaticField("baseUrl", &baseUrl)
        .StaticField("http_service_url", &http_service_url)
        .Static("Init", Init)
        .Static("PhoneLogin", PhoneLogin, noTail)
        .Static("LoginSendcode", LoginSendcode, noTail)
        .Static("Login", Login, noTail)
        .Static("Register", Register, noTail)
        .Static("GuestLogin", GuestLogin, noTail)
        .Static("VerifyCode", VerifyCode, noTail)
        .Static("BindAccount", BindAccount, noTail)
        .Static("BindRealId", BindRealId, noTail)
        .Static("PhoneModifyPwdSendcode", PhoneModifyPwdSendcode, noTail)
        .Static("ModifyPwd", ModifyPwd, noTail)
        .Static("FindPwd", FindPwd, noTail)
        .Static("RequestUnbindSigncode", RequestUnbindSigncode, noTail)
        .Static("VerifyBindPhone", VerifyBindPhone, noTail)
        .Static("BindNewPhone", BindNewPhone, noTail);
}

// Both are copied, as a `Text` is only a view. `bu` needs its closing separator: "base/" leads to
// "base/login_via_code?...", while "base" would lead to "baselogin_via_code?...". No request here
// reads `http_service_url`.
void ZenthoSDK::Init(Text bu, Text httpServiceUrl) {
    baseUrl = bu;
    http_service_url = httpServiceUrl;
}

void ZenthoSDK::PhoneLogin(Text phone, Text code, Text postStr) {
    kPhoneLogin.Send(baseUrl, {phone, code}, postStr);
}

void ZenthoSDK::LoginSendcode(Text phone, Text postStr) {
    kLoginSendcode.Send(baseUrl, {phone}, postStr);
}

void ZenthoSDK::Login(Text account, Text pwd, Text postStr) {
    // The id is read anew for each login, and the temporary string lives only until `Send`
    // returns.
    kLogin.Send(baseUrl, {account, pwd, DeviceId()}, postStr);
}

void ZenthoSDK::Register(Text account, Text pwd, Text verifycode, Text postStr) {
    kRegister.Send(baseUrl, {account, pwd, verifycode}, postStr);
}

void ZenthoSDK::GuestLogin(Text postStr) {
    kGuestLogin.Send(baseUrl, {DeviceId()}, postStr);
}

void ZenthoSDK::VerifyCode(Text account, Text postStr) {
    kVerifyCode.Send(baseUrl, {account}, postStr);
}

void ZenthoSDK::BindAccount(Text account, Text pwd, Text newAccount, Text verifycode, Text postStr) {
    // The list follows the placeholders, not the query: `newAccount` is third and so fills {2}.
    // Swapping two entries would still compile, as they are all of one type.
    kBindAccount.Send(baseUrl, {account, pwd, newAccount, verifycode}, postStr);
}

void ZenthoSDK::BindRealId(Text account, Text pwd, Text realName, Text idNum, Text postStr) {
    kBindRealId.Send(baseUrl, {account, pwd, realName, idNum}, postStr);
}

void ZenthoSDK::PhoneModifyPwdSendcode(Text account, Text postStr) {
    kPhoneModifyPwdSendcode.Send(baseUrl, {account}, postStr);
}

void ZenthoSDK::ModifyPwd(Text account, Text oldPwd, Text newPwd, int pwdtype, Text postStr) {
    kModifyPwd.Send(baseUrl, {account, oldPwd, newPwd, pwdtype}, postStr);
}

void ZenthoSDK::FindPwd(Text account, Text newPwd, Text verifycode, Text postStr) {
    kFindPwd.Send(baseUrl, {account, newPwd, verifycode}, postStr);
}

void ZenthoSDK::RequestUnbindSigncode(Text account, Text postStr) {
    kRequestUnbindSigncode.Send(baseUrl, {account}, postStr);
}

void ZenthoSDK::VerifyBindPhone(Text account, Text signcode, Text postStr) {
    kVerifyBindPhone.Send(baseUrl, {account, signcode}, postStr);
}

void ZenthoSDK::BindNewPhone(Text oldAcc, Text account, Text oldSigncode, Text signcode, Text postStr) {
    // `account` is the new number here and `signcode` the code sent to it; both old and new are
    // needed in one request.
    kBindNewPhone.Send(baseUrl, {oldAcc, account, oldSigncode, signcode}, postStr);
}

}  // namespace Zentho::SDK
