/*
 * Plays one clip at a time on the component's transform through a ClipMixer. Play looks a clip up
 * and PlayClip winds it and shows its first pose; from then on the frame loop calls Animate.
 * AnimationState keeps no progress of its own but reads and changes its owner's, so it needs the
 * owner to exist.
 */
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
        .Method("Stop", &Animation::Stop)
        .Method("GetState", &Animation::GetState, Defaults(nullptr));
}

std::shared_ptr<AnimationClip> Animation::Find(std::string_view name) const {
    // Passes over null entries; of two clips with the same name the first is found.
    const auto named = std::ranges::find_if(clips, [&](const auto& each) { return each && each->name() == name; });
    return name.empty() ? clip : named != clips.end() ? *named : nullptr;
}

std::shared_ptr<AnimationState> Animation::GetState(std::string_view name) {
    const std::shared_ptr<AnimationClip> found = Find(name);
    return found ? std::make_shared<AnimationState>(this, found) : nullptr;
}

bool Animation::Play(std::string_view name) {
    std::shared_ptr<AnimationClip> wanted = Find(name);
    if (!wanted) return false;
    PlayClip(std::move(wanted));
    return true;
}

void Animation::PlayClip(std::shared_ptr<AnimationClip> wanted) {
    // Played backwards, a clip starts at its end.
    time = speed < 0 ? wanted->length() : 0;
    mPlaying = std::move(wanted);
    Animate(0);
}

void Animation::OnEnable() {
    // Puts the component on the list whose steps call Animate; without it the first pose would
    // stand still.
    Animated::OnEnable();
    if (playAutomatically) Play();
}

void Animation::Animate(float seconds) {
    if (!mPlaying) return;
    time = WrapTime(time + seconds * speed, mPlaying->length(), mPlaying->isLooping);
    mMixer.Add(*transform(), *mPlaying, time);
    // The exact comparison relies on WrapTime to hold a clip that does not loop precisely at its
    // end, which is 0 when played backwards.
    if (!mPlaying->isLooping && time == (speed < 0 ? 0 : mPlaying->length())) Stop();
    // Comes after Stop, so the last pose is still written, and a clip that a setter's script
    // starts here is not stopped again.
    mMixer.Apply();
}

void AnimationState::Describe(TypeBuilder<AnimationState>& type) {
    type.Field("clip", &AnimationState::clip)
        .Property("name", &AnimationState::name)
        .Property("length", &AnimationState::length)
        .Property("enabled", &AnimationState::enabled, &AnimationState::SetEnabled)
        .Property("time", &AnimationState::time, &AnimationState::SetTime)
        .Property("normalizedTime", &AnimationState::normalizedTime)
        .Property("speed", &AnimationState::speed, &AnimationState::SetSpeed);
}

bool AnimationState::enabled() const {
    return mOwner->playing() == clip;
}

void AnimationState::SetEnabled(bool enabled) {
    // Without this, enabling the clip that plays would start it over, and disabling one that does
    // not would stop another.
    if (enabled == this->enabled()) return;
    if (enabled) {
        mOwner->PlayClip(clip);
    } else {
        mOwner->Stop();
    }
}

float AnimationState::time() const {
    return enabled() ? mOwner->time : 0;
}

void AnimationState::SetTime(float time) {
    // The time is the owner's, so winding a clip that does not play would move another one. The
    // pose follows at the next Animate.
    if (enabled()) mOwner->time = time;
}

float AnimationState::speed() const {
    return mOwner->speed;
}

void AnimationState::SetSpeed(float speed) {
    mOwner->speed = speed;
}

}  // namespace Engine
