#include <regex>

#include "engine/web/server/loopback_server.h"
#include "foundation/localization.h"
#include "platform/login_system.h"
#include "platform/phone.h"
#include "platform/zentho_sdk.h"

using namespace Zentho::Login;
using namespace Zentho::SDK;
using namespace testing;

namespace {

struct Case {
    std::function<void()> send;
    Zentho::ResponseListeners& listeners;
    std::string target;
    std::string logTag;
};

// Whatever must stay out of the log begins with "secret".
std::vector<Case> Cases() {
    SDKCallback& account = *SDKSystem::callback();
    LoginSystemCallBack& login = *LoginSystem::callback();
    using Z = ZenthoSDK;
    using L = LoginSystem;
    static constexpr auto a = "secretA", b = "secretB", c = "secretC", d = "secretD";
    const std::string role = "?account=secretA&account_type=37&pay_type=36&part_id=4294967295&role_index=2&sid=secretB";
    // clang-format off
    return {
        {[] { Z::PhoneLogin(a, b, "&x=secret"); }, account.phoneLoginCallback,
         "login_via_code?mobile=secretA&code=secretB&x=secret", "[PhoneLogin]url : "},
        {[] { Z::LoginSendcode(a); }, account.phoneLoginSendcodeCallback,
         "login_sendcode?mobile=secretA", "[LoginSendcode]url : "},
        {[] { Z::Login(a, b); }, account.loginCallback,
         "login?account_name=secretA&password=secretB&device=secret-getIDFA", "[Login]url : "},
        {[] { Z::Register(a, b, c); }, account.registerCallback,
         "register?account_key=secretA&password=secretB&account_type=1&verifycode=secretC", "[Register]url : "},
        {[] { Z::GuestLogin(); }, account.guestLoginCallback,
         "login?account_name=&password=&device=secret-getIDFA", "[GuestLogin]url : "},
        {[] { Z::VerifyCode(a); }, account.verifyCodeCallback, "sendcode?account=secretA", "[VerifyCode]url : "},
        {[] { Z::BindAccount(a, b, c, d); }, account.bindAccountCallback,
         "bind?account=secretC&baccount=secretA&pass=secretB&verifycode=secretD", "url : "},
        {[] { Z::BindRealId(a, b, c, d); }, account.bindRealIdCallback,
         "bind_real_id?account=secretA&pwd=secretB&name=secretC&id=secretD", "[Register]url : "},
        {[] { Z::PhoneModifyPwdSendcode(a); }, account.phoneModifyPwdSendcodeCallBack,
         "chpass_sendcode?mobile=secretA", "[ModifyPwd]url : "},
        {[] { Z::ModifyPwd(a, b, c, 0); }, account.modifyPwdCallBack,
         "password?account=secretA&pass=secretB&newpass=secretC&pwdtype=0", "[ModifyPwd]url : "},
        {[] { Z::FindPwd(a, b, c); }, account.findPwdCallback,
         "password?account=secretA&pass=secretC&newpass=secretB&pwdtype=1", "[FindPwd]url : "},
        {[] { Z::RequestUnbindSigncode(a); }, account.bindPhoneSigncodeCallback,
         "unbind_sendcode?account=secretA", "[RequestUnbindSigncode]url : "},
        {[] { Z::VerifyBindPhone(a, b); }, account.veifyBindPhoneCallback,
         "check_unbind_code?account=secretA&code=secretB", "[VerifyBindPhone]url : "},
        {[] { Z::BindNewPhone(a, b, c, d); }, account.bindNewPhoneCallback,
         "bind_new_mobile?old_mobile=secretA&new_mobile=secretB&old_code=secretC&new_code=secretD",
         "[bind_new_mobile]url : "},

        {[] { L::GameLogin(a, b, 10'000); }, login.gameLoginCallback,
         "cslogin?account=secretA&sign=secretB&account_type=37&pay_type=36&os_type=1&account_ex=secretX&channel_no=12"
         "&uaid=5&uwid=-6&app_name=wm8r&device=secret-getIDFA&mac=secret-getMac", "[GameLogin]url : "},
        {[] { L::PublicY(a, b, c, d); }, login.publicYCallback,
         "cspublicy?account=secretB&sign=secretC&account_type=37&pay_type=36&public_y=secretA&channel_no=12&sid=secretD",
         "url : "},
        {[] { L::Dispatch(UINT_MAX, 2, a, b); }, login.dispatchCallback, "csdispatch" + role, ""},
        {[] { L::DeleteRole(UINT_MAX, 2, a, b); }, login.delRoleCallback, "csdelrole" + role, "url : "},
        {[] { L::CancelDeleteRole(UINT_MAX, 2, a, b); }, login.cancelDelCallback, "cscanceldelrole" + role, "url : "},
        {[] { L::DeleteRoleConfirm(UINT_MAX, 2, a, b); }, login.confirmCallBack, "csdelconfirm" + role, "url : "},

        {[] { Z::PhoneLogin("secret&b=1#c d\r\n中", "%41+=/{0}", "&e=%26&f"); }, account.phoneLoginCallback,
         "login_via_code?mobile=secret%26b=1%23c%20d%0D%0A%E4%B8%AD&code=%41+=/{0}&e=%26&f", "[PhoneLogin]url : "},
    };
    // clang-format on
}

struct Requests : Phone, WithParamInterface<int> {};

TEST_P(Requests, ReachTheServerAsAgreedAndKeepTheirValuesOutOfTheLog) {
    const int status = GetParam();
    const LoopbackServer server([&](auto&) { return LoopbackServer::Answer{"answer", status}; });
    SDKConfig::Init(configuration);
    SDKSystem::loginRes()->account_ex = "secretX";
    ZenthoSDK::Init(server.Url("/"), "unused");
    LoginSystem::Init("unused", server.Url("/"));

    for (const Case& each : Cases()) {
        SCOPED_TRACE(each.target);
        world.ClearLog();
        std::vector<std::optional<std::string>> heard;
        each.send();
        each.listeners = [&](const auto& text) { heard.push_back(text); };
        ASSERT_TRUE(world.RunUntil([&] { return !heard.empty(); }, 10s));
        each.listeners.Clear();

        EXPECT_EQ(server.Requests().back().target, "/" + each.target);
        EXPECT_THAT(heard, ElementsAre(status == 200 ? std::optional("answer") : std::nullopt));
        const std::string line = each.logTag + server.Url("/" + each.target.substr(0, each.target.find('?')));
        EXPECT_EQ(world.Infos(), std::vector(each.logTag.empty() ? 0 : 1, line));
        EXPECT_THAT(world.Lines(), Each(Not(HasSubstr("secret"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Status, Requests, Values(200, 503));

}  // namespace

namespace {

// Servers read the numbers of a query as programs write them, also where the culture writes a minus of its own.
TEST_F(Phone, QueriesWriteTheirNumbersTheSameInEveryCulture) {
    const LoopbackServer server([&](auto&) { return LoopbackServer::Answer{"answer", 200}; });
    configuration = std::regex_replace(Configuration(), std::regex("\"37\""), "\"-37\"");
    SDKConfig::Init(configuration);
    LoginSystem::Init("unused", server.Url("/"));
    for (const char* culture : {"de-DE", "sv-SE"}) {
        SCOPED_TRACE(culture);
        Zentho::Locale::Localization::SetDefaultCulture(culture);
        ASSERT_EQ(Engine::Format("{0}", -37), culture == std::string("sv-SE") ? "−37" : "-37");
        const size_t before = server.Requests().size();
        LoginSystem::Dispatch(1234567, 2, "a", "b");
        ASSERT_TRUE(world.RunUntil([&] { return server.Requests().size() > before; }, 10s));
        EXPECT_EQ(server.Requests().back().target,
                  "/csdispatch?account=a&account_type=-37&pay_type=36&part_id=1234567&role_index=2&sid=b");
    }
}

}  // namespace
