/*
 * Sends the login server's requests and routes each answer to a listener field. A request is a
 * constant that joins a URL template, a log prefix and the LoginSystemCallBack member that hears
 * the answer. The public methods only supply the values and hand them to Send with the current
 * loginUrl, so Init has to run before the first request. Describe makes the methods, the URLs and
 * the callback record available to scripts.
 */
#include "platform/login_system.h"

#include "platform/device_info.h"
#include "platform/route.h"
#include "platform/sdk_system.h"

using namespace Zentho::SDK;

namespace Zentho::Login {
namespace {

using Request = Route<LoginSystemCallBack>;

// clang-format off
constexpr Request kGameLogin{
    "cslogin?account={0}&sign={1}&account_type={2}&pay_type={3}&os_type={4}&account_ex={5}&channel_no={6}"
    "&uaid={7}&uwid={8}&app_name=wm8r&device={9}&mac={10}",
    "[GameLogin]url : ", &LoginSystemCallBack::gameLoginCallback};
// Placeholders count positions in the list given to Send, so a value added or moved in PublicY has
// to be matched here: public_y is fifth in that list and fills {4}.
constexpr Request kPublicY{
    "cspublicy?account={0}&sign={1}&account_type={2}&pay_type={3}&public_y={4}&channel_no={5}&sid={6}",
    "url : ", &LoginSystemCallBack::publicYCallback};
// This template and the three after it take the same six values in the same order, because
// SendForRole fills them all. Renumbering just one of them would put values under the wrong names.
constexpr Request kDispatch{
    "csdispatch?account={0}&account_type={1}&pay_type={2}&part_id={3}&role_index={4}&sid={5}",
    "", &LoginSystemCallBack::dispatchCallback};
constexpr Request kDeleteRole{
    "csdelrole?account={0}&account_type={1}&pay_type={2}&part_id={3}&role_index={4}&sid={5}",
    "url : ", &LoginSystemCallBack::delRoleCallback};
constexpr Request kCancelDeleteRole{
    "cscanceldelrole?account={0}&account_type={1}&pay_type={2}&part_id={3}&role_index={4}&sid={5}",
    "url : ", &LoginSystemCallBack::cancelDelCallback};
constexpr Request kDeleteRoleConfirm{
    "csdelconfirm?account={0}&account_type={1}&pay_type={2}&part_id={3}&role_index={4}&sid={5}",
    "url : ", &LoginSystemCallBack::confirmCallBack};
// clang-format on

void SendForRole(const Request& request, unsigned partId, unsigned roleIndex, std::string_view account,
                 std::string_view sid) {
    // With partId 3 and roleIndex 1, the query contains part_id=3&role_index=1.
    request.Send(LoginSystem::loginUrl,
                 {account, SDKConfig::GetAccountType(), SDKConfig::GetPayType(), partId, roleIndex, sid});
}

}  // namespace

void LoginSystemCallBack::Describe(Engine::TypeBuilder<LoginSystemCallBack>& type) {
    type.Constructor<>()
        .Field("cancelDelCallback", &LoginSystemCallBack::cancelDelCallback)
        .Field("confirmCallBack", &LoginSystemCallBack::confirmCallBack)
        .Field("delRoleCallback", &LoginSystemCallBack::delRoleCallback)
        .Field("gameLoginCallback", &LoginSystemCallBack::gameLoginCallback)
        .Field("dispatchCallback", &LoginSystemCallBack::dispatchCallback)
        .Field("publicYCallback", &LoginSystemCallBack::publicYCallback);
}

void LoginSystem::Describe(Engine::TypeBuilder<LoginSystem>& type) {
    // Assigning callback goes through Replaceable::Set, so a script that assigns null gets an
    // exception and the old record stays.
    type.StaticField("baseUrl", &baseUrl)
        .StaticField("loginUrl", &loginUrl)
        .StaticProperty("callback", callback, Replaceable<LoginSystemCallBack>::Set)
        .Static("Init", Init)
        .Static("GameLogin", GameLogin)
        .Static("PublicY", PublicY)
        .Static("Dispatch", Dispatch)
        .Static("DeleteRole", DeleteRole)
        .Static("CancelDeleteRole", CancelDeleteRole)
        .Static("DeleteRoleConfirm", DeleteRoleConfirm);
}

void LoginSystem::Init(Text bu, Text lu) {
    // Nothing is sent here. Requests read loginUrl when they are made, so a later Init affects
    // only the requests after it.
    baseUrl = bu;
    loginUrl = lu;
}

void LoginSystem::GameLogin(Text account, Text pwd, int timeout) {
    // The values follow the order of {0} to {10}: pwd is second and goes out as sign, and the
    // result of GetIdfa is tenth and goes out as device. An absent identifier becomes an empty
    // value. If Java throws while one is being fetched, the exception leaves this method before a
    // request is sent.
    kGameLogin.Send(loginUrl,
                    {account, pwd, SDKConfig::GetAccountType(), SDKConfig::GetPayType(), SDKConfig::GetOSType(),
                     SDKSystem::loginRes()->account_ex, SDKSystem::GetChannelNum(), SDKConfig::GetUAID(),
                     SDKConfig::GetUWID(), DeviceInfo::GetIdfa().value_or(""), DeviceInfo::GetMac().value_or("")},
                    {}, timeout);
}

void LoginSystem::PublicY(Text public_y, Text account, Text pwd, Text sid) {
    kPublicY.Send(loginUrl, {account, pwd, SDKConfig::GetAccountType(), SDKConfig::GetPayType(), public_y,
                             SDKSystem::GetChannelNum(), sid});
}

void LoginSystem::Dispatch(unsigned partId, unsigned roleIndex, Text account, Text sid) {
    SendForRole(kDispatch, partId, roleIndex, account, sid);
}

void LoginSystem::DeleteRole(unsigned partId, unsigned roleIndex, Text uniAccount, Text sid) {
    SendForRole(kDeleteRole, partId, roleIndex, uniAccount, sid);
}

void LoginSystem::CancelDeleteRole(unsigned partId, unsigned roleIndex, Text uniAccount, Text sid) {
    SendForRole(kCancelDeleteRole, partId, roleIndex, uniAccount, sid);
}

void LoginSystem::DeleteRoleConfirm(unsigned partId, unsigned roleIndex, Text uniAccount, Text sid) {
    SendForRole(kDeleteRoleConfirm, partId, roleIndex, uniAccount, sid);
}

}  // namespace Zentho::Login
