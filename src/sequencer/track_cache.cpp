/*
 * Works out effects that cannot be computed backwards once, then replays them by time. A cache
 * needs its track set before Build, since BuildInternal reaches everything through that track, and
 * mIsBuilt takes whatever BuildInternal reports. For animation, the bake runs the sequence frame
 * by frame while the animator records, and keeps the frame stretches in which it ran;
 * GetPlaybackAt later maps sequence time through those stretches to recorder time. The skeleton
 * cache steps its skeleton after that, and the sequence track's cache passes the work on to the
 * tracks of the sequence on its owner.
 */
#include "sequencer/track_cache.h"

#include <algorithm>
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;

namespace {

/// Activates an inactive actor for the time of a bake, without the scene ever counting it as saved.
void SetActiveUnsaved(const Ref<GameObject>& object, bool active) {
    const HideFlags flags = object->hideFlags;
    // The flag is on only while SetActive runs. The saved flags then go back exactly, so an object
    // that already had DontSave keeps it.
    object->hideFlags = static_cast<HideFlags>(static_cast<int>(flags) | static_cast<int>(HideFlags::DontSave));
    object->SetActive(active);
    object->hideFlags = flags;
}

}  // namespace

// Base

void FTrackCache::Build(bool rebuild) {
    if (mIsBuilt) {
        if (!rebuild) return;
        // Clearing comes first because ClearInternal works on the tracks that the last build
        // stored, and BuildInternal replaces that list.
        mIsBuilt = !ClearInternal();
    }
    mIsBuilt = BuildInternal();
}

void FTrackCache::Clear() {
    if (mIsBuilt) mIsBuilt = !ClearInternal();
}

// Animation

Ref<Engine::Animator> FAnimationTrackCache::Animator() const {
    const auto track = Track().As<FAnimationTrack>();
    return track ? track->Animator() : nullptr;
}

void FAnimationTrackCache::StartPlayback() {
    if (mInPlayback) return;
    const auto animator = Animator();
    // Leaves mInPlayback false, so the next call looks for the animator again.
    if (!animator) return;
    animator->SetEnabled(true);
    animator->StartPlayback();
    mInPlayback = true;
}

void FAnimationTrackCache::StopPlayback() {
    if (!mInPlayback) return;
    // The flag falls even when the animator is gone, so that a later StartPlayback is not held
    // back by it.
    if (const auto animator = Animator()) animator->StopPlayback();
    mInPlayback = false;
}

void FAnimationTrackCache::GetPlaybackAt(float time) {
    StartPlayback();
    const auto track = Track();
    const auto owner = track ? track->Owner() : nullptr;
    const auto animator = Animator();
    if (!owner || !animator || !owner->gameObject()->activeInHierarchy()) return;
    animator->playbackTime = ConvertSequenceTime(time);
    // A step of zero: it is there to show the pose at the playbackTime just set, not to move past
    // it.
    animator->Step(0);
}

float FAnimationTrackCache::ConvertSequenceTime(float time) const {
    const auto track = Track();
    const auto sequence = track ? track->Sequence() : nullptr;
    const auto animator = Animator();
    if (!sequence || !animator) return 0;
    const float inverse = sequence->InverseFrameRate();
    // The recording has no gaps, so earlier stretches count in full and the one around `time` in
    // part. At 30 frames a second, with stretches 10 to 20 and 40 to 50 and Length as end minus
    // start, 1.5 s gives 10/30 + (1.5 - 40/30) + 0.0001, about 0.5001. 1.0 s lies in the gap and
    // gives 10/30 - 0.0001, about 0.3332.
    float recorded = 0;
    for (const FrameRange& range : mValidFrameRanges) {
        const float start = static_cast<float>(range.start) * inverse;
        if (start > time) {
            // Where one stretch ends in the recording the next one begins, so the small offset
            // keeps a time in the gap on the earlier side.
            recorded += -0.0001f;
            break;
        }
        if (static_cast<float>(range.end) * inverse > time) {
            recorded += time - start + 0.0001f;
            break;
        }
        recorded += static_cast<float>(range.Length()) * inverse;
    }
    const float first = animator->recorderStartTime();
    // std::clamp requires its lower bound not to exceed the upper one; the inner max ensures that
    // when the recording is shorter than the margin of 0.0001 s.
    return std::clamp(recorded, first, std::max(first, animator->recorderStopTime() - 0.0001f));
}

std::vector<Ref<FTrack>> FAnimationTrackCache::GetTracksToUpdate(
    std::vector<Ref<FAnimationTrack>>& animationTracks) const {
    // The caller has to pass `animationTracks` empty, as it is only appended to. The result keeps
    // the order of the timelines and their tracks, and the bake updates events in that order.
    std::vector<Ref<FTrack>> tracks;
    const auto own = Track();
    const auto sequence = own ? own->Sequence() : nullptr;
    if (!sequence) return tracks;
    const auto owner = own->Owner();
    for (const auto& timeline : sequence->Timelines()) {
        if (!timeline) continue;
        for (const auto& track : timeline->Tracks()) {
            if (!track || !track->enabled() || track->Owner() != owner) continue;
            if (auto animation = track.As<FAnimationTrack>()) {
                animationTracks.push_back(animation);
                tracks.push_back(track);
            } else if (track.As<FTransformTrack>()) {
                tracks.push_back(track);
            }
        }
    }
    return tracks;
}

bool FAnimationTrackCache::BuildInternal() {
    const auto own = Track().As<FAnimationTrack>();
    if (!own) return false;
    mTracksCached.clear();
    const auto tracks = GetTracksToUpdate(mTracksCached);
    mValidFrameRanges.clear();
    const auto animator = Animator();
    const auto sequence = own->Sequence();
    const auto actor = own->Owner();
    // The refusals from here to the length check come before the scene is touched, so they have
    // nothing to put back. The frame rate must be positive because the bake's step is its inverse.
    if (mTracksCached.empty() || !animator || !animator->runtimeAnimatorController || !sequence || !actor ||
        sequence->FrameRate() <= 0)
        return false;
    if (sequence->Length() > kMaxBakedFrames) {
        Log::Error(
            "FAnimationTrackCache: {0} is {1} frames long, more than the {2} that a bake runs; {3} plays unbaked",
            sequence->FileName(), sequence->Length(), kMaxBakedFrames, own->gameObject()->name());
        return false;
    }

    // Two poses are in play. This one is where the actor stands now, perhaps in the middle of the
    // sequence, and is put back at the end; the track's own snapshot is the pose from before the
    // sequence, from which the bake has to start.
    TransformSnapshot snapshot(actor, false);
    if (const auto& held = mTracksCached.front()->Snapshot())
        held->Restore(own->restoreOwnerOnStop, own->restoreOwnerChildrenOnStop);

    // Read before the bake changes them, so that the code after the recording can return the
    // sequence and the actor to this state.
    const auto object = actor->gameObject();
    const bool wasActive = object->activeSelf();
    const float speed = sequence->Speed();
    const int frame = sequence->CurrentFrame();
    const bool wasPlaying = sequence->IsPlaying();
    const bool wasStopped = sequence->IsStopped();
    if (speed != 1) sequence->SetSpeed(1);
    animator->speed = 1;
    if (!wasStopped) sequence->Stop();
    if (!wasActive) SetActiveUnsaved(object, true);
    for (const auto& track : mTracksCached) {
        track->SetCache(nullptr);
        track->Stop();
    }

    const AnimatorCullingMode culling = animator->cullingMode;
    // Culling could otherwise leave an actor out of view unanimated while it is being recorded.
    animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
    animator->SetEnabled(true);
    for (int layer = 0; layer < animator->layerCount(); ++layer) animator->SetLayerWeight(layer, 0);
    animator->StartRecording();
    const bool recording = animator->recorderMode() == AnimatorRecorderMode::Record;
    if (recording) {
        // Recording begins with the animator off, so that a stretch opens only when an event
        // switches it on.
        animator->SetEnabled(false);
        const float step = 1.0f / static_cast<float>(sequence->FrameRate());
        FrameRange open{};
        for (std::int64_t f = 0; f <= sequence->Length(); ++f) {
            // Events can switch the animator on or off, so its state is read before and after
            // them. On at frame 10 and off at frame 20 gives Step(0) and {10, 10} at frame 10, one
            // full step at each of frames 11 to 20, and {10, 20} stored: ten steps of recorded
            // time.
            const bool wasRunning = animator->enabled();
            for (const auto& track : tracks)
                if (track) track->UpdateEvents(static_cast<int>(f), step * static_cast<float>(f));
            if (wasRunning) {
                ++open.end;
                if (animator->enabled()) {
                    animator->Step(step);
                } else {
                    // The time up to this frame still belongs to the stretch, so the animator is
                    // switched back on for this last step alone.
                    animator->SetEnabled(true);
                    animator->Step(step);
                    animator->SetEnabled(false);
                    mValidFrameRanges.push_back(open);
                }
            } else if (animator->enabled()) {
                animator->Step(0);
                open = {static_cast<int>(f), static_cast<int>(f)};
            }
        }
        // An animator still running at the end ran until then: without its stretch it would show its first pose.
        if (animator->enabled()) mValidFrameRanges.push_back(open);
        // shared_from_this throws unless a std::shared_ptr already owns this cache.
        for (const auto& track : mTracksCached) track->SetCache(shared_from_this());
        SetTrack(mTracksCached.front());
        Log::Info("FAnimationTrackCache Build success, {0} {1} {2} {3} {4}", own->gameObject()->name(),
                  own->GetInstanceID(), animator->gameObject()->name(), animator->GetInstanceID(),
                  actor->GetInstanceID());
        animator->StopRecording();
    }

    if (!wasActive) SetActiveUnsaved(object, false);
    if (speed != 1) sequence->SetSpeed(speed);
    animator->cullingMode = culling;
    if (!wasStopped) {
        // Frame 45 at 30 frames a second resumes at 1.5 s.
        const float time = static_cast<float>(frame) * sequence->InverseFrameRate();
        if (wasPlaying)
            sequence->Play(time);
        else
            sequence->SetCurrentTime(time);
    }
    // Follows the resumed sequence, so that the saved pose is applied over whatever that did to
    // the transform. The snapshot was taken without children, so the second flag finds none to
    // restore.
    snapshot.Restore(own->restoreOwnerOnStop, own->restoreOwnerChildrenOnStop);
    return recording;
}

bool FAnimationTrackCache::ClearInternal() {
    StopPlayback();
    for (const auto& track : mTracksCached)
        if (track) track->SetCache(nullptr);
    mTracksCached.clear();
    return true;
}

// Skeleton

bool FSkeletonAnimationTrackCache::HasSkeleton(const Ref<Transform>& actor) {
    return actor &&
           (actor->GetComponent<Skeletal::SkeletonAnimation>() || actor->GetComponent<Skeletal::SkeletonAnimator>());
}

bool FSkeletonAnimationTrackCache::BuildInternal() {
    const auto track = Track();
    const auto owner = track ? track->Owner() : nullptr;
    if (!owner) return false;
    mAnimation = owner->GetComponent<Skeletal::SkeletonAnimation>();
    mDriver = owner->GetComponent<Skeletal::SkeletonAnimator>();
    if (!mAnimation && !mDriver) return false;
    // The next GetPlaybackAt measures its step from this time, so a new recording has to begin at
    // 0.
    mAnimationLastTime = 0;
    return FAnimationTrackCache::BuildInternal();
}

bool FSkeletonAnimationTrackCache::ClearInternal() {
    mAnimationLastTime = 0;
    // With both references gone, GetPlaybackAt does nothing until the next build.
    mAnimation = nullptr;
    mDriver = nullptr;
    return FAnimationTrackCache::ClearInternal();
}

void FSkeletonAnimationTrackCache::GetPlaybackAt(float time) {
    if (!mAnimation && !mDriver) return;
    FAnimationTrackCache::GetPlaybackAt(time);
    if (mAnimation) {
        // Going forwards the step is the difference: from 2.0 s to 2.5 s it is 0.5. Going back to
        // 1.5 s it is the whole 1.5.
        mAnimation->Step(time < mAnimationLastTime ? time : time - mAnimationLastTime);
        mAnimationLastTime = time;
    }
    // Comes after the base call has put the animator at its recorded time, and adds no time of its
    // own.
    if (mDriver) mDriver->Step(0);
}

// Nested sequence

bool FSequenceTrackCache::BuildInternal() {
    const auto track = Track().As<FSequenceTrack>();
    const auto nested = track ? track->OwnerSequence() : nullptr;
    const auto outer = track ? track->Sequence() : nullptr;
    // Having nothing to bake counts as built.
    if (!nested || !outer) return true;
    // The direction is that of the outer sequence, not of the nested one. Tracks that need a cache
    // in the editor get one in either direction.
    const bool forward = outer->IsPlayingForward();
    for (const auto& timeline : nested->Timelines()) {
        if (!timeline) continue;
        for (const auto& each : timeline->Tracks())
            if (each && ((each->RequiresForwardCache() && forward) || (each->RequiresBackwardsCache() && !forward) ||
                         each->RequiresEditorCache()))
                each->CreateCache();
    }
    return true;
}

bool FSequenceTrackCache::ClearInternal() {
    const auto track = Track().As<FSequenceTrack>();
    const auto nested = track ? track->OwnerSequence() : nullptr;
    if (!nested) return true;
    nested->DestroyTrackCaches();
    FAnimationTrack::DeleteAnimationPreviews(nested);
    return true;
}

void FSequenceTrackCache::GetPlaybackAt(float time) {
    const auto track = Track();
    const auto outer = track ? track->Sequence() : nullptr;
    if (!outer) return;
    // The cast drops the fraction: 0.99 s at 30 frames a second is 29.7 and updates frame 29.
    track->UpdateEventsEditor(static_cast<int>(static_cast<float>(outer->FrameRate()) * time), time);
}

// Sequence track

void FTrackCache::Describe(TypeBuilder<FTrackCache>& type) {
    using T = FTrackCache;
    type.Property("Track", &T::Track, &T::SetTrack)
        .Property("IsBuilt", &T::IsBuilt)
        .Method("Build", &T::Build, Defaults(true))
        .Method("Clear", &T::Clear)
        .Method("GetPlaybackAt", &T::GetPlaybackAt);
}

void FSequenceTrack::Describe(TypeBuilder<FSequenceTrack>& type) {
    type.Base<FTrack>();
}

Ref<FSequence> FSequenceTrack::OwnerSequence() {
    // An empty result is not final: each call looks again until the owner has a sequence.
    if (!mOwnerSequence)
        if (const auto owner = Owner()) mOwnerSequence = owner->GetComponent<FSequence>();
    return mOwnerSequence;
}

void FSequenceTrack::Init() {
    FTrack::Init();
    if (Application::isPlaying) SetEnabled(true);
}

void FSequenceTrack::CreateCache() {
    if (HasCache()) return;
    auto cache = std::make_shared<FSequenceTrackCache>();
    // The track has to be set before Build, which finds both the nested and the outer sequence
    // through it.
    cache->SetTrack(this);
    SetCache(cache);
    cache->Build(true);
}

void FSequenceTrack::ClearCache() {
    if (!mCache) return;
    // Clear needs the cache intact to reach the nested sequence, so the reference is dropped
    // afterwards.
    if (mCache->IsBuilt()) mCache->Clear();
    mCache = nullptr;
}

}  // namespace Ravo
