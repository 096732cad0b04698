#include "platform/g_voice.h"
#include "platform/phone.h"
#include "platform/voice_sdk.h"

using namespace Zentho::SDK;
using namespace testing;
using namespace std::string_literals;
using Engine::Format;

namespace {

/// Notes each call and answers the code that the test has set for it. The test sends the notifications.
struct ScriptedSdk final : VoiceSdk {
    int Note(const std::string& name, const std::string& detail = {}) {
        calls.push_back(detail.empty() ? name : name + " " + detail);
        return codes[name];
    }

    void Subscribe(Listener& given) override { listener = &given; }
    void EnableLog(bool) override {}
    int SetAppInfo(Text id, Text key, Text user) override { return Note("info", Format("{0} {1} {2}", id, key, user)); }
    int Init() override { return Note("init"); }
    int SetMode(int mode) override { return Note("mode", std::to_string(mode)); }
    int ApplyMessageKey(int) override { return Note("key"); }
    int StartRecording(Text path) override { return Note("record", path); }
    int StopRecording() override { return Note("stop"); }
    int Upload(Text path, int) override { return Note("upload", path); }
    int Download(Text, Text path, int) override { return Note("download", path); }
    int Play(Text path) override { return Note("play", path); }
    void StopPlaying() override {}
    int SpeechToText(Text id, int, int) override { return Note("text", id); }
    void Poll() override {}
    void Pause() override {}
    void Resume() override {}
    int MicLevel() override { return 0; }
    int GetFileParameters(Text, size_t&, float& seconds) override { return seconds = 1.5f, 0; }

    Listener* listener = nullptr;
    std::map<std::string, int> codes;
    std::vector<std::string> calls;
};

struct Voice : Phone {
    Voice() {
        VoiceSdk::Current() = sdk;
        GVoice::callbacks().onUploadFileComplete = [this](auto& path, auto& id, int length, auto& text) {
            sent.push_back(Format("{0} {1} {2} {3}", path, id, length, text));
        };
        GVoice::callbacks().onVoiceError = [this](int type, int code) { errors.emplace_back(type, code); };
    }

    void Ready() {
        GVoice::Init();
        sdk->listener->OnApplyMessageKey(0x3001);
        sdk->calls.clear();
    }
    void Uploaded(const std::string& path, const std::string& id) { sdk->listener->OnUploadFile(0x3005, path, id); }
    void Streamed(const std::string& path, const std::string& text) {
        sdk->listener->OnStreamSpeechToTextCallback(0x5001, 0, text, path);
    }
    void Answered(const std::string& id, const std::string& text) {
        sdk->listener->OnSpeechToTextCallback(0x4001, id, text);
    }
    void Failed(const std::string& id) { sdk->listener->OnSpeechToTextCallback(1, id, ""); }

    const std::shared_ptr<ScriptedSdk> sdk = std::make_shared<ScriptedSdk>();
    const std::string folder = world.folder / "files/voice/";
    std::vector<std::string> sent;
    std::vector<std::pair<int, int>> errors;
};

TEST_F(Voice, RecordsOnceTheKeyIsGrantedAndNeverIntoAFileInFlight) {
    const std::string old = world.folder.Write("files/voice/old", "");
    SDKConfig::Init(Configuration(R"("VoiceAppID": "id", "VoiceAppKey": "key", )"));
    GVoice::SetUUID("user");
    EXPECT_FALSE(GVoice::StartVoiceRecording() || GVoice::UploadVoiceFile() || std::filesystem::exists(old));
    EXPECT_THAT(std::exchange(sdk->calls, {}), ElementsAre("info id key user", "init", "mode 3", "key", "stop"));

    sdk->listener->OnApplyMessageKey(7);
    EXPECT_FALSE(GVoice::StartVoiceRecording());
    sdk->listener->OnApplyMessageKey(0x3001);
    EXPECT_TRUE(GVoice::StartVoiceRecording() && GVoice::UploadVoiceFile() && GVoice::DiscardVoiceFile());
    EXPECT_THAT(sdk->calls,
                ElementsAre("key", "record " + folder + "localRec000.mrec", "upload " + folder + "localRec000.mrec"));

    sdk->codes["upload"] = 9;
    EXPECT_FALSE(GVoice::UploadVoiceFile());
    EXPECT_EQ(GVoice::GetNowFilename(), folder + "localRec002.mrec");
    EXPECT_THAT(errors, ElementsAre(Pair(913, 7), Pair(915, 9)));
}

TEST_F(Voice, AMessageIsDeliveredOnceInEitherOrder) {
    Ready();
    Streamed("a", "first take");
    Streamed("a", "second take");
    Uploaded("a", "A");
    EXPECT_THAT(sdk->calls, IsEmpty());

    Uploaded("b", "B");
    Streamed("b", "streamed");
    Answered("B", "late");
    Uploaded("c", "C");
    Answered("C", "asked");
    Streamed("c", "late");
    EXPECT_THAT(sent, ElementsAre("a A 1500 second take", "b B 1500 streamed", "c C 1500 asked"));
}

TEST_F(Voice, AnAnswerBelongsToTheMessageThatItNames) {
    Ready();
    for (const char* name : {"a", "b", "c"}) Uploaded(name, name);
    Answered("stranger", "lost");
    Answered("b", "for b");
    Answered("", "for the oldest");
    EXPECT_THAT(sent, ElementsAre("b b 1500 for b", "a a 1500 for the oldest"));
}

TEST_F(Voice, AnswersThatNameNoWaitingMessageEndTheAskingForTheOldest) {
    Ready();
    Uploaded("a", "A");
    for (int answer = 0; answer < 10 && sent.empty(); ++answer) Answered("a-in-another-form", "lost");
    EXPECT_THAT(sent, ElementsAre("a A 1500 "));
    EXPECT_THAT(sdk->calls, ElementsAre("text A", "text A", "text A"));

    Answered("a-in-another-form", "lost");
    EXPECT_THAT(sdk->calls, SizeIs(3));
}

TEST_F(Voice, AMessageWhoseTextCannotBeHadIsStillDelivered) {
    Ready();
    Uploaded("a", "A");
    for (int attempt = 0; attempt < 3; ++attempt) Failed("A");
    EXPECT_THAT(sdk->calls, ElementsAre("text A", "text A", "text A"));

    Uploaded("b", "B");
    Uploaded("c", "C");
    sdk->codes["text"] = 1;
    Failed("B");
    Uploaded("d", "D");
    EXPECT_THAT(sent, ElementsAre("a A 1500 ", "b B 1500 ", "c C 1500 ", "d D 1500 "));
}

TEST_F(Voice, TheTextOfADroppedRecordingLandsOnNoOther) {
    Ready();
    GVoice::DiscardVoiceFile("a");
    Streamed("a", "discarded");
    Uploaded("a", "A");
    Streamed("b", "deleted");
    Ready();
    Uploaded("b", "B");
    EXPECT_THAT(sent, IsEmpty());
}

TEST_F(Voice, AFileIdCannotNameAnotherFile) {
    Ready();
    world.folder.Write("files/private", "");
    world.folder.Write("files/voice/here", "");
    for (const std::string& id : {""s, "."s, ".."s, "../private"s, "..\\private"s, "/here"s, "./here"s, "here\0x"s}) {
        EXPECT_EQ(GVoice::DownloadVoiceFile(id), 1) << id;
        EXPECT_FALSE(GVoice::PlayVoiceFile(id)) << id;
    }
    EXPECT_THAT(errors, AllOf(SizeIs(8), Each(Key(911))));
    EXPECT_EQ(GVoice::DownloadVoiceFile("here"), 2);
    EXPECT_EQ(GVoice::DownloadVoiceFile("new..id"), 0);
    EXPECT_TRUE(GVoice::PlayVoiceFile("here") && !GVoice::PlayVoiceFile("new..id"));
    EXPECT_THAT(sdk->calls, ElementsAre("download " + folder + "new..id", "play " + folder + "here"));

    sdk->codes["download"] = 10;
    EXPECT_EQ(GVoice::DownloadVoiceFile("refused"), 1);
    EXPECT_EQ(world.Warnings().back(), "[Voice Error] msg: SOUND_DOWN_ERR  errNo: 0xA");
}

TEST_F(Voice, WithoutAnSdkNothingIsDone) {
    VoiceSdk::Current().reset();
    EXPECT_FALSE(GVoice::StartVoiceRecording() || GVoice::StopVoiceRecording() || GVoice::PlayVoiceFile("a"));
    GVoice::StepVoiceRecording();
    EXPECT_EQ(GVoice::DownloadVoiceFile("a"), 1);
    EXPECT_EQ(GVoice::GetMicLevel(), 4105);
    EXPECT_THAT(errors, ElementsAre(Pair(913, 0)));
}

}  // namespace
