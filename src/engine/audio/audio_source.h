#pragma once

#include "engine/audio/audio_device.h"
#include "engine/scene/behaviour.h"

namespace Engine {

/// The player's ears. Sounds have no place, so they are heard the same wherever this is, and without one.
class AudioListener final : public Behaviour {
public:
    static void Describe(TypeBuilder<AudioListener>& type);

    /// Scales every source; counts from 0 to 1.
    static inline float volume = 1;
    /// Holds every source where it is.
    static inline bool pause = false;
};

/// Plays a clip in real time, whatever the time scale. A change of its fields is heard by the end of the frame.
/// Disabling it stops it.
class AudioSource final : public Behaviour {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    /// Counts from 0 to 1.
    float volume = 1;
    /// The speed, whatever its sign, up to 10. The sound stands still at 0.
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    /// Whether it plays each time it is enabled.
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    /// Another clip ends the playing of the last.
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// False while it is paused.
    bool isPlaying() const { return HasVoice() && !mPaused; }
    /// Seconds into the clip. Set while it is stopped, it is where the next `Play` starts.
    float time() const { return HasVoice() ? mVoice->Position() : mStart; }
    void SetTime(float seconds);

    /// Goes on after a `Pause`, and starts afresh otherwise. Does nothing without a clip or while disabled.
    void Play();
    void Pause();
    void UnPause();
    /// One-shots too.
    void Stop();
    /// Plays another clip once, besides whatever else it plays. Of very many at once, the oldest are cut short.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

private:
    struct OneShot {
        std::unique_ptr<Voice> voice;
        float volumeScale;
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void LateUpdate() override { ApplySettings(); }

    bool HasVoice() const { return mVoice && !mVoice->IsOver(); }
    VoiceSettings Settings(float volumeScale, bool loops) const;
    void ApplySettings();
    void StartVoice();

    std::shared_ptr<AudioClip> mClip;
    std::unique_ptr<Voice> mVoice;
    std::vector<OneShot> mOneShots;
    float mStart = 0;
    bool mPaused = false;
};

}  // namespace Engine
