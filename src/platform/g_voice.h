#pragma once

#include <string>

#include "engine/core/described.h"
#include "platform/listeners.h"

/// Voice messages for scripts: record, send with a text, fetch and play. The service's application id and key are the
/// channel configuration's "VoiceAppID" and "VoiceAppKey". What the SDK refuses is logged and given to `onVoiceError`.
/// Without an SDK nothing is done. A `filename` that is empty means the current recording.
class GVoice {
public:
    static void Describe(Engine::TypeBuilder<GVoice>& type);

    using Text = const std::string&;

    enum class ErrorType {
        VOICE_ERROR_MSG = 906,
        VOICE_RECORD_ERR = 910,
        SOUND_DOWN_ERR = 911,
        VOICE_INIT_ERR = 913,
        VOICE_PLAY_ERR = 914,
        VOICE_UPLOAD_ERR = 915,
    };

    /// But for errors, they are raised from inside `StepVoiceRecording`.
    struct Callbacks {
        /// The file, its id, its length in milliseconds, and its text, which may be empty.
        Engine::Event<Text, Text, int, Text> onUploadFileComplete = Zentho::kNoOp;
        /// The file and its id.
        Engine::Event<Text, Text> onDownloadFileComplete = Zentho::kNoOp;
        Engine::Event<Text> onPlayFileComplete = Zentho::kNoOp;
        /// An `ErrorType` and the SDK's code.
        Engine::Event<int, int> onVoiceError = Zentho::kNoOp;
    };
    static Callbacks& callbacks();

    /// The next recording or upload initialises again, for this user.
    static void SetUUID(Text uuidv);
    /// Deletes all recordings and downloads, and asks for the key that recording and sending need.
    static void Init();
    /// Once a frame.
    static void StepVoiceRecording();
    static void PauseVoiceRecording();
    static void ResumeVoiceRecording();

    /// False until the key has been granted, as is `UploadVoiceFile`.
    static bool StartVoiceRecording();
    static bool StopVoiceRecording();
    static int GetMicLevel();
    static std::string GetNowFilename();
    /// In milliseconds.
    static int GetNowFileLength(Text filename = {});

    /// After either of these, the next recording goes to a new file.
    static bool UploadVoiceFile(Text filename = {});
    static bool DiscardVoiceFile(Text filename = {});

    /// 0 when it has been asked for, 1 when that failed, 2 when it is there already. An id that is no plain file name
    /// fails, and is not played either.
    static int DownloadVoiceFile(Text fileId);
    /// False for a message that has not been downloaded.
    static bool PlayVoiceFile(Text fileId);
    static void StopPlayVoiceFile();
};

void Describe(Engine::TypeBuilder<GVoice::ErrorType>& type);
