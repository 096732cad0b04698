#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/voice_sdk.h"

namespace Engine {
class Recording;
class Voice;
}  // namespace Engine

namespace Zentho::StandIns {

/// A voice service in a local folder. It records from the sound device, which gives silence when there is no
/// microphone, and its messages are bare 16-bit samples. It cannot turn speech into text, and says so each time.
class LocalVoice final : public SDK::VoiceSdk {
public:
    /// Its own codes for what went wrong.
    enum Failure { kNotRecording = 1, kAlreadyRecording, kBadFile, kNoSuchMessage, kCannotTranscribe };

    /// Uploaded messages are kept in `store`.
    explicit LocalVoice(std::filesystem::path store);
    ~LocalVoice() override;

    void Subscribe(Listener& listener) override { mListener = &listener; }
    void EnableLog(bool) override {}
    int SetAppInfo(Text, Text, Text) override { return kAccepted; }
    int Init() override { return kAccepted; }
    int SetMode(int) override { return kAccepted; }
    int ApplyMessageKey(int timeout) override;

    int StartRecording(Text filePath) override;
    int StopRecording() override;
    int Upload(Text filePath, int timeout) override;
    int Download(Text fileId, Text filePath, int timeout) override;
    int Play(Text filePath) override;
    void StopPlaying() override;
    int SpeechToText(Text fileId, int language, int timeout) override;

    void Poll() override;
    void Pause() override { SetPaused(true); }
    void Resume() override { SetPaused(false); }
    int MicLevel() override { return mMicrophone ? mLevel : 0; }
    int GetFileParameters(Text filePath, size_t& bytes, float& seconds) override;

private:
    /// Has `notify` called from the next `Poll`, and accepts.
    int Later(std::function<void(Listener&)> notify);
    void Listen();
    void SetPaused(bool paused);
    void ReleaseDevice();

    const std::filesystem::path mStore;
    Listener* mListener = nullptr;
    std::deque<std::function<void(Listener&)>> mNotifications;
    bool mPaused = false;

    std::unique_ptr<Engine::Recording> mMicrophone;
    std::string mRecordingPath;
    std::vector<std::int16_t> mSamples;
    int mLevel = 0;

    std::unique_ptr<Engine::Voice> mPlaying;
    std::string mPlayingPath;
};

}  // namespace Zentho::StandIns
