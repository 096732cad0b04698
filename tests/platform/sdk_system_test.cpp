#include "engine/scene/frame_loop.h"
#include "platform/crash_report_agent.h"
#include "platform/ocean_engine.h"
#include "platform/phone.h"
#include "platform/reyun_tracking.h"
#include "platform/tracking_sdk.h"

using namespace Zentho::SDK;
using namespace testing;
using Engine::Exception;

namespace {

const std::string kApi = "com.zentho.sdk.ZenthoSDKApi.";

struct Bridge : Phone {
    auto Hear(std::string who) {
        return [this, who](const std::optional<std::string>& text) { heard.push_back(who + " " + *text); };
    }
    void Answer(std::string handler, std::string text) {
        Engine::FrameLoop::PostMessage("SDKSystem", std::move(handler), std::move(text));
        world.Step();
    }

    std::vector<std::string> heard;
};

TEST_F(Bridge, InitialisesAndStartsOnce) {
    EXPECT_THROW(SDKSystem::Logout(), Exception);
    EXPECT_EQ(SDKSystem::GetChannelNum(), -1);
    for (int round = 0; round < 2; ++round) {
        SDKSystem::Instance()->InitSDK();
        SDKSystem::Instance()->StartSDK();
    }
    EXPECT_THAT(calls,
                ElementsAre(kApi + "initSDK()V", kApi + "getConfigData()Ljava/lang/String;", kApi + "startSDK()V"));
    EXPECT_EQ(SDKSystem::GetChannelNum(), 12);

    SDKSystem::callback()->startCallBack.Add(Hear("start"));
    Answer("OnStartCallback", "1");
    Answer("OnStartCallback", "2");
    EXPECT_THAT(heard, ElementsAre("start 1"));
    EXPECT_TRUE(SDKSystem::HasSdkStarted());
    EXPECT_FALSE(CrashReportAgent::IsEnabled() || OceanEngine::IsValid() || ReyunTracking::IsValid());

    Engine::DestroyImmediate(SDKSystem::Instance());
    EXPECT_THROW(SDKSystem::Logout(), Exception);
}

TEST_F(Bridge, KeepsTheApiClassWhenTheChannelClassIsMissing) {
    missingClasses.insert("com.zentho.sdk.channel.ChannelSDK");
    EXPECT_THROW(SDKSystem::Instance()->InitSDK(), Exception);
    SDKSystem::Instance()->InitSDK();
    calls.clear();

    SDKSystem::Instance()->StartSDK();
    EXPECT_EQ(SDKSystem::CallStatic("", "a", "{}"), "secret-a");
    EXPECT_THROW(SDKSystem::CallChannelStatic("b", "{}"), Exception);
    EXPECT_THAT(calls, ElementsAre(kApi + "startSDK()V", kApi + "a(Ljava/lang/String;)Ljava/lang/String; {}"));
}

TEST_F(Bridge, CallsTheClassThatIsNamed) {
    SDKSystem::Instance()->InitSDK();
    calls.clear();
    EXPECT_EQ(SDKSystem::CallStatic("", "a", "{}"), "secret-a");
    SDKSystem::CallChannelStatic("b", std::nullopt);
    SDKSystem::CallStatic("x.Y", "c", "1");
    const std::string textToText = "(Ljava/lang/String;)Ljava/lang/String; ";
    EXPECT_THAT(calls,
                ElementsAre(kApi + "a" + textToText + "{}", "com.zentho.sdk.channel.ChannelSDK.b" + textToText + "null",
                            "x.Y.c" + textToText + "1"));
}

TEST_F(Bridge, AnswersReachTheRecordThatIsInPlace) {
    SDKSystem::Instance()->InitSDK();
    const auto record = std::make_shared<SDKCallback>();
    record->initCallBack = Hear("init");
    record->loginCallback = Hear("login");
    record->customCallback = [&](auto& name, auto& whole) { Hear(name)(whole); };
    const Engine::PropertyInfo& field = *Engine::TypeOf<SDKSystem>().FindProperty("callback");
    field.Set({}, Engine::ToValue(record));
    EXPECT_THROW(field.Set({}, {}), Exception);

    Answer("OnInitCallback", "a");
    Answer("OnLoginCallback", "b");
    Answer("OnCustomCallback", R"({"n": 1,  "dispatch": "share"})");
    for (const char* bad : {"{", "[]", "{}", R"({"dispatch": 1})"}) Answer("OnCustomCallback", bad);
    configuration = "{}";
    Answer("OnInitCallback", "c");

    EXPECT_THAT(heard, ElementsAre("init a", "login b", R"(share {"n": 1,  "dispatch": "share"})"));
    EXPECT_THAT(world.Errors(), AllOf(SizeIs(5), Contains("parse err:{")));
}

TEST_F(Bridge, TheConfigurationIsReadKeyByKey) {
    SDKConfig::Init(configuration);
    EXPECT_THAT(*SDKConfig::GetConfig(), FieldsAre("top", "inner", 12, "", 37, 36, "", "", 5, -6));
    EXPECT_EQ(SDKConfig::GetParam("number"), "");

    EXPECT_THROW(SDKConfig::Init(R"({"Param": "", "game": "new", "channel_no": "1", "account_type": 4})"), Exception);
    SDKConfig::Init(std::nullopt);
    EXPECT_THAT(*SDKConfig::GetConfig(), FieldsAre("new", "", 1, "", 37, 36, "", "", 5, -6));
    EXPECT_THAT(world.Infos(), ElementsAre("SDKConfig = " + configuration, "SDKConfig = "));
}

struct MockTracking final : TrackingSdk {
    MOCK_METHOD(void, Register, (std::string_view), (override));
    MOCK_METHOD(void, Login, (std::string_view, std::string_view), (override));
    MOCK_METHOD(void, Order, (std::string_view, std::string_view, float), (override));
    MOCK_METHOD(void, Payment, (std::string_view, std::string_view, std::string_view, float), (override));
    MOCK_METHOD(void, CustomEvent, (std::string_view), (override));
};

TEST_F(Bridge, TheStartAnswerSwitchesOnWhatIsConfiguredAndNoKeyIsLogged) {
    const auto tracking = std::make_shared<MockTracking>();
    TrackingSdk::Current() = tracking;
    configuration = Configuration(
        R"("ReYunAppKey" : "secret\"secret", "VoiceAppKey":"secret", "BuglyAppID": "b", "OceanEngineAppID": "o", )");
    SDKSystem::Instance()->InitSDK();
    CrashReportAgent::logCallbacks() = [&](auto& message, auto&, auto) { heard.push_back(message); };
    ReyunTracking::SetEvent("early");
    ReyunTracking::Login("early", "1");
    OceanEngine::onEventUpdateLevel(1);
    EXPECT_THAT(world.Warnings(), ElementsAre("[ReyunTracking]AppKey invalid"));

    Answer("OnStartCallback", "");
    calls.clear();
    EXPECT_CALL(*tracking, Payment("order", "FREE", "CNY", 6));
    ReyunTracking::ChargeSuccess("order", "CNY", 6, "ignored");
    const Engine::Value level[] = {Engine::Value(12.0)};
    Engine::TypeOf<OceanEngine>().FindMethod("onEventUpdateLevel", 1)->Invoke({}, level);
    OceanEngine::oceanEngineJavaPkgName = "x.Y";
    OceanEngine::onEventLogin("qq", true);

    EXPECT_THAT(calls, ElementsAre("com.zentho.sdk.OceanEngineManager.onEventUpdateLevel(I)V 12",
                                   "x.Y.onEventLogin(Ljava/lang/String;Z)V qq true"));
    EXPECT_THAT(heard,
                ElementsAre("[ReyunTracking]ReYunAppKey : ****", "<color=red>ocean onEventUpdateLevel:</color>12",
                            "<color=red>ocean onEventLogin:</color>qq"));
    EXPECT_THAT(world.Lines(),
                AllOf(Each(Not(HasSubstr("secret"))), Contains(HasSubstr(R"("ReYunAppKey" : "****", )"))));
    EXPECT_THAT([] { SDKConfig::Init(R"({"ReYunAppKey": "secr)"); },
                ThrowsMessage<Exception>(R"(parse err:{"ReYunAppKey": "****)"));
    TrackingSdk::Current().reset();
}

}  // namespace
