/*
 * Offers scripts helpers for animation clips and curves, and plays a list of sequences one after
 * another. The player keeps the index of the current entry, with -1 for none; Play sets it, and
 * CheckSequence, run from one of the two update callbacks, moves it on when the entry has
 * finished.
 */
#include "sequencer/utility.h"

#include <cmath>

#include "engine/animation/animation_clip.h"
#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;

void FUtility::Describe(TypeBuilder<FUtility>& type) {
    type.StaticProperty(
            "RAVO_VERSION", +[] { return RAVO_VERSION; })
        .Static("IsAnimationEditable",
                [](const std::shared_ptr<AnimationClip>& clip) { return IsAnimationEditable(clip.get()); })
        .Static("ResizeCurve", [](AnimationCurve curve, float length) {
            // The curve was taken by value, so the change is made to a copy and returned.
            ResizeCurve(curve, length);
            return curve;
        });
}

bool FUtility::IsAnimationEditable(const AnimationClip* clip) {
    if (!clip) return true;
    if ((static_cast<int>(clip->hideFlags) & 8) != 0) return false;
    return !clip->isLooping;
}

void FUtility::ResizeCurve(AnimationCurve& curve, float newLength) {
    auto keys = curve.keys();
    // A curve of no length has no ratio to stretch by, so it gets keys of value 1 at 0 and at the
    // new length.
    if (keys.empty() || keys.back().time == 0) {
        curve.AddKey({0, 1});
        curve.AddKey({newLength, 1});
        return;
    }
    const float ratio = newLength / keys.back().time;
    for (auto& key : keys) {
        // Stretching from 2 s to 3 s gives a ratio of 1.5: a key at 0.5 s moves to 0.75 s, which
        // is 22.5 thirtieths, and in the default rounding mode snaps to 22/30, about 0.733 s.
        // Tangents are value over time, so they shrink by the same ratio.
        key.time = std::nearbyint(ratio * key.time * 30) / 30;
        key.inTangent /= ratio;
        key.outTangent /= ratio;
    }
    curve.SetKeys(std::move(keys));
}

void FSequencePlayer::Describe(TypeBuilder<FSequencePlayer>& type) {
    using T = FSequencePlayer;
    type.Field("Sequences", &T::Sequences, Stored)
        .Field("InitAllOnStart", &T::initAllOnStart, Stored)
        .Field("PlayOnStart", &T::playOnStart, Stored)
        .Field("UpdateMode", &T::updateMode, Stored)
        .Property("IsPlaying", &T::IsPlaying)
        .Property("CurrentSequence", &T::CurrentSequence)
        .Method("InitAll", &T::InitAll)
        .Method("Play", &T::Play, Defaults(0))
        .Method("Stop", &T::Stop)
        .Method("CheckSequence", &T::CheckSequence);
}

void FSequencePlayer::InitAll() {
    for (const auto& sequence : Sequences)
        if (sequence) sequence->Init();
}

void FSequencePlayer::Play(int index) {
    if (mCurrentSequence >= 0 && mCurrentSequence < static_cast<int>(Sequences.size()) && Sequences[mCurrentSequence])
        Sequences[mCurrentSequence]->Pause();
    // Set even for an index outside the list, so IsPlaying holds for one that is too large until
    // CheckSequence resets it to -1.
    mCurrentSequence = index;
    if (index < 0 || index >= static_cast<int>(Sequences.size()) || !Sequences[index]) return;
    const auto sequence = Sequences[index];
    sequence->updateMode = updateMode;
    if (!sequence->IsStopped()) sequence->Stop();
    sequence->Play();
}

void FSequencePlayer::Stop(bool reset) {
    for (const auto& sequence : Sequences)
        if (sequence) sequence->Stop(reset);
}

void FSequencePlayer::CheckSequence() {
    if (mCurrentSequence < 0) return;
    const bool inside = mCurrentSequence < static_cast<int>(Sequences.size());
    const auto sequence = inside ? Sequences[mCurrentSequence] : nullptr;
    // An empty entry counts as finished and is passed over.
    if (sequence && !sequence->IsFinished()) return;
    // The index rises before the call, so the pause at the start of Play meets the next entry, not
    // the finished one.
    if (inside && mCurrentSequence + 1 < static_cast<int>(Sequences.size()))
        Play(++mCurrentSequence);
    else
        mCurrentSequence = -1;
}

void FSequencePlayer::Start() {
    if (initAllOnStart) InitAll();
    if (playOnStart) Play(0);
}

void FSequencePlayer::LateUpdate() {
    // Mode 1 checks in FixedUpdate and all others here, so a given mode uses just one of the two
    // callbacks.
    if (updateMode != 1) CheckSequence();
}

void FSequencePlayer::FixedUpdate() {
    if (updateMode == 1) CheckSequence();
}

}  // namespace Ravo
