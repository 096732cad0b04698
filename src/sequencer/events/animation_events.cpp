/*
 * Plays animation clips on the animator found under a track's owner, either live through the
 * track's events or from a recorded cache. Caches live in a table on the sequence, one for each
 * owner, so several tracks may share one and only the track the cache names drives it. Live,
 * `OnInit` resolves the layer that `OnTrigger` then plays on. Events that touch form a chain: at
 * the seams between them the animator is left running, and only the ends of the chain start it or
 * switch it off.
 */
#include "sequencer/events/animation_events.h"

#include <climits>
#include <cmath>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/sequence.h"
#include "sequencer/track_cache.h"
#include "sequencer/utility.h"

namespace Ravo {

using namespace Engine;

void FAnimationTrack::Describe(TypeBuilder<FAnimationTrack>& type) {
    type.Field("LayerName", &FAnimationTrack::LayerName, Stored).Field("LayerId", &FAnimationTrack::LayerId, Stored);
}

Ref<Engine::Animator> FAnimationTrack::Animator() {
    // Looked up on first use and then kept. A failed search is not remembered, so the next call
    // tries again.
    if (!mAnimator)
        if (const auto owner = Owner()) mAnimator = owner->GetComponentInChildren<Engine::Animator>();
    return mAnimator;
}

bool FAnimationTrack::PlaysCache() const {
    // Holding a cache is not enough: with two tracks on one cache, both playing it would sample it
    // twice in a frame.
    return mCache && mCache->Track() == this;
}

void FAnimationTrack::StepEvents(FSequence* sequence, const FTimeline* timeline, int frame, float time) {
    if (sequence && sequence->Speed() != 1 && !mCache)
        if (const auto animator = Animator()) animator->speed = sequence->Speed();
    // There are three cases: the driving track samples the cache, a track whose cache is driven by
    // another does nothing, and a track without a cache runs its events live.
    if (PlaysCache())
        mCache->GetPlaybackAt(time);
    else if (!mCache)
        FTrack::StepEvents(sequence, timeline, frame, time);
}

void FAnimationTrack::UpdateEventsEditor(int, float time) {
    if (PlaysCache()) mCache->GetPlaybackAt(time);
}

void FAnimationTrack::Stop() {
    if (PlaysCache()) {
        // The cast is unchecked, so an animation track may only ever be given a
        // `FAnimationTrackCache` or a class derived from it.
        std::static_pointer_cast<FAnimationTrackCache>(mCache)->StopPlayback();
        if (const auto animator = Animator()) animator->SetEnabled(false);
    }
    FTransformTrack::Stop();
    // Cleared last, because `Animator()` fills it again whenever it is called. The next run then
    // searches the owner afresh.
    mAnimator = nullptr;
}

std::shared_ptr<FAnimationTrackCache> FAnimationTrack::GetAnimationPreview(FTrack& track, bool create) {
    const auto sequence = track.Sequence();
    const auto owner = track.Owner();
    if (!sequence || !owner) return nullptr;
    auto& table = sequence->AnimationPreviews();
    // An actor that is gone takes its entry with it.
    std::erase_if(table, [](const auto& entry) { return !entry.first; });
    // Searched only after the stale entries are erased, so the iterator cannot be left pointing at
    // a removed one.
    const auto found = table.find(owner);
    // An existing cache is returned with whatever track it already has; only a new one is given
    // the asking track.
    if (found != table.end()) return found->second;
    if (!create) return nullptr;
    std::shared_ptr<FAnimationTrackCache> cache = FSkeletonAnimationTrackCache::HasSkeleton(owner)
                                                      ? std::make_shared<FSkeletonAnimationTrackCache>()
                                                      : std::make_shared<FAnimationTrackCache>();
    cache->SetTrack(&track);
    table.emplace(owner, cache);
    return cache;
}

void FAnimationTrack::DeleteAnimationPreview(FTrack& track) {
    const auto sequence = track.Sequence();
    if (!sequence || !track.Cache()) return;
    auto& table = sequence->AnimationPreviews();
    // Found by the cache itself rather than by owner, so it still works when the track's owner has
    // changed or is gone.
    const auto found = std::ranges::find_if(table, [&](const auto& entry) { return entry.second == track.Cache(); });
    if (found == table.end()) return;
    // This copy keeps the cache alive once its entry is erased, so that `Clear` can still run on
    // it.
    const auto cache = found->second;
    table.erase(found);
    cache->Clear();
}

void FAnimationTrack::DeleteAnimationPreviews(Ref<FSequence> sequence) {
    if (!sequence) return;
    // The table is moved out first, so nothing that `Clear` sets off can change the map while it
    // is being walked.
    auto table = std::exchange(sequence->AnimationPreviews(), {});
    for (const auto& [actor, cache] : table)
        if (cache) cache->Clear();
}

void FAnimationTrack::CreateCache() {
    Log::Info("CreateCache {0}", gameObject()->name());
    if (const auto cache = GetAnimationPreview(*this)) {
        // A shared cache may have lost its driving track; this one then takes over, while a track
        // already in place is kept.
        if (!cache->Track()) cache->SetTrack(this);
        cache->Build(true);
    }
}

void FAnimationTrack::ClearCache() {
    Log::Info("ClearCache {0}", gameObject()->name());
    if (const auto cache = std::static_pointer_cast<FAnimationTrackCache>(mCache)) {
        // With two tracks recorded, clearing one rebuilds the cache for the other; with one, the
        // cache is deleted. While the sequence discards its caches, rebuilding would be wasted
        // work, so each is deleted.
        if (cache->NumberTracksCached() > 1 && !FSequence::DiscardingCaches())
            cache->Build(true);
        else
            DeleteAnimationPreview(*this);
    }
    // Must come last, since `DeleteAnimationPreview` finds the table entry through the track's
    // cache.
    mCache = nullptr;
}

bool FAnimationTrack::CanCreateCache() const {
    // The cast is needed because `Animator()` stores what it finds; nothing else about the track
    // changes.
    const auto animator = const_cast<FAnimationTrack*>(this)->Animator();
    if (!animator || !animator->runtimeAnimatorController) return false;
    // One play event without a clip rules the cache out. Other kinds of event are ignored, and a
    // track without events passes.
    return std::ranges::all_of(Events(), [](const auto& event) {
        const auto play = event.template As<FPlayAnimationEvent>();
        return !play || play->AnimationClip != nullptr;
    });
}

bool FAnimationTrack::HasAnimationOnFrame(int frame) const {
    std::vector<Ref<FEvent>> found;
    const int count = GetEventsAt(frame, found);
    for (int i = 0; i < std::min(count, 2); ++i)
        if (const auto play = found[i].As<FPlayAnimationEvent>(); play && play->AnimationClip) return true;
    return false;
}

void FPlayAnimationEvent::Describe(TypeBuilder<FPlayAnimationEvent>& type) {
    using T = FPlayAnimationEvent;
    type.Field("TriggerName", &T::TriggerName, Stored)
        .Field("AnimationClip", &T::AnimationClip, Stored)
        .Field("BlendLength", &T::BlendLength, Stored)
        .Field("StartOffset", &T::StartOffset, Stored)
        .Field("StateHash", &T::StateHash, Stored)
        .Field("EditorAnimationClipPath", &T::EditorAnimationClipPath, Stored)
        .Field("ClipName", &T::ClipName, Stored)
        .Field("StateName", &T::StateName, Stored)
        .Field("IsFinalClip", &T::IsFinalClip, Stored)
        .Field("AnimationClipIndex", &T::AnimationClipIndex, Stored)
        .Field("ControlsAnimation", &T::ControlsAnimation, Stored)
        .Property("IsBlending", &T::IsBlending)
        .Method("GetMaxStartOffset", &T::GetMaxStartOffset);
}

FAnimationTrack* FPlayAnimationEvent::AnimationTrack() const {
    // Null both without a track and on a track of another kind, so callers have to test the
    // result.
    return dynamic_cast<FAnimationTrack*>(Track().get());
}

Ref<FEvent> FPlayAnimationEvent::Previous() const {
    const auto track = Track();
    return track && mId > 0 ? track->GetEvent(mId - 1) : nullptr;
}

std::optional<std::string> FPlayAnimationEvent::Text() const {
    return AnimationClip ? AnimationClip->name() : "!Missing!";
}

int FPlayAnimationEvent::GetMaxLength() const {
    if (!AnimationClip || FUtility::IsAnimationEditable(AnimationClip.get()) || AnimationClip->isLooping)
        return INT_MAX;
    // A clip of 2 s at 30 frames per second has 60 frames; with a start offset of 10, at most 50
    // are left to play. Looping and editable clips have no such limit.
    return ToInt(std::nearbyint(AnimationClip->length() * AnimationClip->frameRate - static_cast<float>(StartOffset)));
}

int FPlayAnimationEvent::GetMaxStartOffset() const {
    if (!AnimationClip) return 0;
    if (AnimationClip->isLooping) return Length();
    // The same 60-frame clip in an event of 45 frames can start at most 15 frames in.
    return ToInt(std::nearbyint(AnimationClip->length() * AnimationClip->frameRate)) - Length();
}

bool FPlayAnimationEvent::IsBlending() const {
    const auto previous = Previous().As<FPlayAnimationEvent>();
    auto* track = AnimationTrack();
    // The ranges must touch exactly: a previous end of 30 blends with a start of 30, but not with
    // 31.
    if (!previous || !track || previous->EndFrame() != StartFrame()) return false;
    const auto animator = track->Animator();
    return animator && animator->runtimeAnimatorController && previous->AnimationClip && AnimationClip;
}

void FPlayAnimationEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.animation_event();
    TriggerName = payload.trigger_name();
    BlendLength = payload.blend_length();
    StartOffset = payload.start_offset();
    StateHash = payload.state_hash();
    EditorAnimationClipPath = payload.editor_animation_clip_name();
    StateName = payload.state_name();
    AnimationClipIndex = payload.animation_clip_index();
    IsFinalClip = payload.is_final_clip();
    ClipName = payload.clip_name();
    // Each event's message repeats the layer of its track, so the last event decoded decides it.
    // The event must already be in its track, or the layer is dropped.
    if (auto* track = AnimationTrack()) {
        track->LayerName = payload.track_layer_name();
        track->LayerId = payload.track_layer_id();
    }
}

PEvent FPlayAnimationEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_animation_event();
    // `TriggerName` may hold a number that the schema does not name, which the generated setter
    // does not allow for.
    SetEnumField(payload, "trigger_name", TriggerName);
    payload.set_blend_length(BlendLength);
    payload.set_start_offset(StartOffset);
    payload.set_state_hash(StateHash);
    payload.set_editor_animation_clip_name(EditorAnimationClipPath);
    payload.set_state_name(StateName);
    payload.set_animation_clip_index(AnimationClipIndex);
    payload.set_is_final_clip(IsFinalClip);
    payload.set_clip_name(ClipName);
    if (const auto* track = AnimationTrack()) {
        payload.set_track_layer_name(track->LayerName);
        payload.set_track_layer_id(track->LayerId);
    }
    return message;
}

void FPlayAnimationEvent::OnInit() {
    auto* track = AnimationTrack();
    if (!track) return;
    // The index is looked up by name again and replaces the decoded one, which may not fit this
    // animator's controller.
    if (const auto animator = track->Animator()) track->LayerId = animator->GetLayerIndex(track->LayerName);
}

void FPlayAnimationEvent::OnTrigger(float secondsSinceTrigger) {
    auto* track = AnimationTrack();
    const auto animator = track ? track->Animator() : nullptr;
    if (!animator) return;
    animator->SetEnabled(AnimationClip != nullptr);
    // A missing clip has just disabled the animator, so this return also guarantees that
    // `AnimationClip` is not null below.
    if (!animator->enabled()) return;
    animator->SetLayerWeight(track->LayerId, 1);
    const auto previous = Previous();
    // When the previous event ends exactly here, the state is not started by hand, as `Play` would
    // cut off the running blend.
    if (!previous || previous->EndFrame() < StartFrame()) {
        const float length = AnimationClip->length();
        const float offset = static_cast<float>(StartOffset) * SecondsPerFrame();
        // `Play` takes a fraction of the clip, not seconds: an offset of 15 frames at 30 per
        // second is 0.5 s, which in a 2 s clip is 0.25. A clip of no length starts at 0.
        animator->Play(StateHash, track->LayerId, length > 0 ? offset / length : 0);
    }
    // Catches up with a trigger that came late, less one millisecond: 0.5 s steps by 0.499, and
    // anything up to 0.001 steps by 0.
    animator->Step(secondsSinceTrigger > 0.001f ? secondsSinceTrigger - 0.001f : 0);
}

void FPlayAnimationEvent::OnUpdateEvent(float) {
    auto* track = AnimationTrack();
    const auto animator = track ? track->Animator() : nullptr;
    if (animator && !animator->enabled()) animator->SetEnabled(true);
}

void FPlayAnimationEvent::OnFinish() {
    if (Application::isPlaying) return;
    auto* track = AnimationTrack();
    const auto animator = track ? track->Animator() : nullptr;
    if (!animator) return;
    const auto next = track->GetEvent(mId + 1);
    // The next event carries on from this frame, and switching the animator off would break the
    // pose between them.
    if (next && next->StartFrame() == EndFrame()) return;
    animator->SetEnabled(false);
    animator->SetLayerWeight(track->LayerId, 0);
}

void FPlayAnimationEvent::OnStop() {
    auto* track = AnimationTrack();
    const auto animator = track ? track->Animator() : nullptr;
    if (!animator) return;
    const auto previous = Previous();
    // With events 0 to 30 and 30 to 60, stopping the second returns here and leaves the reset to
    // the first.
    if (previous && previous->EndFrame() == StartFrame()) return;
    animator->SetLayerWeight(track->LayerId, 0);
    // Undoes the speed that `StepEvents` copied from the sequence.
    animator->speed = 1;
    if (!Application::isPlaying) animator->SetEnabled(false);
}

void FPlayAnimationEvent::OnPause() {
    auto* track = AnimationTrack();
    // `OnUpdateEvent` enables the animator again, so a pause lasts only while the event is not
    // stepped.
    if (const auto animator = track ? track->Animator() : nullptr) animator->SetEnabled(false);
}

void FPlayAnimationEvent::OnResume() {
    auto* track = AnimationTrack();
    if (const auto animator = track ? track->Animator() : nullptr) animator->SetEnabled(true);
}

}  // namespace Ravo
