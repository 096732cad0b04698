#pragma once

#include <memory>
#include <string>

#include "engine/core/immortal.h"

namespace Zentho::SDK {

/// The voice-message service that the app package carries. A call answers `kAccepted` or the reason why not; what
/// takes time is reported from inside a later `Poll`. Time-outs are in milliseconds.
class VoiceSdk {
public:
    using Text = const std::string&;

    static constexpr int kAccepted = 0;
    static constexpr int kKeyGranted = 0x3001;
    static constexpr int kUploaded = 0x3005;
    static constexpr int kDownloaded = 0x3007;
    static constexpr int kTranscribed = 0x4001;
    static constexpr int kStreamedText = 0x5001;
    /// From `SpeechToText`: it is at work on that already.
    static constexpr int kTranscribing = 0x7001;

    /// The mode in which a finished recording brings its text unasked.
    static constexpr int kStreamedTextMode = 3;

    class Listener {
    public:
        virtual ~Listener() = default;

        virtual void OnApplyMessageKey(int code) = 0;
        virtual void OnUploadFile(int code, Text filePath, Text fileId) = 0;
        virtual void OnDownloadFile(int code, Text filePath, Text fileId) = 0;
        virtual void OnPlayRecordedFile(int code, Text filePath) = 0;
        virtual void OnStreamSpeechToTextCallback(int code, int err, Text result, Text voicePath) = 0;
        virtual void OnSpeechToTextCallback(int code, Text fileID, Text result) = 0;
    };

    /// For the host to set. Without one, voice messages fail to initialise.
    static std::shared_ptr<VoiceSdk>& Current() { return Engine::Immortal<std::shared_ptr<VoiceSdk>>(); }

    virtual ~VoiceSdk() = default;

    virtual void Subscribe(Listener& listener) = 0;
    virtual void EnableLog(bool enabled) = 0;
    virtual int SetAppInfo(Text appId, Text appKey, Text userId) = 0;
    virtual int Init() = 0;
    virtual int SetMode(int mode) = 0;
    virtual int ApplyMessageKey(int timeout) = 0;

    virtual int StartRecording(Text filePath) = 0;
    virtual int StopRecording() = 0;
    virtual int Upload(Text filePath, int timeout) = 0;
    virtual int Download(Text fileId, Text filePath, int timeout) = 0;
    virtual int Play(Text filePath) = 0;
    virtual void StopPlaying() = 0;
    virtual int SpeechToText(Text fileId, int language, int timeout) = 0;

    virtual void Poll() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual int MicLevel() = 0;
    virtual int GetFileParameters(Text filePath, size_t& bytes, float& seconds) = 0;
};

}  // namespace Zentho::SDK
