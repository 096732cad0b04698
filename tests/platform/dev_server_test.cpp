#include "support/dev_server.h"

#include <nlohmann/json.hpp>

#include "platform/login_system.h"
#include "platform/phone.h"
#include "platform/zentho_sdk.h"

using namespace Zentho::Login;
using namespace Zentho::SDK;
using nlohmann::json;

namespace {

struct AgainstDevServer : Phone {
    AgainstDevServer() {
        ZenthoSDK::Init(server.Address("account"), "");
        LoginSystem::Init("", server.Address("login"));
    }

    /// The answer to the request that was just sent.
    json Await(Zentho::ResponseListeners& listeners) {
        json answer;
        listeners = [&](const auto& text) { answer = json::parse(text.value_or("{}")); };
        EXPECT_TRUE(world.RunUntil([&] { return !answer.is_null(); }));
        return answer;
    }
    bool Granted(Zentho::ResponseListeners& listeners) { return Await(listeners).at("code") == 0; }

    std::string CodeFor(std::string_view phone) {
        ZenthoSDK::VerifyCode(phone);
        return Await(account.verifyCodeCallback).at("verifycode");
    }
    bool LogsIn(std::string_view name, std::string_view password) {
        ZenthoSDK::Login(name, password);
        return Granted(account.loginCallback);
    }

    const DevServer server;
    SDKCallback& account = *SDKSystem::callback();
    LoginSystemCallBack& login = *LoginSystem::callback();
};

TEST_F(AgainstDevServer, AnAccountIsRegisteredRecoveredAndMoved) {
    ZenthoSDK::Register("100", "a&b #密", "guess");
    EXPECT_FALSE(Granted(account.registerCallback));
    ZenthoSDK::Register("100", "a&b #密", CodeFor("100"));
    EXPECT_TRUE(Granted(account.registerCallback));
    EXPECT_TRUE(LogsIn("100", "a&b #密"));
    EXPECT_FALSE(LogsIn("100", "a"));

    ZenthoSDK::FindPwd("100", "new", CodeFor("100"));
    EXPECT_TRUE(Granted(account.findPwdCallback));
    ZenthoSDK::BindNewPhone("100", "200", CodeFor("100"), CodeFor("200"));
    EXPECT_TRUE(Granted(account.bindNewPhoneCallback));
    EXPECT_TRUE(LogsIn("200", "new"));
    EXPECT_FALSE(LogsIn("100", "new"));
}

TEST_F(AgainstDevServer, AGuestLogsInAndManagesARole) {
    ZenthoSDK::GuestLogin();
    const json guest = Await(account.guestLoginCallback);
    const std::string name = guest.at("account"), sign = guest.at("sign");
    LoginSystem::GameLogin(name, "forged", 5000);
    EXPECT_FALSE(Granted(login.gameLoginCallback));
    LoginSystem::GameLogin(name, sign, 5000);
    const std::string sid = Await(login.gameLoginCallback).at("sid");

    LoginSystem::PublicY("1F00", name, sign, sid);
    EXPECT_TRUE(Granted(login.publicYCallback));
    LoginSystem::DeleteRole(1, 0, name, sid);
    EXPECT_TRUE(Granted(login.delRoleCallback));
    LoginSystem::Dispatch(1, 0, name, sid);
    EXPECT_FALSE(Granted(login.dispatchCallback));
    LoginSystem::CancelDeleteRole(1, 0, name, sid);
    EXPECT_TRUE(Granted(login.cancelDelCallback));
    LoginSystem::Dispatch(1, 0, name, sid);
    EXPECT_TRUE(Granted(login.dispatchCallback));
}

}  // namespace
