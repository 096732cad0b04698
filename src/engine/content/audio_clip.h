#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/object.h"

namespace Engine {

/// A decoded sound. Its samples never change, so any thread that holds the clip may read them.
class AudioClip final : public Asset {
public:
    static void Describe(TypeBuilder<AudioClip>& type);

    AudioClip() = default;
    /// Throws unless there are 1 to 8 channels and the frequency is positive.
    AudioClip(std::vector<std::int16_t> pcm, int channels, int frequency);

    /// Reads a WAV, Ogg or FLAC file, on any thread. Throws for what is none of these, or is absurdly long.
    static std::shared_ptr<AudioClip> Decode(ByteView file);

    /// The channels are interleaved.
    std::span<const std::int16_t> pcm() const { return mPcm; }
    int channels() const { return mChannels; }
    /// Samples a second.
    int frequency() const { return mFrequency; }
    /// Of one channel.
    int samples() const { return static_cast<int>(mPcm.size()) / mChannels; }
    /// In seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(mFrequency); }

private:
    std::vector<std::int16_t> mPcm;
    int mChannels = 1;
    int mFrequency = 44100;
};

}  // namespace Engine
