#include "app/stand_ins/local_voice.h"

#include <utility>

#include "engine/audio/audio_device.h"
#include "engine/core/files.h"
#include "engine/scene/frame_loop.h"
#include "foundation/md5.h"

using namespace Engine;

namespace Zentho::StandIns {
namespace {

using Sample = std::int16_t;

constexpr int kFrequency = 16'000;
constexpr size_t kMaxSamples = size_t{60} * kFrequency;

int CodeOf(const std::function<void()>& fileWork) {
    try {
        fileWork();
        return LocalVoice::kAccepted;
    } catch (const std::system_error&) {
        return LocalVoice::kBadFile;
    }
}

std::shared_ptr<AudioClip> ReadMessage(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path);
    std::vector<Sample> samples(bytes.size() / sizeof(Sample));
    std::copy_n(bytes.data(), samples.size() * sizeof(Sample), reinterpret_cast<std::uint8_t*>(samples.data()));
    return std::make_shared<AudioClip>(std::move(samples), 1, kFrequency);
}

}  // namespace

LocalVoice::LocalVoice(std::filesystem::path store) : mStore(std::move(store)) {
    FrameLoop::At(Stage::Shutdown).Add(this, &LocalVoice::ReleaseDevice);
}

LocalVoice::~LocalVoice() {
    FrameLoop::At(Stage::Shutdown).Remove(this, &LocalVoice::ReleaseDevice);
}

int LocalVoice::ApplyMessageKey(int) {
    return Later([](Listener& listener) { listener.OnApplyMessageKey(kKeyGranted); });
}

int LocalVoice::StartRecording(Text filePath) {
    if (mMicrophone) return kAlreadyRecording;
    mMicrophone = AudioDevice::Current().Record(kFrequency);
    mRecordingPath = filePath;
    mSamples.clear();
    mLevel = 0;
    return kAccepted;
}

int LocalVoice::StopRecording() {
    if (!mMicrophone) return kNotRecording;
    Listen();
    mMicrophone.reset();
    const ByteView bytes(reinterpret_cast<const std::uint8_t*>(mSamples.data()), mSamples.size() * sizeof(Sample));
    return CodeOf([&] { WriteFileAtomically(mRecordingPath, bytes); });
}

int LocalVoice::Upload(Text filePath, int) {
    return CodeOf([&] {
        const Bytes message = ReadWholeFile(filePath);
        // With the path, or two silences of one length would be one message.
        const std::string fileId = Md5(message).Add(AsBytes(filePath)).Hex();
        WriteFileAtomically(mStore / fileId, message);
        Later([=](Listener& listener) { listener.OnUploadFile(kUploaded, filePath, fileId); });
    });
}

int LocalVoice::Download(Text fileId, Text filePath, int) {
    const bool copied = IsContainedPath(fileId) &&
                        CodeOf([&] { WriteFileAtomically(filePath, ReadWholeFile(mStore / fileId)); }) == kAccepted;
    const int code = copied ? kDownloaded : kNoSuchMessage;
    return Later([=](Listener& listener) { listener.OnDownloadFile(code, filePath, fileId); });
}

int LocalVoice::Play(Text filePath) {
    return CodeOf([&] {
        const auto clip = ReadMessage(filePath);
        StopPlaying();
        if (clip->samples() == 0) {
            Later([=](Listener& listener) { listener.OnPlayRecordedFile(kAccepted, filePath); });
            return;
        }
        mPlaying = AudioDevice::Current().Play(*clip, 0, {.speed = mPaused ? 0.0f : 1.0f});
        mPlayingPath = filePath;
    });
}

void LocalVoice::StopPlaying() {
    if (!std::exchange(mPlaying, nullptr)) return;
    Later([path = mPlayingPath](Listener& listener) { listener.OnPlayRecordedFile(kAccepted, path); });
}

int LocalVoice::SpeechToText(Text fileId, int, int) {
    return Later([=](Listener& listener) { listener.OnSpeechToTextCallback(kCannotTranscribe, fileId, ""); });
}

void LocalVoice::Poll() {
    Listen();
    if (mPlaying && mPlaying->IsOver()) StopPlaying();
    // One at a time, since a listener may throw, ask for more or poll again.
    for (size_t due = mNotifications.size(); mListener && due > 0 && !mNotifications.empty(); --due) {
        const auto notify = std::move(mNotifications.front());
        mNotifications.pop_front();
        notify(*mListener);
    }
}

int LocalVoice::GetFileParameters(Text filePath, size_t& bytes, float& seconds) {
    return CodeOf([&] {
        bytes = std::filesystem::file_size(filePath);
        seconds = static_cast<float>(bytes) / (sizeof(Sample) * kFrequency);
    });
}

int LocalVoice::Later(std::function<void(Listener&)> notify) {
    mNotifications.push_back(std::move(notify));
    return kAccepted;
}

void LocalVoice::Listen() {
    if (!mMicrophone) return;
    const std::vector<Sample> heard = mMicrophone->Take();
    if (mPaused || heard.empty()) return;
    mLevel = 0;
    for (const Sample sample : heard) {
        mLevel = std::max(mLevel, std::abs(sample));
        if (mSamples.size() < kMaxSamples) mSamples.push_back(sample);
    }
}

void LocalVoice::SetPaused(bool paused) {
    Listen();
    mPaused = paused;
    if (mPlaying) mPlaying->Apply({.speed = paused ? 0.0f : 1.0f});
}

void LocalVoice::ReleaseDevice() {
    mMicrophone.reset();
    mPlaying.reset();
}

}  // namespace Zentho::StandIns
