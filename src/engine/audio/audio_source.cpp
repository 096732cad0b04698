/*
 * Plays one main voice and a list of one-shots on the current audio device, both ruled by the
 * source's fields. Play and SetTime start the main voice through StartVoice, while ApplySettings
 * pushes volume, speed and looping to running voices and drops finished ones. Pausing only sets
 * the speed to 0, so a voice keeps its position.
 */
#include "engine/audio/audio_source.h"

#include <utility>

namespace Engine {
namespace {

constexpr size_t kMaxOneShots = 32;
constexpr float kMaxSpeed = 10;

}  // namespace

void AudioListener::Describe(TypeBuilder<AudioListener>& type) {
    type.StaticField("volume", &volume).StaticField("pause", &pause);
}

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    using T = AudioSource;
    type.Property("clip", &T::clip, &T::SetClip, Stored)
        .Field("volume", &T::volume, Stored)
        .Field("pitch", &T::pitch, Stored)
        .Field("loop", &T::loop, Stored)
        .Field("mute", &T::mute, Stored)
        .Field("playOnAwake", &T::playOnAwake, Stored)
        .Property("isPlaying", &T::isPlaying)
        .Property("time", &T::time, &T::SetTime)
        .Method("Play", &T::Play)
        .Method("Pause", &T::Pause)
        .Method("UnPause", &T::UnPause)
        .Method("Stop", &T::Stop)
        .Method("PlayOneShot", &T::PlayOneShot, Defaults(1));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == mClip) return;
    mClip = std::move(clip);
    mVoice.reset();
    mStart = 0;
}

void AudioSource::SetTime(float seconds) {
    mStart = Clamp(seconds, 0, mClip ? mClip->length() : 0);
    // A jump replaces the voice. While paused, the new one starts at speed 0 and waits.
    if (HasVoice()) StartVoice();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    // Read before UnPause, which clears mPaused and would make a resume look like a fresh start.
    const bool resumes = mPaused && HasVoice();
    UnPause();
    if (!resumes) StartVoice();
}

void AudioSource::Pause() {
    // With nothing to hold, the source is not paused, or a later one-shot would start frozen.
    mPaused = HasVoice() || !mOneShots.empty();
    ApplySettings();
}

void AudioSource::UnPause() {
    mPaused = false;
    ApplySettings();
}

void AudioSource::Stop() {
    mVoice.reset();
    mOneShots.clear();
    mStart = 0;
    mPaused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || clip->IsDestroyed() || !isActiveAndEnabled()) return;
    if (mOneShots.size() == kMaxOneShots) mOneShots.erase(mOneShots.begin());
    mOneShots.push_back({AudioDevice::Current().Play(*clip, 0, Settings(volumeScale, false)), volumeScale});
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

VoiceSettings AudioSource::Settings(float volumeScale, bool loops) const {
    // A scale above 1 can lift a quiet source, but not past full volume: 0.5 scaled by 3 is cut to
    // 1, and a listener at 0.4 then gives 0.4.
    return {.volume = mute ? 0 : Clamp01(Clamp01(volume) * volumeScale) * Clamp01(AudioListener::volume),
            .speed = mPaused || AudioListener::pause ? 0 : Clamp(std::abs(pitch), 0, kMaxSpeed),
            .loops = loops};
}

void AudioSource::ApplySettings() {
    // mClip is set whenever mVoice is, because SetClip drops the voice along with the old clip.
    if (mVoice && (mVoice->IsOver() || mClip->IsDestroyed())) mVoice.reset();
    if (mVoice) mVoice->Apply(Settings(1, loop));
    std::erase_if(mOneShots, [](const OneShot& shot) { return shot.voice->IsOver(); });
    for (const OneShot& shot : mOneShots) shot.voice->Apply(Settings(shot.volumeScale, false));
}

void AudioSource::StartVoice() {
    mVoice.reset();
    const float start = std::exchange(mStart, 0);
    if (!mClip || mClip->IsDestroyed()) return;
    const bool isInside = start < mClip->length();
    // A start at the very end wraps to 0 when looping and plays nothing otherwise.
    if (isInside || loop) mVoice = AudioDevice::Current().Play(*mClip, isInside ? start : 0, Settings(1, loop));
}

}  // namespace Engine
