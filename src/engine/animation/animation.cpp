#include "engine/animation/animation.h"

namespace Engine {

void Animation::Describe(TypeBuilder<Animation>& type) {
    type.Field("clip", &Animation::clip, Stored)
        .Field("clips", &Animation::clips, Stored)
        .Field("playAutomatically", &Animation::playAutomatically, Stored)
        .Field("speed", &Animation::speed, Stored)
        .Field("time", &Animation::time)
        .Property("isPlaying", &Animation::isPlaying)
        .Method("Play", &Animation::Play, Defaults(nullptr))
        .Method("Stop", &Animation::Stop);
}

bool Animation::Play(std::string_view name) {
    const auto named = std::ranges::find_if(clips, [&](const auto& each) { return each && each->name() == name; });
    const auto wanted = name.empty() ? clip : named != clips.end() ? *named : nullptr;
    if (!wanted) return false;
    mPlaying = wanted;
    time = speed < 0 ? wanted->length() : 0;
    Animate(0);
    return true;
}

void Animation::OnEnable() {
    Animated::OnEnable();
    if (playAutomatically) Play();
}

void Animation::Animate(float seconds) {
    if (!mPlaying) return;
    time = WrapTime(time + seconds * speed, mPlaying->length(), mPlaying->isLooping);
    mMixer.Add(*transform(), *mPlaying, time);
    if (!mPlaying->isLooping && time == (speed < 0 ? 0 : mPlaying->length())) Stop();
    mMixer.Apply();
}

}  // namespace Engine
