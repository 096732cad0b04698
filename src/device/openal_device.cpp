/*
 * Plays clips and records the microphone through OpenAL, and hands over to the base AudioDevice
 * when a source or a microphone cannot be had. The device keeps one buffer of samples for a clip
 * and gives each voice a source of its own that reads from it. Ownership runs from voice to buffer
 * to context, so the context outlives what was made in it, even when the device goes first.
 * Recording uses a capture device apart from that context.
 */
#include "device/openal_device.h"

#include <unordered_map>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/core/log.h"
#include "engine/core/maths.h"

namespace Device {
namespace {

using namespace Engine;

constexpr int kCaptureSeconds = 10;

/// Shared by all that is made in it.
struct Context {
    // The members below are set before this body runs. Without speakers the context is null, and
    // the call leaves none current.
    Context() { alcMakeContextCurrent(context); }
    Context(const Context&) = delete;
    // A context should not be current when it is destroyed, and a device closes only once its
    // contexts are gone, hence the order.
    ~Context() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (speakers) alcCloseDevice(speakers);
    }

    // Has to stay above `context`, whose initialiser reads it.
    ALCdevice* const speakers = alcOpenDevice(nullptr);
    ALCcontext* const context = speakers ? alcCreateContext(speakers, nullptr) : nullptr;
};

/// Of more than two channels, the front pair.
std::vector<std::int16_t> FirstChannels(const AudioClip& clip, int count) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(static_cast<size_t>(clip.samples()) * count);
    // Takes one sample of every channel at a time and keeps the first `count`: of six channels
    // with a count of 2, samples 0, 1, 6, 7 and so on. An incomplete group at the end is dropped.
    for (auto rest = clip.pcm(); std::ssize(rest) >= clip.channels(); rest = rest.subspan(clip.channels()))
        pcm.insert(pcm.end(), rest.begin(), rest.begin() + count);
    return pcm;
}

struct Buffer {
    Buffer(std::shared_ptr<Context> owner, const AudioClip& clip) : context(std::move(owner)) {
        const bool isMono = clip.channels() == 1;
        const std::vector<std::int16_t> pcm = FirstChannels(clip, isMono ? 1 : 2);
        alGenBuffers(1, &name);
        // OpenAL copies the samples, so the vector may go when the constructor ends.
        alBufferData(name, isMono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(), std::span(pcm).size_bytes(),
                     clip.frequency());
    }
    Buffer(const Buffer&) = delete;
    ~Buffer() { alDeleteBuffers(1, &name); }

    std::shared_ptr<Context> context;
    ALuint name = 0;
};

class OpenAlVoice final : public Voice {
public:
    // Takes over `source`. The buffer is attached before the offset is set, since the offset is a
    // place in it, and Apply comes last because it may start the sound.
    OpenAlVoice(ALuint source, std::shared_ptr<Buffer> buffer, float position, const VoiceSettings& settings)
        : mSource(source), mBuffer(std::move(buffer)), mStart(position) {
        alSourcei(mSource, AL_BUFFER, static_cast<ALint>(mBuffer->name));
        alSourcef(mSource, AL_SEC_OFFSET, position);
        Apply(settings);
    }
    // The source goes before the hold on the buffer, as OpenAL refuses to delete a buffer that a
    // source still uses.
    ~OpenAlVoice() override { alDeleteSources(1, &mSource); }

    // A speed of 0 or less pauses, since a pitch must be above zero. Only a new or paused source
    // is started: playing one that already plays would rewind it, and one that has stopped must
    // stay so for IsOver.
    void Apply(const VoiceSettings& settings) override {
        alSourcef(mSource, AL_GAIN, settings.volume);
        alSourcei(mSource, AL_LOOPING, settings.loops);
        const ALint state = State();
        if (settings.speed > 0) {
            alSourcef(mSource, AL_PITCH, settings.speed);
            if (state == AL_INITIAL || state == AL_PAUSED) alSourcePlay(mSource);
        } else if (state == AL_PLAYING) {
            alSourcePause(mSource);
        }
    }

    float Position() const override {
        // Stands until the source has first played, as for a voice made with a speed of 0.
        float seconds = mStart;
        if (State() != AL_INITIAL) alGetSourcef(mSource, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    bool IsOver() const override { return State() == AL_STOPPED; }

private:
    ALint State() const {
        // Stays if the query fails, so a voice that cannot be asked counts as over.
        ALint state = AL_STOPPED;
        alGetSourcei(mSource, AL_SOURCE_STATE, &state);
        return state;
    }

    ALuint mSource;
    std::shared_ptr<Buffer> mBuffer;
    float mStart;
};

class OpenAlRecording final : public Recording {
public:
    explicit OpenAlRecording(ALCdevice* microphone) : mMicrophone(microphone) { alcCaptureStart(microphone); }
    ~OpenAlRecording() override { alcCaptureCloseDevice(mMicrophone); }

    // Removes what it returns from the capture buffer, so each sample is handed out once. Empty
    // when nothing has gathered.
    std::vector<std::int16_t> Take() override {
        ALCint count = 0;
        alcGetIntegerv(mMicrophone, ALC_CAPTURE_SAMPLES, 1, &count);
        std::vector<std::int16_t> pcm(count);
        if (count > 0) alcCaptureSamples(mMicrophone, pcm.data(), count);
        return pcm;
    }

private:
    ALCdevice* mMicrophone;
};

class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice() {
        if (!mContext->context) Log::Warning("There is no sound device, so the game is silent");
    }

    std::unique_ptr<Voice> Play(AudioClip& clip, float position, const VoiceSettings& settings) override {
        // No source is named 0, so it stands alike for a missing context, an empty clip and a
        // failed alGenSources.
        ALuint source = 0;
        if (mContext->context && clip.samples() > 0) alGenSources(1, &source);
        // Also when the device has no source left: the sound is not heard, but takes its time.
        if (!source) return AudioDevice::Play(clip, position, settings);
        return std::make_unique<OpenAlVoice>(source, BufferOf(clip), position, settings);
    }

    std::unique_ptr<Recording> Record(int frequency) override {
        // In samples, and so the most that can wait between two calls of Take: 441000 at 44100 Hz.
        const int capacity = ToInt(static_cast<double>(frequency) * kCaptureSeconds);
        if (ALCdevice* microphone = alcCaptureOpenDevice(nullptr, frequency, AL_FORMAT_MONO16, capacity))
            return std::make_unique<OpenAlRecording>(microphone);
        Log::WarningOnce("There is no microphone, so recordings are silent");
        return AudioDevice::Record(frequency);
    }

private:
    std::shared_ptr<Buffer> BufferOf(AudioClip& clip) {
        // Lets go of the buffers of clips that are gone; a voice that still plays one holds it by
        // its own pointer.
        std::erase_if(mBuffers, [](const auto& entry) { return !entry.first; });
        std::shared_ptr<Buffer>& buffer = mBuffers[&clip];
        if (!buffer) buffer = std::make_shared<Buffer>(mContext, clip);
        return buffer;
    }

    std::shared_ptr<Context> mContext = std::make_shared<Context>();
    std::unordered_map<Ref<AudioClip>, std::shared_ptr<Buffer>> mBuffers;
};

}  // namespace

std::shared_ptr<AudioDevice> OpenSoundDevice() {
    return std::make_shared<OpenAlDevice>();
}

}  // namespace Device
