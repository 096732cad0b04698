#include "app/stand_ins/stand_ins.h"

#include <set>

#include "engine/core/application.h"
#include "engine/java/java_runtime.h"
#include "engine/scene/frame_loop.h"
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

    // Voice work needs both calls in each frame: the step of the world and the poll of GVoice.
    void Poll(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            world.Step();
            GVoice::StepVoiceRecording();
        }
    }

    TestWorld world;
};

/// What the SDK layer's classes offer, method by method, as the bridge and the wrappers call them.
constexpr std::string_view kApi = "com.zentho.sdk.ZenthoSDKApi.";
// These prefixes end in a dot so that the method name can follow directly; the JavaSide test later
// splits at that last dot.
constexpr std::string_view kChannel = "com.zentho.sdk.channel.ChannelSDK.";
constexpr std::string_view kOcean = "com.zentho.sdk.OceanEngineManager.";
// A macro because only literals join with their neighbours: "login(" TEXT ")V" becomes
// login(Ljava/lang/String;)V.
#define TEXT "Ljava/lang/String;"
// Class, method and JNI signature in one string. As a set it ignores the order of calls and
// repeated ones, but a changed parameter or return type makes a different entry.
const std::set<std::string> kJavaSide = {
    std::string(kApi) + "initSDK()V",
    std::string(kApi) + "getConfigData()" TEXT,
    std::string(kApi) + "startSDK()V",
    std::string(kApi) + "login(" TEXT ")V",
    std::string(kApi) + "pay(" TEXT ")V",
    std::string(kApi) + "logout()V",
    std::string(kApi) + "switchUser(" TEXT ")V",
    std::string(kApi) + "online(" TEXT ")V",
    std::string(kApi) + "offline(" TEXT ")V",
    std::string(kApi) + "reportRoleInfo(" TEXT ")V",
    std::string(kApi) + "reportPay(" TEXT ")V",
    std::string(kApi) + "copyToClipboard(" TEXT ")V",
    std::string(kApi) + "updatePackage(" TEXT ")V",
    std::string(kApi) + "openPayNow(" TEXT ")V",
    std::string(kApi) + "closePayNow()V",
    std::string(kApi) + "exitApp()V",
    std::string(kApi) + "restartApp()V",
    std::string(kApi) + "getIDFA()" TEXT,
    std::string(kApi) + "getOAID()" TEXT,
    std::string(kApi) + "getIMEI()" TEXT,
    std::string(kApi) + "getAndroidID()" TEXT,
    std::string(kApi) + "getUUID()" TEXT,
    std::string(kApi) + "getMac()" TEXT,
    std::string(kApi) + "getABI()" TEXT,
    std::string(kApi) + "getUsedMem()D",
    std::string(kChannel) + "dispatch(" TEXT ")" TEXT,
    std::string(kOcean) + "setUserUniqueID(" TEXT ")V",
    std::string(kOcean) + "SetEvent(" TEXT TEXT TEXT TEXT TEXT ")V",
    std::string(kOcean) + "onEventRegister(" TEXT "Z)V",
    std::string(kOcean) + "onEventLogin(" TEXT "Z)V",
    std::string(kOcean) + "onEventPurchase(" TEXT TEXT TEXT "I" TEXT TEXT "ZI)V",
    std::string(kOcean) + "onEventAccessAccount(" TEXT "Z)V",
    std::string(kOcean) + "onEventQuest(" TEXT TEXT TEXT "IZ" TEXT ")V",
    std::string(kOcean) + "onEventUpdateLevel(I)V",
    std::string(kOcean) + "onEventCreateGameRole(" TEXT ")V",
    std::string(kOcean) + "onEventCheckOut(" TEXT TEXT TEXT "IZ" TEXT TEXT "ZI)V",
    std::string(kOcean) + "onEventAddToFavorite(" TEXT TEXT TEXT "IZ)V",
    std::string(kOcean) + "onEventAccessPaymentChannel(" TEXT "Z)V",
    std::string(kOcean) + "onEventAddCart(" TEXT TEXT TEXT "IZ)V",
    std::string(kOcean) + "onEventViewContent(" TEXT TEXT TEXT ")V",
};
#undef TEXT

constexpr const char* kConfiguration = R"({"Param": {"channel_no": "1", "account_type": "1", "pay_type": "1", )"
                                       R"("uaid": "0", "uwid": "0", "OceanEngineAppID": "id"}})";

/// A Java runtime that has every method and notes each call with its signature.
struct Recorder final : Engine::JavaRuntime {
    // Answers for whatever class name it was bound to. It refers to the recorder without owning
    // it, so the recorder must outlive its bindings; the test keeps it in a shared pointer to the
    // end.
    struct AnyClass final : Binding {
        AnyClass(Recorder& recorder, std::string name) : recorder(recorder), name(std::move(name)) {}
        Engine::JavaValue Call(const std::string& method, const std::string& signature,
                               std::span<const Engine::JavaValue>) override {
            recorder.calls.insert(name + "." + method + signature);
            // The return type comes last in a signature, so the ending decides the answer: ()D
            // gives a number, ()Ljava/lang/String; a text. A method that takes a text but ends in
            // )V gives an empty value.
            if (signature.ends_with(")D")) return 1.0;
            if (!signature.ends_with(";")) return {};
            // Where a text is expected the answer is an empty JSON object, except for the
            // settings, which InitSDK has to find filled.
            return Engine::JavaText(method == "getConfigData" ? kConfiguration : "{}");
        }
        Recorder& recorder;
        const std::string name;
    };
    std::shared_ptr<Binding> Bind(const std::string& name) override { return std::make_shared<AnyClass>(*this, name); }

    std::set<std::string> calls;
};

/// Arguments of the kinds that `signature` names.
std::vector<Engine::JavaValue> ArgumentsOf(std::string_view signature) {
    std::vector<Engine::JavaValue> arguments;
    // Starts behind the opening parenthesis and stops at the closing one, so the signature must
    // have both and its return type is not read.
    for (size_t at = 1; signature[at] != ')'; ++at) {
        switch (signature[at]) {
            // Jumps to the semicolon, and the loop's own step then moves past it. In
            // (Ljava/lang/String;Z)V the L at 1 leads to 18, and the Z at 19 comes next.
            case 'L': arguments.emplace_back(Engine::JavaText("{}")), at = signature.find(';', at); break;
            case 'I': arguments.emplace_back(1); break;
            case 'Z': arguments.emplace_back(true); break;
            // Any other kind fails the test, so a method with a new parameter type needs a case
            // here.
            default: ADD_FAILURE() << signature;
        }
    }
    return arguments;
}

struct ReportEach {
    // Value-initialises each parameter, giving 0 for an integer and false for a flag. The values
    // do not matter, as the recorder notes only the name and the signature.
    template <const auto& Report, class... Params>
    void Add(const OceanEngine::Report<Params...>& report) {
        report(Params{}...);
    }
};

TEST(JavaSide, TheStandInsOfferEveryMethodThatTheClientCallsWithItsSignature) {
    TestWorld world;
    const auto recorder = std::make_shared<Recorder>();
    // Replaces the runtime of the whole process, before SDKSystem is initialised, so that its
    // first calls are noted as well.
    Engine::JavaRuntime::Current() = recorder;
    Zentho::Utilities::SingletonInitializer::Initialize<SDKSystem>();
    SDKSystem::Instance()->InitSDK();
    SDKSystem::Instance()->StartSDK();
    for (const auto ask : {SDKSystem::Login, SDKSystem::Pay, SDKSystem::SwitchUser, SDKSystem::UpdatePackage,
                           SDKSystem::Online, SDKSystem::Offline, SDKSystem::ReportRoleInfo, SDKSystem::ReportPay,
                           SDKSystem::CopyTextToClipboard, SDKSystem::OpenPayNow}) {
        ask("{}");
    }
    for (const auto act : {SDKSystem::Logout, SDKSystem::ClosePayNow, SDKSystem::ExitApp, SDKSystem::RestartApp}) act();
    SDKSystem::CallChannelStatic("dispatch", "{}");
    for (const auto identify : {DeviceInfo::GetIdfa, DeviceInfo::GetOaid, DeviceInfo::GetIMEI, DeviceInfo::GetAndroidId,
                                DeviceInfo::GetUUID, DeviceInfo::GetMac, DeviceInfo::GetABI}) {
        identify();
    }
    DeviceInfo::GetUsedMem();
    OceanEngine::Init();
    ASSERT_TRUE(OceanEngine::IsValid());
    OceanEngine::VisitReports(ReportEach{});
    // Fails in both directions: for a call that the list lacks and for a listed method that
    // nothing above called. A new Java call therefore needs an entry in the list and a use in this
    // test.
    EXPECT_EQ(recorder->calls, kJavaSide);

    Zentho::StandIns::Install();
    for (const std::string& call : kJavaSide) {
        SCOPED_TRACE(call);
        const size_t open = call.find('(');
        // Splits com.zentho.sdk.ZenthoSDKApi.logout()V at the dot at 27 and the parenthesis at 34,
        // which gives the class, the 6 letters of logout and the signature ()V.
        const size_t dot = call.rfind('.', open);
        const auto binding = Engine::JavaRuntime::Current()->Bind(call.substr(0, dot));
        ASSERT_TRUE(binding);
        const std::string signature = call.substr(open);
        // Only the absence of an exception is checked here, not the answer.
        EXPECT_NO_THROW(binding->Call(call.substr(dot + 1, open - dot - 1), signature, ArgumentsOf(signature)));
    }
}

TEST_F(StandIns, AnswerEveryLongOperationInALaterFrame) {
    std::vector<std::string> heard;
    // The name is captured by value because the parameter is gone once hear returns, while the
    // list is shared by reference. The generic parameters let one lambda fit callbacks of any
    // signature.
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
    // Nothing may be answered inside the request itself. One step then delivers all eight answers
    // in the order of the requests, with logout after update because it was asked for after the
    // loop. Online, Offline, the reports and the clipboard have no callback.
    EXPECT_THAT(heard, IsEmpty());
    world.Step();
    EXPECT_THAT(heard, ElementsAre("init", "start", "login", "pay", "switch", "update", "logout", "custom"));
    EXPECT_EQ(Application::system->Clipboard(), "{}");

    EXPECT_TRUE(CrashReportAgent::IsEnabled() && OceanEngine::IsValid());
    OceanEngine::onEventPurchase("a", "b", "c", 1, "d", "e", true, 6);
    ReyunTracking::SetEvent("event_1");
    EXPECT_EQ(world.Infos().back(), "[Tracking] event event_1");
    SDKSystem::ExitApp();
    // Exiting only leaves a request with its code, so the test goes on running.
    EXPECT_EQ(Application::requestedExitCode(), 0);
    EXPECT_THAT(world.Errors(), IsEmpty());
}

TEST_F(StandIns, TakeTheChannelFromThePackageAndTheDeviceFromTheInstall) {
    // Must be written before InitSDK, after which the channel number is expected as the number 9
    // although the file holds it as text.
    world.folder.Write(
        "package/channel.json",
        R"({"Param": {"channel_no": "9", "account_type": "1", "pay_type": "1", "uaid": "0", "uwid": "0"}})");
    SDKSystem::Instance()->InitSDK();
    EXPECT_EQ(SDKSystem::GetChannelNum(), 9);

    const auto id = DeviceInfo::GetIdfa();
    EXPECT_EQ(DeviceInfo::GetIdfa(), id);
    // Joined so that one pattern covers both: six pairs starting with 02, then 15 digits.
    EXPECT_THAT(*DeviceInfo::GetMac() + *DeviceInfo::GetIMEI(), MatchesRegex("02(:[0-9a-f]{2}){5}[0-9]{15}"));
    EXPECT_GT(DeviceInfo::GetUsedMem(), 1);
    // The identifier stays the same for one data folder and differs for another.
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
    // Playback starts from the download's callback, so the test body never asks for it.
    GVoice::callbacks().onDownloadFileComplete = [](auto&, auto& id) { EXPECT_TRUE(GVoice::PlayVoiceFile(id)); };
    GVoice::callbacks().onPlayFileComplete = [&](auto&) { ++finished; };

    GVoice::Init();
    Poll(1);
    ASSERT_TRUE(GVoice::StartVoiceRecording());
    // These 50 frames make a length of about 1000, or 20 for each frame. The 20 frames of the
    // pause must not count, or the length would be near 1400.
    Poll(50);
    GVoice::PauseVoiceRecording();
    Poll(20);
    GVoice::ResumeVoiceRecording();
    ASSERT_TRUE(GVoice::StopVoiceRecording() && GVoice::UploadVoiceFile());
    Poll(4);

    ASSERT_EQ(GVoice::DownloadVoiceFile(fileId), 0);
    // At 20 for each frame, 45 frames cover 900 of the 1000 and playback is still under way; 10
    // more take it past the end.
    Poll(45);
    EXPECT_EQ(finished, 0);
    Poll(10);
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(world.Warnings(), IsEmpty());

    // An unknown id ends in exactly one warning.
    GVoice::DownloadVoiceFile("unknown");
    Poll(1);
    EXPECT_THAT(world.Warnings(), ElementsAre(HasSubstr("SOUND_DOWN_ERR")));
}

}  // namespace
