#pragma once

#include <memory>

#include "engine/content/audio_clip.h"

namespace Engine {

struct VoiceSettings {
    /// From 0 to 1.
    float volume = 1;
    /// Not negative. The sound stands still at 0.
    float speed = 1;
    bool loops = false;
};

/// One playing of a clip. It falls silent when it is freed.
class Voice {
public:
    virtual ~Voice() = default;

    virtual void Apply(const VoiceSettings& settings) = 0;
    /// Seconds into the clip.
    virtual float Position() const = 0;
    virtual bool IsOver() const = 0;
};

/// The microphone, listening until it is freed.
class Recording {
public:
    virtual ~Recording() = default;

    /// What was heard since the last call, in one channel. Call it at least every few seconds.
    virtual std::vector<std::int16_t> Take() = 0;
};

/// What plays and records. This one is silent both ways, but keeps time by the engine's clock. Main thread only.
class AudioDevice {
public:
    static AudioDevice& Current();
    /// None brings the silent one back. Voices and recordings outlast their device.
    static void Install(std::shared_ptr<AudioDevice> device);

    virtual ~AudioDevice() = default;

    /// `position` lies inside the clip. Neither of the two answers none.
    virtual std::unique_ptr<Voice> Play(AudioClip& clip, float position, const VoiceSettings& settings);
    virtual std::unique_ptr<Recording> Record(int frequency);
};

}  // namespace Engine
