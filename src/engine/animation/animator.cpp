/*
 * Plays the states of a controller on layered playheads and hands the clips they stand in to a
 * mixer. `Step` is the centre: it brings the layers up to date, advances them, recalls or records
 * a moment and then poses. Playheads are plain pointers into the controller's list of layers,
 * which `mSource` keeps alive, so whatever holds playheads has to go when that list is replaced.
 * Public calls reach the layers through `Layers`, which sees to this, while `Rebind`, `Recall` and
 * `Pose` work on `mLayers` as it stands.
 */
#include "engine/animation/animator.h"

#include <zlib.h>

#include "engine/render/renderer.h"

namespace Engine {
namespace {

/// Half an hour at 60 steps a second. A recorder that somebody forgot stops growing here.
constexpr size_t kMaxRecordedSteps = 108'000;

// A state without a clip has length 0, so it has ended as soon as it is entered.
float LengthOf(const AnimatorState& state) {
    return state.clip ? state.clip->length() : 0;
}

const AnimatorState* FindState(const AnimatorLayer& layer, const auto& fits) {
    const auto found = std::ranges::find_if(layer.states, fits);
    return found == layer.states.end() ? nullptr : &*found;
}

// `found` holds the verdict on the component visited last, so the answer relies on the visit
// ending at the first true that the visitor returns.
bool HasEnabledRenderer(Ref<GameObject> object) {
    bool found = false;
    VisitComponents(object, Reach::Children, false, [&](Component& each) {
        const auto* renderer = dynamic_cast<const Renderer*>(&each);
        return found = renderer && renderer->enabled();
    });
    return found;
}

}  // namespace

void Describe(TypeBuilder<AnimatorCullingMode>& type) {
    using enum AnimatorCullingMode;
    type.Value("AlwaysAnimate", AlwaysAnimate).Value("CullCompletely", CullCompletely);
}

void Describe(TypeBuilder<AnimatorRecorderMode>& type) {
    using enum AnimatorRecorderMode;
    type.Value("Offline", Offline).Value("Playback", Playback).Value("Record", Record);
}

void AnimatorStateInfo::Describe(TypeBuilder<AnimatorStateInfo>& type) {
    type.Field("name", &AnimatorStateInfo::name)
        .Field("time", &AnimatorStateInfo::time)
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .Field("loop", &AnimatorStateInfo::loop);
}

// Default arguments are no part of a member pointer's type, so `Defaults` repeats those of the
// header. Change both together.
void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Static("StringToHash", StringToHash)
        .Field("runtimeAnimatorController", &Animator::runtimeAnimatorController, Stored)
        .Field("speed", &Animator::speed, Stored)
        .Field("cullingMode", &Animator::cullingMode, Stored)
        .Field("playbackTime", &Animator::playbackTime)
        .Property("layerCount", &Animator::layerCount)
        .Property("recorderMode", &Animator::recorderMode)
        .Property("recorderStartTime", &Animator::recorderStartTime)
        .Property("recorderStopTime", &Animator::recorderStopTime)
        .Method("GetLayerIndex", &Animator::GetLayerIndex)
        .Method("GetLayerWeight", &Animator::GetLayerWeight)
        .Method("SetLayerWeight", &Animator::SetLayerWeight)
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
        .Method("Play", Overload<int, int, float>(&Animator::Play), Defaults(-1, 0))
        .Method("Play", Overload<std::string_view, int, float>(&Animator::Play), Defaults(-1, 0))
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("Rebind", &Animator::Rebind)
        .Method("Step", &Animator::Step)
        .Method("StartRecording", &Animator::StartRecording)
        .Method("StopRecording", &Animator::StopRecording)
        .Method("StartPlayback", &Animator::StartPlayback)
        .Method("StopPlayback", &Animator::StopPlayback);
}

// The cast keeps all 32 bits, so the upper half of the hashes comes out negative: "123456789" has
// the CRC 0xCBF43926 and gives -873187034.
int Animator::StringToHash(std::string_view name) {
    return static_cast<int>(crc32_z(0, AsBytes(name).data(), name.size()));
}

// `time` is how late the state is entered, and that much of the fade is already over: a fade of
// 0.2 entered at 0.05 has 0.15 left. Nothing remains of a fade that was still running, since only
// one previous playhead is kept.
void Animator::LayerPlay::Enter(const AnimatorState& state, float time) {
    previous = std::exchange(current, {&state, time});
    fadeLeft = state.fadeTime - time;
}

// Both playheads move, each at the speed of its own state, so the one fading out keeps playing.
// The fade itself ignores the states' speeds and runs down even when time goes backwards.
void Animator::LayerPlay::Advance(float seconds) {
    if (!current.state) return;
    for (Playhead* head : {&current, &previous}) {
        const float step = head->state ? seconds * head->state->speed : 0;
        if (std::isfinite(head->time + step)) head->time += step;
    }
    fadeLeft -= std::abs(seconds);

    // Once round the layer at most, since states without length may follow each other in a circle.
    for (size_t hops = 0; hops < layer->states.size(); ++hops) {
        const AnimatorState& ended = *current.state;
        // What the clip ran over is carried into the next state: at 1.05 in a clip of 1 second,
        // the next one starts at 0.05. A looping clip also moves on after one round if it names a
        // next state. Without one, the time goes on past the length.
        const float over = current.time - LengthOf(ended);
        if (over < 0 || ended.next.empty()) return;
        const AnimatorState* next = FindState(*layer, [&](auto& state) { return state.name == ended.next; });
        if (!next) return;
        Enter(*next, over);
    }
}

std::vector<Animator::LayerPlay>& Animator::Layers() {
    const Ref<AnimatorController> controller = runtimeAnimatorController;
    // The lists are compared by address, so both another controller and a new list in the same one
    // count as a change.
    if (controller ? controller->layers() != mSource : mSource != nullptr) {
        mSource = controller ? controller->layers() : nullptr;
        mMode = AnimatorRecorderMode::Offline;
        // Recorded playheads point into the old list too, so they can't outlive it. The mode is
        // reset with them because `Recall` needs at least one recorded step.
        mRecording.clear();
        Rebind();
    }
    return mLayers;
}

// A layer without states gets a null playhead, which `Advance` and `Pose` pass over. The recording
// and its mode are left alone.
void Animator::Rebind() {
    mLayers.clear();
    mMixer.Unbind();
    if (!mSource) return;
    for (const AnimatorLayer& layer : *mSource)
        mLayers.push_back({&layer, Clamp01(layer.weight), {layer.states.empty() ? nullptr : layer.states.data()}});
}

// `layerCount` goes through `Layers`, so `mLayers` is up to date by the time it is indexed.
Animator::LayerPlay* Animator::FindLayer(int layer) {
    return layer >= 0 && layer < layerCount() ? &mLayers[layer] : nullptr;
}

int Animator::GetLayerIndex(std::string_view name) {
    for (int index = 0; index < layerCount(); ++index) {
        if (mLayers[index].layer->name == name) return index;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) {
    const LayerPlay* play = FindLayer(layer);
    return play ? play->weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (LayerPlay* play = FindLayer(layer)) play->weight = Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    const LayerPlay* play = FindLayer(layer);
    if (!play || !play->current.state) return {};
    const auto [state, time] = play->current;
    // The normalized time isn't wrapped: 3 seconds into a clip of 2 gives 1.5. A state without
    // length gives 0 rather than a division by zero.
    return {state->name, time, LengthOf(*state) > 0 ? time / LengthOf(*state) : 0,
            state->clip && state->clip->isLooping};
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    for (LayerPlay& play : Layers()) {
        if (layer != -1 && &play != FindLayer(layer)) continue;
        const auto* state = FindState(*play.layer, [&](auto& each) { return StringToHash(each.name) == stateHash; });
        if (!state) continue;
        const float time = normalizedTime * LengthOf(*state);
        // Replacing the whole entry but for its layer and weight also drops the previous playhead,
        // so this cuts to the state where `SetTrigger` fades. A normalized time of 0.5 in a clip
        // of 2 seconds starts at 1.
        play = {play.layer, play.weight, {state, std::isfinite(time) ? time : 0}};
        return;
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Play(StringToHash(state), layer, normalizedTime);
}

void Animator::SetTrigger(std::string_view trigger) {
    // States without a trigger hold an empty string and would all match.
    if (trigger.empty()) return;
    for (LayerPlay& play : Layers()) {
        if (const auto* state = FindState(*play.layer, [&](auto& each) { return each.trigger == trigger; }))
            play.Enter(*state, 0);
    }
}

void Animator::OnDisable() {
    // With only the component switched off the object is still active, and the playheads stay
    // where they are.
    if (!gameObject()->activeInHierarchy()) Rebind();
}

void Animator::Animate(float seconds) {
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate || HasEnabledRenderer(gameObject())) Step(seconds);
}

void Animator::Step(float seconds) {
    if (!std::isfinite(seconds * speed)) seconds = 0;
    // This has to come before the mode is looked at, since `Layers` may drop the recording and
    // leave playback. In playback the advance made here is then overwritten by `Recall`.
    for (LayerPlay& play : Layers()) play.Advance(seconds * speed);
    if (mMode == AnimatorRecorderMode::Playback) Recall();
    // The entry holds the layers as they are after this step. The first is put at 0 whatever its
    // length, so three steps of 0.1 are kept at 0, 0.1 and 0.2. Negative seconds add nothing,
    // which keeps the times in the ascending order that `Recall` searches by.
    if (mMode == AnimatorRecorderMode::Record && mRecording.size() < kMaxRecordedSteps)
        mRecording.push_back({mRecording.empty() ? 0 : recorderStopTime() + std::max(seconds, 0.0f), speed, mLayers});
    Pose();
}

void Animator::Recall() {
    const float time = Clamp(playbackTime, recorderStartTime(), recorderStopTime());
    // The last step at or before `time`; the clamp ensures that there is one. With steps at 0, 0.1
    // and 0.2, a playback time of 0.15 takes the one at 0.1 and advances its copy by 0.05 times
    // the speed recorded there.
    const Recorded& last = *std::prev(std::ranges::upper_bound(mRecording, time, {}, &Recorded::time));
    mLayers = last.layers;
    for (LayerPlay& play : mLayers) play.Advance((time - last.time) * last.speed);
}

void Animator::Pose() {
    const auto mix = [&](Playhead head, float weight) {
        if (head.state && head.state->clip && weight > 0)
            mMixer.Add(*transform(), *head.state->clip, head.time, weight);
    };
    // Order matters, since each `Add` moves the mix so far towards its clip. The previous state
    // goes in at the layer's weight and the current one over it: with 0.05 left of a fade of 0.2,
    // by 0.75 of that weight. `fadeLeft` is above 0 only if `fadeTime` is, so the division holds.
    for (const LayerPlay& play : mLayers) {
        const float weight = &play == mLayers.data() ? 1 : play.weight;
        const bool isFading = play.fadeLeft > 0 && play.previous.state;
        if (isFading) mix(play.previous, weight);
        mix(play.current, isFading ? weight * (1 - play.fadeLeft / play.current.state->fadeTime) : weight);
    }
    mMixer.Apply();
}

void Animator::StartRecording() {
    if (Layers().empty()) return;
    mRecording.clear();
    mMode = AnimatorRecorderMode::Record;
}

void Animator::StopRecording() {
    if (mMode == AnimatorRecorderMode::Record) mMode = AnimatorRecorderMode::Offline;
}

void Animator::StartPlayback() {
    if (!mRecording.empty()) mMode = AnimatorRecorderMode::Playback;
}

// `Recall` wrote into `mLayers`, so the next step plays on from the moment shown last, not from
// where playback began.
void Animator::StopPlayback() {
    if (mMode == AnimatorRecorderMode::Playback) mMode = AnimatorRecorderMode::Offline;
}

}  // namespace Engine
