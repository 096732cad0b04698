/*
 * Records, uploads, downloads and plays voice messages by way of the phone's voice SDK. The state
 * sits in one Session, which is also the listener for the SDK's answers. Recording and uploading
 * first pass through Session::ApplyMessageKey, which initialises on demand and requests a key, so
 * early calls return false and have to be repeated. An accepted transfer is only a request: its
 * result arrives later in one of the Session's handlers, while StepVoiceRecording polls, and goes
 * on to the events in callbacks(), for uploads by way of the transcripts.
 */
#include "platform/g_voice.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"
#include "foundation/file_system.h"
#include "platform/sdk_config.h"
#include "platform/sdk_layer.h"
#include "platform/voice_transcripts.h"

using namespace Engine;
using namespace Zentho::SDK;
using Zentho::IO::FileSystem;
using enum GVoice::ErrorType;

namespace {

constexpr int kKeyTimeout = 6000;
constexpr int kTransferTimeout = 60'000;
constexpr int kMicLevelWithoutSdk = 4105;

// Scripts receive these as plain numbers, 0 to 2, so their order matters.
enum DownloadResult { kRequested, kFailed, kAlreadyThere };

void ShowError(GVoice::ErrorType type, int code) {
    const int number = static_cast<int>(type);
    // The name is looked up among the enumerators described below, so a new ErrorType needs an
    // entry there. VOICE_RECORD_ERR with code 255 is logged with errNo 0xFF and raised as 910 and
    // 255.
    Log::Warning("[Voice Error] msg: {0}  errNo: 0x{1:X}", TypeOf<GVoice::ErrorType>().FindEnumerator(number)->name,
                 code);
    GVoice::callbacks().onVoiceError(number, code);
}

/// Reports any code but the expected one.
bool Check(int code, GVoice::ErrorType type, int expected = VoiceSdk::kAccepted) {
    if (code != expected) ShowError(type, code);
    return code == expected;
}

std::string Folder() {
    return Application::persistentDataPath + "/voice";
}

/// None for an id that would name anything but a file directly in the folder: ids come from other players.
std::optional<std::string> FileOf(const std::string& fileId) {
    // Refuses "." and also "a/b", which would lie inside the folder but not directly in it.
    if (!IsContainedPath(fileId) || fileId == "." || Contains(fileId, "/")) return std::nullopt;
    return Folder() + "/" + fileId;
}

std::string OrCurrent(const std::string& filename) {
    return filename.empty() ? GVoice::GetNowFilename() : filename;
}

struct Session final : VoiceSdk::Listener {
    using Text = VoiceSdk::Text;

    std::string userId;
    /// Both from the first initialisation that finds an SDK.
    std::shared_ptr<VoiceSdk> sdk;
    std::optional<VoiceTranscripts> transcripts;

    int recordingNumber = 0;
    bool isInitialised = false;
    // True from an accepted key request until its answer. Meanwhile ApplyMessageKey returns false
    // and does not ask again.
    bool isApplying = false;
    bool hasKey = false;

    // Subscribes once, when an SDK is first found; until then each call looks again. The
    // transcripts get a reference to the event and not a copy, so they also reach listeners added
    // later.
    bool Connect() {
        if (sdk) return true;
        sdk = VoiceSdk::Current();
        if (!sdk) return false;
        transcripts.emplace(*sdk, std::ref(GVoice::callbacks().onUploadFileComplete));
        sdk->Subscribe(*this);
        sdk->EnableLog(false);
        return true;
    }

    // Needs a Connect that succeeded, as transcripts is empty before that. Numbering can restart
    // at 0 because the folder is emptied too.
    void Reset() {
        recordingNumber = 0;
        hasKey = false;
        transcripts->ForgetUnsent();
        FileSystem::DeleteDirectory(Folder(), true, true);
        std::filesystem::create_directories(Folder());
    }

    /// Whether the key has been granted. Sets about getting it if not.
    bool ApplyMessageKey() {
        // Init sets isInitialised and calls this method again, and that inner call sends the key
        // request. Back here isApplying is then true, so the call that sets everything going still
        // returns false.
        if (!isInitialised) GVoice::Init();
        if (!sdk || isApplying) return false;
        if (hasKey) return true;
        const int code = sdk->ApplyMessageKey(kKeyTimeout);
        isApplying = code == VoiceSdk::kAccepted;
        Check(code, VOICE_INIT_ERR);
        return false;
    }

    void OnApplyMessageKey(int code) override {
        // Cleared on a refusal too, so that the next recording or upload asks again.
        isApplying = false;
        hasKey = code == VoiceSdk::kKeyGranted;
        if (!hasKey) ShowError(VOICE_INIT_ERR, code);
    }

    void OnUploadFile(int code, Text filePath, Text fileId) override {
        if (!Check(code, VOICE_ERROR_MSG, VoiceSdk::kUploaded)) return;
        // The event for a finished upload is raised by the transcripts and not here, because it
        // also carries the text, which arrives in the speech-to-text answers below.
        transcripts->Uploaded(filePath, fileId, GVoice::GetNowFileLength(filePath));
    }

    void OnDownloadFile(int code, Text filePath, Text fileId) override {
        if (!Check(code, SOUND_DOWN_ERR, VoiceSdk::kDownloaded)) return;
        GVoice::callbacks().onDownloadFileComplete(filePath, fileId);
    }

    void OnPlayRecordedFile(int, Text filePath) override { GVoice::callbacks().onPlayFileComplete(filePath); }

    void OnStreamSpeechToTextCallback(int code, int, Text result, Text voicePath) override {
        if (code == VoiceSdk::kStreamedText) transcripts->Streamed(voicePath, result);
    }

    void OnSpeechToTextCallback(int code, Text fileID, Text result) override {
        // A failed transcription is passed on as none and not dropped, so the transcripts hear of
        // it as well.
        transcripts->Answered(fileID, code == VoiceSdk::kTranscribed ? std::optional(result) : std::nullopt);
    }
};

Session& State() {
    return Immortal<Session>();
}

/// Null until an initialisation has found one.
VoiceSdk* Sdk() {
    return State().sdk.get();
}

}  // namespace

void Describe(TypeBuilder<GVoice::ErrorType>& type) {
    type.Value("VOICE_ERROR_MSG", VOICE_ERROR_MSG)
        .Value("VOICE_RECORD_ERR", VOICE_RECORD_ERR)
        .Value("SOUND_DOWN_ERR", SOUND_DOWN_ERR)
        .Value("VOICE_INIT_ERR", VOICE_INIT_ERR)
        .Value("VOICE_PLAY_ERR", VOICE_PLAY_ERR)
        .Value("VOICE_UPLOAD_ERR", VOICE_UPLOAD_ERR);
}

void GVoice::Describe(TypeBuilder<GVoice>& type) {
    type.StaticField("onUploadFileComplete", &callbacks().onUploadFileComplete)
        .StaticField("onDownloadFileComplete", &callbacks().onDownloadFileComplete)
        .StaticField("onPlayFileComplete", &callbacks().onPlayFileComplete)
        .StaticField("onVoiceError", &callbacks().onVoiceError)
        .Static("SetUUID", SetUUID)
        .Static("Init", Init)
        .Static("StepVoiceRecording", StepVoiceRecording)
        .Static("PauseVoiceRecording", PauseVoiceRecording)
        .Static("ResumeVoiceRecording", ResumeVoiceRecording)
        .Static("StartVoiceRecording", StartVoiceRecording)
        .Static("StopVoiceRecording", StopVoiceRecording)
        .Static("GetMicLevel", GetMicLevel)
        .Static("GetNowFilename", GetNowFilename)
        .Static("GetNowFileLength", GetNowFileLength, Defaults(""))
        .Static("UploadVoiceFile", UploadVoiceFile, Defaults(""))
        .Static("DiscardVoiceFile", DiscardVoiceFile, Defaults(""))
        .Static("DownloadVoiceFile", DownloadVoiceFile)
        .Static("PlayVoiceFile", PlayVoiceFile)
        .Static("StopPlayVoiceFile", StopPlayVoiceFile);
}

GVoice::Callbacks& GVoice::callbacks() {
    return Immortal<Callbacks>();
}

void GVoice::SetUUID(Text uuidv) {
    State().userId = uuidv;
    State().isInitialised = false;
}

void GVoice::Init() {
    Session& session = State();
    // isInitialised stays false here, so the next recording or upload looks for an SDK again.
    if (!session.Connect()) return ShowError(VOICE_INIT_ERR, 0);
    session.Reset();

    VoiceSdk& sdk = *session.sdk;
    Check(sdk.SetAppInfo(SDKConfig::GetParam(kVoiceIdParam), SDKConfig::GetParam(kVoiceKeyParam), session.userId),
          VOICE_INIT_ERR);
    Check(sdk.Init(), VOICE_INIT_ERR);
    Check(sdk.SetMode(VoiceSdk::kStreamedTextMode), VOICE_INIT_ERR);

    // Has to come before ApplyMessageKey, which would otherwise call Init again without end.
    session.isInitialised = true;
    session.ApplyMessageKey();
    sdk.StopRecording();
}

void GVoice::StepVoiceRecording() {
    if (Sdk()) Sdk()->Poll();
}

void GVoice::PauseVoiceRecording() {
    if (Sdk()) Sdk()->Pause();
}

void GVoice::ResumeVoiceRecording() {
    if (Sdk()) Sdk()->Resume();
}

bool GVoice::StartVoiceRecording() {
    // A granted key implies an SDK, so Sdk() is not null on the right-hand side.
    return State().ApplyMessageKey() && Check(Sdk()->StartRecording(GetNowFilename()), VOICE_RECORD_ERR);
}

bool GVoice::StopVoiceRecording() {
    return Sdk() && Check(Sdk()->StopRecording(), VOICE_RECORD_ERR);
}

int GVoice::GetMicLevel() {
    return Sdk() ? Sdk()->MicLevel() : kMicLevelWithoutSdk;
}

std::string GVoice::GetNowFilename() {
    // Recording 7 is named localRec007.mrec.
    return Folder() + FormatInvariant("/localRec{0:D3}.mrec", State().recordingNumber);
}

int GVoice::GetNowFileLength(Text filename) {
    size_t bytes = 0;
    float seconds = 0;
    if (!Sdk() || !Check(Sdk()->GetFileParameters(OrCurrent(filename), bytes, seconds), VOICE_ERROR_MSG)) return 0;
    // A recording of 2.5 seconds gives 2500.
    return ToInt(seconds * 1000);
}

bool GVoice::UploadVoiceFile(Text filename) {
    if (!State().ApplyMessageKey()) return false;
    if (!Check(Sdk()->Upload(OrCurrent(filename), kTransferTimeout), VOICE_UPLOAD_ERR)) return false;
    // Counted only once the SDK has accepted the file, so after a refusal the current recording
    // keeps its name and can be sent again.
    ++State().recordingNumber;
    return true;
}

bool GVoice::DiscardVoiceFile(Text filename) {
    // Without an SDK there are no transcripts to tell, but the numbering still moves on.
    if (Sdk()) State().transcripts->Discard(OrCurrent(filename));
    ++State().recordingNumber;
    return true;
}

int GVoice::DownloadVoiceFile(Text fileId) {
    const auto file = FileOf(fileId);
    if (!file) {
        ShowError(SOUND_DOWN_ERR, 0);
        return kFailed;
    }
    // Comes before any use of the SDK, so a file that is already there is found even without one.
    if (FileSystem::Exists(*file)) return kAlreadyThere;
    // A refusal by the SDK also raises an error, while a missing SDK gives kFailed without one.
    return Sdk() && Check(Sdk()->Download(fileId, *file, kTransferTimeout), SOUND_DOWN_ERR) ? kRequested : kFailed;
}

bool GVoice::PlayVoiceFile(Text fileId) {
    const auto file = FileOf(fileId);
    return Sdk() && file && FileSystem::Exists(*file) && Check(Sdk()->Play(*file), VOICE_PLAY_ERR);
}

void GVoice::StopPlayVoiceFile() {
    if (Sdk()) Sdk()->StopPlaying();
}
