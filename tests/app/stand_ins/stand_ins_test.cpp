#include "app/stand_ins/stand_ins.h"

#include "engine/core/application.h"
#include "foundation/singleton_initializer.h"
#include "platform/crash_report_agent.h"
#include "platform/device_info.h"
#include "platform/g_voice.h"
#include "platform/ocean_engine.h"
#include "platform/reyun_tracking.h"
#include "platform/sdk_system.h"
#include "support/test_world.h"

using namespace Zentho::SDK;
using namespace testing;
using Engine::Application;

namespace {

struct StandIns : Test {
    StandIns() {
        Zentho::StandIns::Install();
        Zentho::Utilities::SingletonInitializer::Initialize<SDKSystem>();
    }

    void Poll(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            world.Step();
            GVoice::StepVoiceRecording();
        }
    }

    TestWorld world;
};

TEST_F(StandIns, AnswerEveryLongOperationInALaterFrame) {
    std::vector<std::string> heard;
    const auto hear = [&](std::string who) { return [&heard, who](const auto&...) { heard.push_back(who); }; };
    SDKCallback& callback = *SDKSystem::callback();
    callback.initCallBack = hear("init");
    callback.startCallBack = hear("start");
    callback.loginCallback = hear("login");
    callback.payCallback = hear("pay");
    callback.switchUserCallback = hear("switch");
    callback.logoutCallback = hear("logout");
    callback.updatePackageCallback = hear("update");
    callback.customCallback = hear("custom");

    SDKSystem::Instance()->InitSDK();
    SDKSystem::Instance()->StartSDK();
    for (const auto ask :
         {SDKSystem::Login, SDKSystem::Pay, SDKSystem::SwitchUser, SDKSystem::UpdatePackage, SDKSystem::Online,
          SDKSystem::Offline, SDKSystem::ReportRoleInfo, SDKSystem::ReportPay, SDKSystem::CopyTextToClipboard}) {
        ask("{}");
    }
    SDKSystem::Logout();
    SDKSystem::CallChannelStatic("dispatch", R"({"dispatch": "share"})");
    EXPECT_THAT(heard, IsEmpty());
    world.Step();
    EXPECT_THAT(heard, ElementsAre("init", "start", "login", "pay", "switch", "update", "logout", "custom"));
    EXPECT_EQ(Application::system->Clipboard(), "{}");

    EXPECT_TRUE(CrashReportAgent::IsEnabled() && OceanEngine::IsValid());
    OceanEngine::onEventPurchase("a", "b", "c", 1, "d", "e", true, 6);
    ReyunTracking::SetEvent("event_1");
    EXPECT_EQ(world.Infos().back(), "[Tracking] event event_1");
    SDKSystem::ExitApp();
    EXPECT_EQ(Application::requestedExitCode(), 0);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(StandIns, TakeTheChannelFromThePackageAndTheDeviceFromTheInstall) {
    world.folder.Write(
        "package/channel.json",
        R"({"Param": {"channel_no": "9", "account_type": "1", "pay_type": "1", "uaid": "0", "uwid": "0"}})");
    SDKSystem::Instance()->InitSDK();
    EXPECT_EQ(SDKSystem::GetChannelNum(), 9);

    const auto id = DeviceInfo::GetIdfa();
    EXPECT_EQ(DeviceInfo::GetIdfa(), id);
    EXPECT_THAT(*DeviceInfo::GetMac() + *DeviceInfo::GetIMEI(), MatchesRegex("02(:[0-9a-f]{2}){5}[0-9]{15}"));
    EXPECT_GT(DeviceInfo::GetUsedMem(), 1);
    Application::persistentDataPath += "2";
    EXPECT_NE(DeviceInfo::GetIdfa(), id);
}

TEST_F(StandIns, AVoiceMessageIsRecordedSentFetchedAndPlayed) {
    std::string fileId;
    int finished = 0;
    GVoice::callbacks().onUploadFileComplete = [&](auto&, auto& id, int length, auto& text) {
        EXPECT_NEAR(length, 1000, 2);
        EXPECT_EQ(text, "");
        fileId = id;
    };
    GVoice::callbacks().onDownloadFileComplete = [](auto&, auto& id) { EXPECT_TRUE(GVoice::PlayVoiceFile(id)); };
    GVoice::callbacks().onPlayFileComplete = [&](auto&) { ++finished; };

    GVoice::Init();
    Poll(1);
    ASSERT_TRUE(GVoice::StartVoiceRecording());
    Poll(50);
    GVoice::PauseVoiceRecording();
    Poll(20);
    GVoice::ResumeVoiceRecording();
    ASSERT_TRUE(GVoice::StopVoiceRecording() && GVoice::UploadVoiceFile());
    Poll(4);

    ASSERT_EQ(GVoice::DownloadVoiceFile(fileId), 0);
    Poll(45);
    EXPECT_EQ(finished, 0);
    Poll(10);
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(world.Warnings(), IsEmpty());

    GVoice::DownloadVoiceFile("unknown");
    Poll(1);
    EXPECT_THAT(world.Warnings(), ElementsAre(HasSubstr("SOUND_DOWN_ERR")));
}

}  // namespace
