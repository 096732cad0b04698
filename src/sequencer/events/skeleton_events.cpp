/*
 * Plays skeleton animations and pins bones on a sequence track. FSkeletonTrack supplies the
 * skeleton, either an instance loaded from PrefabPath or the one its actor carries, and finds the
 * components its events work on. In play the animation component runs by itself and the events
 * only start it, pause it and scale its speed; outside play each update sets the time by hand.
 * Cached components, animations and bones are dropped when their source changes and are looked up
 * again on the next use.
 */
#include "sequencer/events/skeleton_events.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/proto_helper.h"
#include "sequencer/sequence.h"

namespace Ravo {

using namespace Engine;
using Engine::Skeletal::Bone;
using Engine::Skeletal::Motion;

// Track

void FSkeletonTrack::Describe(TypeBuilder<FSkeletonTrack>& type) {
    type.Field("PrefabPath", &FSkeletonTrack::PrefabPath, Stored)
        .Property("InstanceObject", &FSkeletonTrack::InstanceObject)
        .Property("Valid", &FSkeletonTrack::Valid);
}

// The instance takes precedence over the actor, so a loaded skeleton hides any the actor carries
// from the component searches.
Ref<Transform> FSkeletonTrack::SearchRoot() {
    return mInstance ? mInstance->transform() : Owner();
}

// The search runs until it finds something and the result is then kept; a miss is not remembered,
// so the next call tries again. Inactive objects must be included because Rebind leaves the
// instance hidden.
Ref<Skeletal::SkeletonRenderer> FSkeletonTrack::SkeletonRenderer() {
    if (!mRenderer)
        if (const auto root = SearchRoot()) mRenderer = root->GetComponentInChildren<Skeletal::SkeletonRenderer>(true);
    return mRenderer;
}

Ref<Skeletal::SkeletonAnimation> FSkeletonTrack::SkeletonAnimation() {
    if (!mAnimation)
        if (const auto root = SearchRoot())
            mAnimation = root->GetComponentInChildren<Skeletal::SkeletonAnimation>(true);
    return mAnimation;
}

void FSkeletonTrack::ActivateInstance() {
    if (mInstance) mInstance->SetActive(true);
}

void FSkeletonTrack::DeactivateInstance() {
    if (mInstance) mInstance->SetActive(false);
}

void FSkeletonTrack::Decode(const PTrack& message) {
    FTrack::Decode(message);
    PrefabPath = message.skeleton_track().prefab_path();
    sortingOrder = message.skeleton_track().sorting_order();
}

PTrack FSkeletonTrack::Encode() const {
    auto message = FTrack::Encode();
    message.mutable_skeleton_track()->set_prefab_path(PrefabPath);
    message.mutable_skeleton_track()->set_sorting_order(sortingOrder);
    return message;
}

// Settles which object the track shows, then gives its renderers their order. Outside play the
// candidate is adopted as it is, even when null; in play an instance is loaded only if none is
// held and a path is set. The candidate is taken by value, so it survives Release clearing
// mInstance.
void FSkeletonTrack::Rebind(Ref<GameObject> candidate) {
    if (mInstance != candidate) Release();
    if (!Application::isPlaying)
        mInstance = candidate;
    else if (!mInstance && !PrefabPath.empty())
        mInstance = FSequenceAdapter::LoadAnimation(PrefabPath);
    // The sum is made in 64 bits and then clamped, since adding two ints could overflow: a base of
    // 2147483647 plus an order of 1 gives 2147483648, which is stored as 2147483647.
    const int order =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{sortingOrderBase} + sortingOrder, INT_MIN, INT_MAX));
    // With no path the actor's own skeleton is used, so every renderer below the actor gets the
    // order and nothing is reparented or hidden.
    if (PrefabPath.empty()) {
        if (const auto owner = Owner())
            for (const auto& renderer : owner->GetComponentsInChildren<Renderer>(true)) renderer->sortingOrder = order;
    } else if (mInstance) {
        for (const auto& renderer : mInstance->transform()->GetComponentsInChildren<Renderer>(true))
            renderer->sortingOrder = order;
        if (const auto owner = Owner()) mInstance->transform()->SetParent(owner, false);
        // Stays hidden until an animation event triggers and calls ActivateInstance.
        mInstance->SetActive(false);
    }
}

// Only play returns the object to the adapter; outside play the reference is just forgotten. Both
// component caches are cleared with it because they may point into the instance.
void FSkeletonTrack::Release() {
    if (mInstance && Application::isPlaying) FSequenceAdapter::RecycleObject(mInstance);
    mInstance = nullptr;
    mRenderer = nullptr;
    mAnimation = nullptr;
}

void FSkeletonTrack::OnInit() {
    // Passing the current instance back means it is not released; this loads one in play if none
    // is held, and refreshes the order.
    Rebind(mInstance);
}

// In play the instance is given back, so the next init has to load one again. Outside play it is
// kept and only hidden.
void FSkeletonTrack::OnStop() {
    if (Application::isPlaying)
        Release();
    else
        DeactivateInstance();
}

void FSkeletonTrack::OnUpdateEvent(float) {
    const auto sequence = Sequence();
    if (!sequence) return;
    // The speed is pushed on every update whether or not it changed, so OnSpeedChanged has to
    // tolerate repeated values.
    for (const auto& event : Events())
        if (const auto skeletal = event.As<FSkeletonEvent>()) skeletal->OnSpeedChanged(sequence->Speed());
}

// Events

void FSkeletonEvent::Describe(TypeBuilder<FSkeletonEvent>& type) {
    type.Property("Valid", &FSkeletonEvent::Valid);
}

FSkeletonTrack* FSkeletonEvent::SkeletonTrack() const {
    return dynamic_cast<FSkeletonTrack*>(Track().get());
}

// Null when the event is not on a skeleton track or no renderer is found, so callers must check.
std::shared_ptr<Skeletal::SkeletonData> FSkeletonEvent::SkeletonDataAsset() const {
    auto* track = SkeletonTrack();
    const auto renderer = track ? track->SkeletonRenderer() : nullptr;
    return renderer ? renderer->skeletonData : nullptr;
}

std::shared_ptr<Skeletal::Skeleton> FSkeletonEvent::Skeleton() const {
    auto* track = SkeletonTrack();
    const auto renderer = track ? track->SkeletonRenderer() : nullptr;
    return renderer ? renderer->skeleton() : nullptr;
}

bool FSkeletonEvent::Valid() const {
    auto* track = SkeletonTrack();
    return track && track->Valid();
}

void FSkeletonAnimationEvent::Describe(TypeBuilder<FSkeletonAnimationEvent>& type) {
    using T = FSkeletonAnimationEvent;
    type.Base<FSkeletonEvent>()
        .Property("AnimationName", &T::AnimationName, &T::SetAnimationName, Stored)
        .Field("TrackIndex", &T::TrackIndex, Stored)
        .Field("IsLoop", &T::IsLoop, Stored)
        .Field("IsFinalClip", &T::IsFinalClip, Stored);
}

void FSkeletonAnimationEvent::SetAnimationName(std::string name) {
    mAnimationName = std::move(name);
    // Drops the animation found under the old name, so that Animation looks up the new one.
    mAnimation = nullptr;
}

// Fills a mutable cache from a const method. Only GetMaxLength uses the result; playback goes by
// name through the animation state.
std::shared_ptr<Motion> FSkeletonAnimationEvent::Animation() const {
    if (!mAnimation)
        if (const auto data = SkeletonDataAsset()) mAnimation = data->FindAnimation(mAnimationName);
    return mAnimation;
}

// Gives the length in frames, rounded to the nearest: 1.5 seconds at 30 frames per second is 45.
// INT_MAX stands for no limit, used for loops and while the animation or the sequence is
// unavailable.
int FSkeletonAnimationEvent::GetMaxLength() const {
    const auto animation = Animation();
    const auto sequence = Sequence();
    if (!animation || IsLoop || !sequence) return INT_MAX;
    return static_cast<int>(std::lround(animation->duration() * static_cast<float>(sequence->FrameRate())));
}

void FSkeletonAnimationEvent::OnTrigger(float) {
    auto* track = SkeletonTrack();
    if (!track) return;
    // Comes before the checks below, so the instance is shown even when no animation can be
    // started.
    track->ActivateInstance();
    const auto component = track->SkeletonAnimation();
    if (!component || mAnimationName.empty()) return;
    const auto& state = component->state();
    if (!state) return;
    // Content that the skeleton cannot play leaves it as it was, and the rest of the step runs.
    if (TrackIndex < 0 || TrackIndex >= Skeletal::AnimationState::kTrackCount ||
        !state->skeleton->data->FindAnimation(mAnimationName)) {
        Log::Error("FSkeletonAnimationEvent: the skeleton of {0} cannot play \"{1}\" on track {2}",
                   component->gameObject()->name(), mAnimationName, TrackIndex);
        return;
    }
    // Clears every track, not just TrackIndex, so an animation left by an earlier event does not
    // blend with this one.
    state->ClearTracks();
    state->SetAnimation(TrackIndex, mAnimationName, IsLoop);
    // The component runs by itself only in play. Outside play it stays disabled and OnUpdateEvent
    // steps it.
    component->SetEnabled(Application::isPlaying);
}

void FSkeletonAnimationEvent::OnUpdateEvent(float time) {
    // In play the enabled component advances on its own, and setting the time here as well would
    // compete with it.
    if (Application::isPlaying) return;
    auto* track = SkeletonTrack();
    const auto component = track ? track->SkeletonAnimation() : nullptr;
    if (!component || !component->state()) return;
    if (const auto entry = component->state()->GetCurrent(0)) entry->trackTime = time;
    // A step of zero adds no time of its own, so the pose follows the sequence when it is scrubbed
    // in either direction.
    component->Step(0);
}

void FSkeletonAnimationEvent::OnFinish() {
    // A clip that is not final leaves the skeleton visible for whatever follows. A skeleton the
    // actor carries itself is not hidden either way, since DeactivateInstance acts on an instance
    // only.
    if (!IsFinalClip) return;
    if (auto* track = SkeletonTrack()) track->DeactivateInstance();
}

// Outside play this returns the skeleton to its setup pose. The tracks are cleared first, because
// otherwise the closing step would apply the animation over that pose again.
void FSkeletonAnimationEvent::OnStop() {
    if (Application::isPlaying) return;
    auto* track = SkeletonTrack();
    const auto component = track ? track->SkeletonAnimation() : nullptr;
    if (!component || !component->state()) return;
    component->state()->ClearTracks();
    if (const auto skeleton = Skeleton()) skeleton->SetToSetupPose();
    component->Step(0);
}

void FSkeletonAnimationEvent::OnPause() {
    auto* track = SkeletonTrack();
    const auto component = track ? track->SkeletonAnimation() : nullptr;
    if (!component) return;
    if (!Application::isPlaying)
        component->SetEnabled(false);
    else if (const auto& state = component->state())
        state->timeScale = 0;
}

void FSkeletonAnimationEvent::OnResume() {
    auto* track = SkeletonTrack();
    const auto component = track ? track->SkeletonAnimation() : nullptr;
    if (!component) return;
    if (!Application::isPlaying) {
        component->SetEnabled(true);
    } else if (const auto& state = component->state()) {
        const auto sequence = Sequence();
        // Takes the sequence's present speed, not the one before the pause, so a change made in
        // between is respected.
        state->timeScale = sequence ? sequence->Speed() : 1;
    }
}

void FSkeletonAnimationEvent::OnSpeedChanged(float speed) {
    // Outside play the pose comes from the event's time, so there is no running clock to scale.
    if (!Application::isPlaying) return;
    auto* track = SkeletonTrack();
    const auto component = track ? track->SkeletonAnimation() : nullptr;
    if (component && component->state()) component->state()->timeScale = speed;
}

void FSkeletonAnimationEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.skeleton_animation_event();
    // Goes through the setter so that an animation cached under an earlier name is dropped.
    SetAnimationName(payload.animation_name());
    IsLoop = payload.is_loop();
    IsFinalClip = payload.is_final();
    TrackIndex = payload.track_index();
}

PEvent FSkeletonAnimationEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_skeleton_animation_event();
    payload.set_animation_name(mAnimationName);
    payload.set_is_loop(IsLoop);
    payload.set_is_final(IsFinalClip);
    payload.set_track_index(TrackIndex);
    return message;
}

void FSkeletonBoneEvent::Describe(TypeBuilder<FSkeletonBoneEvent>& type) {
    using T = FSkeletonBoneEvent;
    type.Base<FSkeletonEvent>()
        .Property("BoneName", &T::BoneName, &T::SetBoneName, Stored)
        .Field("AnchorRelative", &T::AnchorRelative, Stored)
        .Field("AnchorBindingName", &T::AnchorBindingName, Stored)
        .Field("AnchorTransformPath", &T::AnchorTransformPath, Stored)
        .Field("AnchorTransform", &T::AnchorTransform, Stored);
}

void FSkeletonBoneEvent::SetBoneName(std::string name) {
    mBoneName = std::move(name);
    mBone = nullptr;
}

// Each successful lookup also records the bone's local position at that moment, which OnStop
// writes back. Later calls return the cached bone and leave the record alone; a failed lookup is
// tried again.
const std::shared_ptr<Bone>& FSkeletonBoneEvent::Bone() {
    if (!mBone)
        if (const auto skeleton = Skeleton()) {
            mBone = skeleton->FindBone(mBoneName);
            if (mBone) mLastBoneLocalPosition = mBone->position;
        }
    return mBone;
}

// Finds the bound root, then the child at AnchorTransformPath. If the path leads nowhere the root
// itself serves as anchor; with no sequence, bridge or root the anchor is null and Reanchor does
// nothing.
void FSkeletonBoneEvent::ResolveAnchor() {
    const auto sequence = Sequence();
    const auto bridge = sequence ? sequence->SequeneceBridge() : nullptr;
    const auto root = bridge ? bridge->GetRelative(AnchorRelative, AnchorBindingName) : nullptr;
    AnchorTransform = root;
    if (root && !AnchorTransformPath.empty())
        if (const auto found = root->Find(AnchorTransformPath)) AnchorTransform = found;
}

void FSkeletonBoneEvent::OnInit() {
    mBone = nullptr;
    ResolveAnchor();
    // An event that is already running is pinned to the new anchor at once, without waiting for an
    // update.
    if (HasTriggered()) Reanchor();
}

// Runs at the trigger and on each update, so the bone follows a moving anchor.
void FSkeletonBoneEvent::Reanchor() {
    const auto owner = Owner();
    // The Bone call also fills mBone, which the last line of this method uses directly.
    if (!AnchorTransform || !owner || !Bone()) return;
    const auto skeleton = Skeleton();
    if (!skeleton) return;
    // Takes the anchor from world space into the actor's space, then applies the skeleton's scale
    // and drops z. On a skeleton mirrored with scaleX of -1, a local x of 2 becomes -2.
    const Vector3 local = owner->InverseTransformPoint(AnchorTransform->position());
    mBone->SetPositionSkeletonSpace({local.x * skeleton->scaleX, local.y * skeleton->scaleY});
}

void FSkeletonBoneEvent::OnStop() {
    // The bone is null if no lookup succeeded, and then nothing was moved.
    if (mBone) mBone->position = mLastBoneLocalPosition;
}

void FSkeletonBoneEvent::ReplaceRelativeBinding(int rule, int repeatIndex) {
    AnchorRelative = FProtoHelper::GetRelativeBindingRepeatChecked(Sequence(), AnchorRelative, rule, repeatIndex);
}

void FSkeletonBoneEvent::ReplaceBinding(int rule, int repeatIndex) {
    AnchorBindingName = FProtoHelper::GetBindingRepeatChecked(Sequence(), AnchorBindingName, rule, repeatIndex);
}

void FSkeletonBoneEvent::Decode(const PEvent& message) {
    FEvent::Decode(message);
    const auto& payload = message.skeleton_bone_anchor_event();
    SetBoneName(payload.bone_name());
    AnchorRelative = payload.anchor_relative();
    AnchorBindingName = payload.anchor_binding_name();
    // A message without a binding name gets one built from its relative number, because
    // ResolveAnchor passes both to the bridge.
    if (AnchorBindingName.empty()) AnchorBindingName = FProtoHelper::GetBindingName(RELATIVE, AnchorRelative, -1, -1);
    AnchorTransformPath = payload.anchor_transform_path();
}

PEvent FSkeletonBoneEvent::Encode() const {
    auto message = FEvent::Encode();
    auto& payload = *message.mutable_skeleton_bone_anchor_event();
    payload.set_bone_name(mBoneName);
    payload.set_anchor_binding_name(AnchorBindingName);
    payload.set_anchor_transform_path(AnchorTransformPath);
    return message;
}

}  // namespace Ravo
