/*
 * Carries an event through its life on a track: init, trigger, update, finish and stop, each
 * setting flags before the hook of the derived class runs. Frame ranges are stored without the
 * timeline's offset, which is added on reading, and each change of range marks the track's copy
 * stale. While a track steps an event, lookups of sequence and owner take a shortcut through the
 * shared `sStepping` record, which `CurrentStep` checks each time because handlers may rearrange
 * everything.
 */
#include "sequencer/event.h"

#include <climits>
#include <stdexcept>

#include "engine/scene/game_object.h"
#include "sequencer/adapter.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/sequence.h"
#include "sequencer/track.h"

namespace Ravo {

using namespace Engine;

void FEvent::Describe(TypeBuilder<FEvent>& type) {
    using T = FEvent;
    // `Start`, `End` and `Length` write into the same range that `FrameRange` exposes, and only
    // the latter is marked `Stored`.
    type.Base<FObject>()
        .Property("Track", &T::Track)
        .Property("Start", &T::StartFrame, &T::SetStart)
        .Property("End", &T::EndFrame, &T::SetEnd)
        .Property("Length", &T::Length, &T::SetLength)
        .Property("FrameRange", &T::GetFrameRange, &T::SetFrameRange, Stored)
        .Property("FrameRangeWithOffset", &T::FrameRangeWithOffset)
        .Property("StartTime", &T::StartTime)
        .Property("EndTime", &T::EndTime)
        .Property("LengthTime", &T::LengthTime)
        .Property("IsFirstEvent", &T::IsFirstEvent)
        .Property("IsLastEvent", &T::IsLastEvent)
        .Property("HasTriggered", &T::HasTriggered)
        .Property("HasFinished", &T::HasFinished)
        .Field("TriggerOnSkip", &T::triggerOnSkip, Stored)
        .Static("Create", &T::Create)
        .Method("SetTrack", &T::SetTrack)
        .Method("GetMaxFrameRange", &T::GetMaxFrameRange)
        .Method("Trigger", &T::Trigger)
        .Method("UpdateEvent", &T::UpdateEvent)
        .Method("Finish", &T::Finish)
        .Method("Pause", &T::Pause)
        .Method("Resume", &T::Resume)
        .Method("Collides", &T::Collides)
        .Static("Compare", &T::Compare)
        .Property("Text", &T::Text, &T::SetText)
        .Method("SetDefaultValues", &T::SetDefaultValues)
        .Method("GetMinLength", &T::GetMinLength)
        .Method("GetMaxLength", &T::GetMaxLength)
        .Method("ReplaceRelativeBinding", &T::ReplaceRelativeBinding)
        .Method("ReplaceAbsoluteBinding", &T::ReplaceAbsoluteBinding)
        .Method("ReplaceBinding", &T::ReplaceBinding)
        .Method("Encode", [](const T& event) { return std::make_shared<PEvent>(event.Encode()); })
        .Method("Decode", &T::Decode);
}

Ref<FEvent> FEvent::Create(const TypeInfo& type, FrameRange range) {
    if (!type.Is(TypeOf<FEvent>())) throw std::invalid_argument(type.name + " is not an event class");
    auto object = GameObject::New(type.name);
    Ref<FEvent> event;
    BuildOrDiscard(object, [&] {
        event = object->AddComponent(type).As<FEvent>();
        if (!event) throw std::invalid_argument(type.name + " is not an event class");
        // An instant class asked for 10 to 25 gets 10 to 11.
        if (event->IsInstant()) range.end = range.start + 1;
        // Written directly, so `OnFrameRangeChanged` does not run; there is no track yet whose
        // copy could go stale.
        event->mFrameRange = range;
        event->SetDefaultValues();
    });
    return event;
}

Ref<FSequence> FEvent::Sequence() const {
    if (const Stepping* step = CurrentStep()) return step->sequence;
    return mTrack ? mTrack->Sequence() : nullptr;
}

Ref<Transform> FEvent::Owner() {
    if (const Stepping* step = CurrentStep()) return step->track->Owner();
    return mTrack ? mTrack->Owner() : nullptr;
}

const FEvent::Stepping* FEvent::CurrentStep() const {
    const Stepping& step = sStepping;
    // The record is shared by all events, so a handler that asks another event must get that
    // event's own handles, not those of the running step.
    if (step.event != this) return nullptr;
    // Moving, adding or taking out a track or a timeline, rebinding one or stopping a running one counts as a change
    // of the lists; moving the event changes its handle. A timeline that was not running is asked whether it is gone.
    const FTimeline& timeline = *step.timeline;
    // If a handler moves this event to another track, `mTrack` no longer matches and callers fall
    // back to following the handles, so they see the new place at once.
    const bool holds = step.listChanges == FSequence::ListChanges() && !step.sequence->IsDestroyed() &&
                       !step.track->IsDestroyed() && mTrack == step.track &&
                       (timeline.isActiveAndEnabled() || !timeline.IsDestroyed());
    return holds ? &step : nullptr;
}

void FEvent::SetTrack(Ref<FTrack> track) {
    // Called on both sides of the assignment, because the old track and the new one each hold a
    // copy that is now wrong.
    RangeChanged();
    mTrack = track;
    RangeChanged();
    transform()->SetParent(track ? track->transform() : nullptr, false);
}

int FEvent::StartFrame() const {
    const auto timeline = mTrack ? mTrack->Timeline() : nullptr;
    // Added in 64 bits so that a start near `INT_MAX` plus an offset cannot overflow before it is
    // narrowed. Start 10 with offset 30 gives 40.
    return SaturatedFrame(std::int64_t{mFrameRange.start} + (timeline ? timeline->startOffset : 0));
}

int FEvent::EndFrame() const {
    const auto timeline = mTrack ? mTrack->Timeline() : nullptr;
    return SaturatedFrame(std::int64_t{mFrameRange.end} + (timeline ? timeline->startOffset : 0));
}

void FEvent::SetFrameRange(FrameRange range) {
    const FrameRange old = mFrameRange;
    mFrameRange = range;
    // Marked before the hook, so a hook that asks the track already finds its copy flagged as
    // stale. `SetStart`, `SetEnd`, `SetLength` and `Decode` mark the copy too but do not call the
    // hook.
    RangeChanged();
    OnFrameRangeChanged(old);
}

void FEvent::RangeChanged() {
    if (const auto track = mTrack.get()) track->mKeysStale = true;
}

void FEvent::OnReclaim() {
    RangeChanged();
}

float FEvent::SecondsPerFrame() const {
    if (const Stepping* step = CurrentStep()) return step->sequence->InverseFrameRate();
    const auto sequence = Sequence();
    return sequence ? sequence->InverseFrameRate() : 1.0f / FSequence::DEFAULT_FRAMES_PER_SECOND;
}

float FEvent::StartTime() const {
    return static_cast<float>(StartFrame()) * SecondsPerFrame();
}

float FEvent::EndTime() const {
    return static_cast<float>(EndFrame()) * SecondsPerFrame();
}

float FEvent::LengthTime() const {
    return static_cast<float>(Length()) * SecondsPerFrame();
}

float FEvent::Progress(float secondsSinceTrigger) const {
    const float length = LengthTime();
    // Written as a negation so that a NaN length also counts as finished. The quotient is not
    // clamped: 15 frames at 30 per second last 0.5 s, so 0.25 s gives 0.5 and 1 s gives 2.
    if (!(length > 0)) return 1;
    return secondsSinceTrigger / length;
}

bool FEvent::IsLastEvent() const {
    return mTrack && mId == static_cast<int>(mTrack->Events().size()) - 1;
}

// With a previous event ending at 20 and a next one starting at 50, the result is 20 to 50.
// Without a track it is empty, 0 to 0.
FrameRange FEvent::GetMaxFrameRange() const {
    FrameRange range{0, 0};
    if (!mTrack) return range;
    const auto& events = mTrack->Events();
    // Takes a 64-bit index so that `mId` plus or minus one cannot overflow, and answers null
    // outside the list.
    const auto at = [&](std::int64_t index) -> const FEvent* {
        return index >= 0 && index < static_cast<std::int64_t>(events.size()) ? events[index].get() : nullptr;
    };
    if (const FEvent* previous = at(std::int64_t{mId} - 1); previous && mId > 0) range.start = previous->EndFrame();
    const auto sequence = Sequence();
    range.end = sequence ? sequence->Length() : 0;
    // Without the test of `mId`, an event with index -1 would take event 0 as its neighbour.
    if (const FEvent* next = at(std::int64_t{mId} + 1); next && mId >= 0) range.end = next->StartFrame();
    return range;
}

int FEvent::GetMaxLength() const {
    return INT_MAX;
}

void FEvent::ReplaceRelativeBinding(int, int) {}
void FEvent::ReplaceAbsoluteBinding(int, int) {}
void FEvent::ReplaceBinding(int, int) {}

void FEvent::Init() {
    mHasTriggered = false;
    mHasFinished = false;
    OnInit();
}

void FEvent::Trigger(float secondsSinceTrigger) {
    // Set before any handler runs, so a handler that steps this event again does not trigger it
    // twice. The adapter hears of a trigger before the event's own hook, but of a finish after it.
    mHasTriggered = true;
    FSequenceAdapter::HandleEventTrigger(this);
    OnTrigger(secondsSinceTrigger);
}

void FEvent::UpdateEvent(int framesSinceTrigger, float secondsSinceTrigger) {
    Step(Sequence().get(), framesSinceTrigger, secondsSinceTrigger);
}

void FEvent::Step(const FSequence* sequence, int framesSinceTrigger, float secondsSinceTrigger) {
    // The sequence's storage outlasts this call; once it is destroyed, only the event's own end stops the step.
    const unsigned epoch = sequence ? sequence->Epoch() : 0;
    // Each handler may destroy the event or change the sequence's epoch. Either means the rest of
    // this step belongs to a state that is gone, so it is asked after every handler.
    const auto interrupted = [&] {
        return IsDestroyed() || (sequence && !sequence->IsDestroyed() && sequence->Epoch() != epoch);
    };
    if (!mHasTriggered) {
        Trigger(secondsSinceTrigger);
        if (interrupted()) return;
    }
    OnUpdateEvent(secondsSinceTrigger);
    if (interrupted()) return;
    // Finishes only on the exact last frame: for 10 to 25 that is 15 frames after the trigger. A
    // jump from 14 to 16 does not finish here, so the caller has to call `Finish` for a range it
    // skips past.
    if (framesSinceTrigger == Length()) Finish();
}

void FEvent::Finish() {
    // Set even when the hooks are skipped: without a sequence, or when it is not playing forward,
    // `HasFinished` becomes true but neither `OnFinish` nor the adapter is called.
    mHasFinished = true;
    const auto sequence = Sequence();
    if (!sequence || !sequence->IsPlayingForward()) return;
    OnFinish();
    FSequenceAdapter::HandleEventFinish(this);
}

void FEvent::Stop() {
    // With both flags cleared, the next step triggers the event anew.
    mHasTriggered = false;
    mHasFinished = false;
    OnStop();
}

void FEvent::Decode(const PEvent& message) {
    // The message holds a duration rather than an end: start 10 and duration 15 become 10 to 25.
    // The sum is taken in 64 bits before narrowing.
    mFrameRange = {SaturatedFrame(message.start()), SaturatedFrame(std::int64_t{message.start()} + message.duration())};
    RangeChanged();
}

PEvent FEvent::Encode() const {
    PEvent message;
    message.set_index(0);
    message.set_event_type(GetType().name);
    message.set_start(static_cast<uint32_t>(mFrameRange.start));
    // A range that scripts set end before start, or across the whole range of an int, still writes a duration.
    message.set_duration(static_cast<uint32_t>(std::int64_t{mFrameRange.end} - mFrameRange.start));
    return message;
}

}  // namespace Ravo
