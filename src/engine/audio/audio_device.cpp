/*
 * Stands in for sound hardware by keeping time without making sound. Voices and recordings work
 * out their progress from the clock whenever asked, so nothing has to update them. Installing
 * another device replaces this behaviour for callers of `Current`.
 */
#include "engine/audio/audio_device.h"

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/immortal.h"
#include "engine/core/maths.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

double Now() {
    return Clock::Current().Elapsed();
}

class SilentVoice final : public Voice {
public:
    SilentVoice(float length, float position, const VoiceSettings& settings)
        : mLength(length), mPosition(position), mSettings(settings) {}

    void Apply(const VoiceSettings& settings) override {
        // The old speed must be settled before the new settings arrive: 2 seconds at speed 1, then
        // 3 at speed 2, reach 8.
        mPosition = Reached();
        mSince = Now();
        mSettings = settings;
    }
    float Position() const override { return static_cast<float>(Reached()); }
    bool IsOver() const override { return Reached() + kTimeTolerance >= mLength && !Repeats(); }

private:
    // A clip without length cannot repeat, as the remainder by zero is not a number.
    bool Repeats() const { return mSettings.loops && mLength > 0; }
    double Reached() const {
        const double position = mPosition + (Now() - mSince) * mSettings.speed;
        return Repeats() ? std::fmod(position, mLength) : std::min(position, mLength);
    }

    double mLength;
    double mPosition;
    double mSince = Now();
    VoiceSettings mSettings;
};

class SilentRecording final : public Recording {
public:
    explicit SilentRecording(int frequency) : mFrequency(frequency) {}

    std::vector<std::int16_t> Take() override {
        // Counts from the start of the recording, so rounding does not add up over calls. At
        // frequency 10, calls at 0.26 and 0.5 seconds give 3 and then 2 samples, all zero.
        const auto heard = ToInt<size_t>(std::round((Now() - mSince) * mFrequency));
        return std::vector<std::int16_t>(heard - std::exchange(mTaken, heard));
    }

private:
    int mFrequency;
    double mSince = Now();
    size_t mTaken = 0;
};

}  // namespace

AudioDevice& AudioDevice::Current() {
    const auto& installed = Immortal<std::shared_ptr<AudioDevice>>();
    // The base class is itself the silent device, and serves again after a null one is installed.
    return installed ? *installed : Immortal<AudioDevice>();
}

void AudioDevice::Install(std::shared_ptr<AudioDevice> device) {
    Immortal<std::shared_ptr<AudioDevice>>() = std::move(device);
}

std::unique_ptr<Voice> AudioDevice::Play(AudioClip& clip, float position, const VoiceSettings& settings) {
    return std::make_unique<SilentVoice>(clip.length(), position, settings);
}

std::unique_ptr<Recording> AudioDevice::Record(int frequency) {
    return std::make_unique<SilentRecording>(frequency);
}

}  // namespace Engine
