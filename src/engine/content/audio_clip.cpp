/*
 * Decodes a sound file held in memory into interleaved 16-bit samples with libsndfile. Decode
 * opens the bytes through the callbacks of MemoryFile, ReadSamples pulls the sound out block by
 * block, and the AudioClip constructor checks the format.
 */
#include "engine/content/audio_clip.h"

#include <sndfile.h>

#include "engine/core/format.h"
#include "engine/reflect/type_builder.h"

namespace Engine {
namespace {

constexpr int kMaxChannels = 8;
/// About 25 minutes of stereo at 44.1 kHz.
constexpr size_t kMaxSamples = size_t{1} << 27;

/// A file in memory, as the decoder reads it.
struct MemoryFile {
    ByteView bytes;
    sf_count_t position = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        // The position stays within the file: in one of 100 bytes, moving on by 20 from 90 stops
        // at 100. Read relies on this for a remainder that is not negative.
        return Of(self).position = origin + std::clamp(offset, -origin, Length(self) - origin);
    }

    static sf_count_t Read(void* target, sf_count_t count, void* self) {
        // At the end of the file this gives 0, which tells the decoder that nothing is left.
        count = std::clamp<sf_count_t>(count, 0, Length(self) - Tell(self));
        std::copy_n(Of(self).bytes.begin() + Tell(self), count, static_cast<std::uint8_t*>(target));
        Of(self).position += count;
        return count;
    }
};

/// In blocks, since the length in a header cannot be trusted, and as floats, which every format gives at one scale.
std::vector<std::int16_t> ReadSamples(SNDFILE& sound, int channels) {
    constexpr size_t kBlockFrames = 4096;
    std::vector<float> block(kBlockFrames * channels);
    std::vector<std::int16_t> pcm;
    for (sf_count_t count = 0; (count = sf_read_float(&sound, block.data(), std::ssize(block))) > 0;) {
        // Counts the samples of all channels together. It is checked before a block is added, so
        // the result can pass the limit by less than one block.
        if (pcm.size() > kMaxSamples) throw Exception("The sound is too long");
        // Full scale is 1, so 0.5 becomes 16384 and -1 becomes -32768.
        for (const float sample : std::span(block).first(count)) pcm.push_back(ToInt<std::int16_t>(sample * 32768.0));
    }
    return pcm;
}

}  // namespace

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
    type.Property("channels", &AudioClip::channels)
        .Property("frequency", &AudioClip::frequency)
        .Property("samples", &AudioClip::samples)
        .Property("length", &AudioClip::length);
}

AudioClip::AudioClip(std::vector<std::int16_t> pcm, int channels, int frequency)
    : mPcm(std::move(pcm)), mChannels(channels), mFrequency(frequency) {
    // samples() and length() divide by these two, so neither may be 0.
    if (channels < 1 || channels > kMaxChannels || frequency < 1) {
        throw Exception(Format("No sound has {0} channels at {1} Hz", channels, frequency));
    }
}

std::shared_ptr<AudioClip> AudioClip::Decode(ByteView file) {
    MemoryFile memory{file};
    // The empty slot is the one for writing, which a file opened for reading does not need.
    SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO info{};
    // Declared after `memory`, and so closed before it goes; the decoder keeps a pointer to it.
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open_virtual(&access, SFM_READ, &info, &memory),
                                                              sf_close);
    if (!sound) throw Exception("The file is no sound of a known format");
    return std::make_shared<AudioClip>(ReadSamples(*sound, info.channels), info.channels, info.samplerate);
}

}  // namespace Engine
