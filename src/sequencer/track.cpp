/*
 * Keeps a track's events in order and decides at each step which of them start, update, finish or
 * reset. The event list is the source of truth, and a compact array of keys mirrors it for the
 * scan; whatever changes the list marks the keys stale, and the next scan rebuilds them. Init
 * places a cursor at the first event in the direction of play, UpdateEvents passes through
 * StepEvents to ScanEvents, which moves the cursor on, and Stop puts it back. The actor is looked
 * up through the sequence's bridge on first use and forgotten whenever the binding changes. Decode
 * and Encode carry the track to and from its stored message.
 */
#include "sequencer/track.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/scene/game_object.h"
#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/proto_helper.h"
#include "sequencer/sequence.h"
#include "sequencer/track_cache.h"
#include "sequencer/track_types.h"

namespace Ravo {

using namespace Engine;

void Describe(TypeBuilder<CacheMode>& type) {
    type.Value("Editor", CacheMode::Editor)
        .Value("RuntimeForward", CacheMode::RuntimeForward)
        .Value("RuntimeBackwards", CacheMode::RuntimeBackwards)
        .Open();
}

// The binding properties go through their setters rather than straight to the fields, because the
// setters also drop the cached actor.
void FTrack::Describe(TypeBuilder<FTrack>& type) {
    using T = FTrack;
    type.Base<FObject>()
        .Static("Create", &T::Create)
        .Property("Timeline", &T::Timeline)
        .Method("SetTimeline", &T::SetTimeline)
        .Property("RelativeBinding", &T::RelativeBinding, &T::SetRelativeBinding, Stored)
        .Property("BindingName", &T::BindingName, &T::SetBindingName, Stored)
        .Property("BindingChildName", &T::BindingChildName, &T::SetBindingChildName, Stored)
        .Field("SortingOrderBase", &T::sortingOrderBase)
        .Field("SortingOrder", &T::sortingOrder, Stored)
        .Field("ReloadAllAnimationClip", &T::reloadAllAnimationClip, Stored)
        .Field("RestoreOwnerOnStop", &T::restoreOwnerOnStop, Stored)
        .Field("RestoreOwnerChildrenOnStop", &T::restoreOwnerChildrenOnStop, Stored)
        .Field("CacheMode", &T::cacheMode, Stored)
        .Property("RequiredCacheMode", &T::RequiredCacheMode)
        .Property("AllowedCacheMode", &T::AllowedCacheMode)
        .Property("RequiresNoCache", &T::RequiresNoCache)
        .Property("RequiresEditorCache", &T::RequiresEditorCache)
        .Property("RequiresForwardCache", &T::RequiresForwardCache)
        .Property("RequiresBackwardsCache", &T::RequiresBackwardsCache)
        .Property("Cache", &T::Cache, &T::SetCache)
        .Property("HasCache", &T::HasCache)
        .Method("CreateCache", &T::CreateCache)
        .Method("ClearCache", &T::ClearCache)
        .Method("CanCreateCache", &T::CanCreateCache)
        .Property("Events", &T::Events)
        .Property("IsEmpty", &T::IsEmpty)
        .Method("GetEvent", &T::GetEvent)
        .Method("Add", &T::Add)
        .Method("Remove", &T::Remove)
        .Method("UpdateEventIds", &T::UpdateEventIds)
        .Method("Rebuild", &T::Rebuild)
        .Method("RefreshBinding", &T::RefreshBinding)
        .Method("GetEventType", &T::GetEventType)
        .Method("SetEventType", &T::SetEventType)
        .Property(
            "EventTypeName", &T::EventTypeName,
            [](T& track, const std::string& name) {
                // An unknown name throws before anything is assigned, so the track keeps the event
                // class it had.
                const TypeInfo* type = FindType(name);
                if (!type) throw std::invalid_argument(name + " is no class");
                track.SetEventType(*type);
            },
            Stored)
        .Method("Pause", &T::Pause)
        .Method("Resume", &T::Resume)
        .Method("UpdateEvents", &T::UpdateEvents)
        .Method("UpdateEventsEditor", &T::UpdateEventsEditor)
        // Scripts get the buffer form's events as a second result: `count, events = track:GetEventsAt(frame)`,
        // and the form with two outputs under a name of its own: `count, first, second`.
        .Method("GetEventsAt", Overload<int, std::vector<Ref<FEvent>>&>(&T::GetEventsAt))
        .Method("GetEventsAtPair", Overload<int, Ref<FEvent>&, Ref<FEvent>&>(&T::GetEventsAt))
        .Method("GetEventBefore", &T::GetEventBefore)
        .Method("GetEventAfter", &T::GetEventAfter)
        .Method("CanAdd", Overload<const FEvent&>(&T::CanAdd))
        .Method("CanAdd", Overload<const FEvent&, FrameRange>(&T::CanAdd))
        // A frame alone answers the first form; `ok, maxLength = track:CanAddAt(frame, true)` the second.
        .Method("CanAddAt", Overload<int>(&T::CanAddAt))
        .Method("CanAddAt",
                [](const T& track, int frame, bool, int& maxLength) { return track.CanAddAt(frame, maxLength); })
        .Method("GetValidRange", &T::GetValidRange)
        .Method("Encode", [](const T& track) { return std::make_shared<PTrack>(track.Encode()); })
        .Method("Decode", &T::Decode);
}

// Compares the exact class, so an event class without a row gets a plain FTrack even if its base
// class has one.
const TypeInfo& FTrack::TrackTypeOf(const TypeInfo& eventType) {
    for (const auto& [event, track] : TrackClasses())
        if (event() == &eventType) return *track();
    return TypeOf<FTrack>();
}

// The class is checked before the game object is made, so a wrong class leaves nothing behind in
// the scene. The steps that can fail after that run inside BuildOrDiscard.
Ref<FTrack> FTrack::Create(const TypeInfo& eventType) {
    RequireEventType(eventType);
    auto object = GameObject::New(std::string(eventType.ShortName()));
    Ref<FTrack> track;
    BuildOrDiscard(object, [&] {
        track = object->AddComponent(TrackTypeOf(eventType)).As<FTrack>();
        if (!track) throw std::invalid_argument(TrackTypeOf(eventType).name + " is not a track class");
        if (track->GetType().name == "Ravo.FParticleTrack") track->mRelativeBinding = 4;
        track->SetEventType(eventType);
        // The virtual call reaches the track's own class, so each track starts with the caches its
        // class requires; a plain FTrack requires none.
        track->cacheMode = track->RequiredCacheMode();
    });
    return track;
}

// FEvent itself is refused as well as unrelated classes: a track needs a concrete kind of event.
void FTrack::RequireEventType(const TypeInfo& type) {
    if (&type == &TypeOf<FEvent>() || !type.Is(TypeOf<FEvent>()))
        throw std::invalid_argument(type.name + " does not inherit from FEvent");
}

Ref<FSequence> FTrack::Sequence() const {
    return mTimeline ? mTimeline->Sequence() : nullptr;
}

// Only a found actor is cached. Without a timeline, sequence or bridge the result is null and the
// next call tries again. A child name that matches nothing leaves the bound actor itself as the
// owner.
Ref<Transform> FTrack::Owner() {
    if (mOwner) return mOwner;
    const auto sequence = Sequence();
    const auto bridge = sequence ? sequence->SequeneceBridge() : nullptr;
    if (!bridge) return nullptr;
    mOwner = bridge->GetRelative(mRelativeBinding, mBindingName);
    if (mOwner && !mBindingChildName.empty())
        if (auto child = mOwner->Find(mBindingChildName)) mOwner = child;
    return mOwner;
}

void FTrack::SetTimeline(Ref<FTimeline> timeline) {
    // Called on both sides of the assignment because InvalidateLanes follows mTimeline: the first
    // call reaches the sequence the track leaves, the second the one it joins. Either does nothing
    // when there is no timeline.
    InvalidateLanes();
    mTimeline = timeline;
    InvalidateLanes();
    transform()->SetParent(timeline ? timeline->transform() : nullptr, false);
}

void FTrack::InvalidateLanes() const {
    if (const auto timeline = mTimeline.get())
        if (const auto sequence = timeline->Sequence().get()) sequence->InvalidateLanes();
}

void FTrack::OnReclaim() {
    InvalidateLanes();
}

void FTrack::OnEnable() {
    InvalidateLanes();
}

void FTrack::OnDisable() {
    InvalidateLanes();
}

// Key i always describes event i, so an empty slot gets a key with a null event instead of being
// left out. The frames are the stored ones, without the timeline's offset, which the scan adds
// itself; a new offset therefore needs no new keys.
void FTrack::RefreshKeys() {
    const std::span<EventKey> keys = mKeys.Reset(mEvents.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        FEvent* const event = mEvents[i].get();
        keys[i] = event ? EventKey{event->mFrameRange.start, event->mFrameRange.end, event} : EventKey{0, 0, nullptr};
    }
    mKeysStale = false;
}

// Clearing the cached actor makes the next Owner call look it up with the new slot. The two name
// setters below do the same for the same reason.
void FTrack::SetRelativeBinding(int slot) {
    mRelativeBinding = slot;
    mOwner = nullptr;
}

void FTrack::SetBindingName(std::string name) {
    mBindingName = std::move(name);
    mOwner = nullptr;
}

void FTrack::SetBindingChildName(std::string name) {
    mBindingChildName = std::move(name);
    mOwner = nullptr;
}

Ref<FEvent> FTrack::GetEvent(int index) const {
    return index >= 0 && index < static_cast<int>(mEvents.size()) ? mEvents[index] : nullptr;
}

// The name is stored beside the type because Encode writes the name.
void FTrack::SetEventType(const TypeInfo& type) {
    RequireEventType(type);
    mEventType = &type;
    mEventTypeName = type.name;
}

// Forwards starts at index 0, backwards at the last one. With an empty list backwards gives -1,
// which the scan never uses as an index. A track without a sequence counts as playing forwards.
void FTrack::ResetCursor() {
    const auto sequence = Sequence();
    const bool forwards = !sequence || sequence->IsPlayingForward();
    mCurrentEvent = forwards ? 0 : static_cast<int>(mEvents.size()) - 1;
}

// The cached actor is dropped before OnInit and the events run, so whatever they look up comes
// from the current bridge. The loop goes by index and reads the size each time, so a list that
// changes during an event's Init leaves no dangling iterator.
void FTrack::Init() {
    ResetCursor();
    if (Application::isPlaying) sortingOrderBase = FSequenceAdapter::GetSortingOrderBase();
    mOwner = nullptr;
    OnInit();
    for (size_t i = 0; i < mEvents.size(); ++i)
        if (mEvents[i]) mEvents[i]->Init();
}

void FTrack::Stop() {
    for (int i = static_cast<int>(mEvents.size()) - 1; i >= 0; --i) {
        // Stopping an event may shrink the list, so the index is checked again before it is used.
        if (i >= static_cast<int>(mEvents.size())) continue;
        const auto event = mEvents[i];
        if (event && event->HasTriggered()) event->Stop();
    }
    ResetCursor();
    OnStop();
}

// Only events that are under way are passed on to: those that have triggered and not yet finished.
// Resume uses the same test, so it reaches the events that were paused here.
void FTrack::Pause() {
    OnPause();
    for (size_t i = 0; i < mEvents.size(); ++i)
        if (const auto event = mEvents[i]; event && event->HasTriggered() && !event->HasFinished()) event->Pause();
}

void FTrack::Resume() {
    OnResume();
    for (size_t i = 0; i < mEvents.size(); ++i)
        if (const auto event = mEvents[i]; event && event->HasTriggered() && !event->HasFinished()) event->Resume();
}

void FTrack::UpdateEvents(int frame, float time) {
    const FTimeline* const timeline = mTimeline.get();
    StepEvents(timeline ? timeline->Sequence().get() : nullptr, timeline, frame, time);
}

// A track without a timeline or a sequence has no frame to measure against, so its step does
// nothing.
void FTrack::StepEvents(FSequence* sequence, const FTimeline* timeline, int frame, float time) {
    if (sequence && timeline) ScanEvents(*sequence, *timeline, frame, time);
}

// Walks from the cursor in the direction of play and sorts each event into not reached, current or
// passed. Take an offset of 10, stored ranges 0 to 5 and 8 to 12, and forward play: they become 10
// to 15 and 18 to 22. At frame 16 the first is passed and the cursor moves to index 1, where start
// 18 ends the scan. At frame 20 the scan begins at index 1 and updates that event with 20 - 18 = 2
// frames.
void FTrack::ScanEvents(FSequence& sequence, const FTimeline& timeline, int frame, float time) {
    // Every change of the list marks the keys stale, so fresh keys are as long as the list.
    if (mKeysStale) RefreshKeys();
    const int count = static_cast<int>(mKeys.size());
    if (count == 0) return;
    const bool forwards = sequence.IsPlayingForward();
    const int step = forwards ? 1 : -1;
    // Read once for the scan: every event of the track shares its timeline's offset and its sequence's rate.
    const int offset = timeline.startOffset;
    const float secondsPerFrame = sequence.InverseFrameRate();
    // What the scan holds is good for its events' steps while the lists stay as they are now.
    const unsigned listChanges = FSequence::ListChanges();
    // Runs after listChanges was read, so if the hook changes a list, the events below look up
    // their own sequence instead of using what the scan holds.
    if (mWantsUpdateHook) OnUpdateEvent(time);

    // A handler may stop, scrub or destroy the sequence, or change this list: then this scan is over.
    const unsigned epoch = sequence.Epoch();
    // Has to be asked after handlers have run and before the next key is read. An event that only
    // moved leaves the count as it was, so the scan goes on with fresh keys; a different count
    // means the indices no longer fit, and the scan ends.
    const auto interrupted = [&] {
        if (IsDestroyed() || sequence.IsDestroyed() || sequence.Epoch() != epoch) return true;
        if (!mKeysStale) return false;
        // A handler moved an event or let one go: read the list afresh, as the scan would have.
        RefreshKeys();
        return static_cast<int>(mKeys.size()) != count;
    };
    // An event of this track runs its step with what the scan holds, for as long as the lists are as they were when
    // the scan began; otherwise, or once it has moved elsewhere, it looks its own up.
    const auto update = [&](FEvent& event, int frames, float seconds) {
        if (event.mTrack != this || FSequence::ListChanges() != listChanges) return event.UpdateEvent(frames, seconds);
        // The scope lasts only for this one step, so the held pointers are offered to the event no
        // longer than they are known to be good.
        const FEvent::SteppingScope scope({&event, this, &timeline, &sequence, listChanges});
        event.Step(&sequence, frames, seconds);
    };
    for (int i = mCurrentEvent; i >= 0 && i < count; i += step) {
        // Copied rather than referenced, because interrupted may rebuild the array while this
        // event is being handled.
        const EventKey key = mKeys[i];
        FEvent* const event = key.event;
        if (!event || event->IsDestroyed()) continue;
        // Widened to 64 bits before the sum, so that a start near INT_MAX plus an offset cannot
        // overflow.
        const int start = SaturatedFrame(std::int64_t{key.start} + offset);
        const int end = SaturatedFrame(std::int64_t{key.end} + offset);
        if (start > frame) {
            // An event that had triggered but now lies ahead means that the frame went back before
            // its start, so it is reset. Going forwards, the later events are taken to lie further
            // ahead and the scan ends; going backwards, the cursor moves on to the event before.
            if (event->HasTriggered()) event->Stop();
            if (interrupted() || forwards) return;
            mCurrentEvent = std::clamp(i - 1, 0, count - 1);
        } else if (end >= frame) {
            // A finished event that the play head is still inside, on a new frame, is stopped
            // first. If that clears its finished state, the test below runs it again in this same
            // step.
            if (event->HasFinished() && sequence.FrameChanged()) event->Stop();
            if (!event->HasFinished())
                update(*event, frame - start, time - static_cast<float>(start) * secondsPerFrame);
        } else {
            // An event the play head has jumped over is brought to its end with its full length.
            // One that never triggered is left out unless triggerOnSkip is set.
            if (!event->HasFinished() && (event->HasTriggered() || event->triggerOnSkip))
                update(*event, event->Length(), static_cast<float>(event->Length()) * secondsPerFrame);
            if (interrupted() || !forwards) return;
            // The clamp keeps the cursor on the last event once all are passed, so it remains a
            // valid index.
            mCurrentEvent = std::clamp(i + 1, 0, count - 1);
        }
        if (interrupted()) return;
    }
}

// The editor can move the frame anywhere, so the cursor is put back first and no event is missed
// because an earlier step had moved past it.
void FTrack::UpdateEventsEditor(int frame, float time) {
    ResetCursor();
    UpdateEvents(frame, time);
}

void FTrack::Add(Ref<FEvent> event) {
    if (!event) return;
    // An event is in one track's list at a time.
    if (const auto previous = event->Track(); previous && previous != this) previous->Remove(event);
    // Set before the event enters the list, so that its Init below already finds its track.
    event->SetTrack(this);
    // Events mostly arrive in order; then none starts after the new one ends and it goes at the end.
    const bool last =
        mEvents.empty() || (mEvents.back() && mEvents.back()->mFrameRange.start <= event->mFrameRange.end);
    const auto later =
        last ? mEvents.end() : std::find_if(mEvents.begin(), mEvents.end(), [&](const Ref<FEvent>& each) {
            return each && each->mFrameRange.start > event->mFrameRange.end;
        });
    if (later != mEvents.end()) {
        // An insert in the middle shifts the events behind it, so all ids are given out again.
        // Appending only needs the id of the new event. With the last event starting at 10, a new
        // one from 2 to 6 takes this path, and one from 20 to 25 is appended.
        mEvents.insert(later, event);
        UpdateEventIds();
    } else {
        event->SetId(static_cast<int>(mEvents.size()));
        mEvents.push_back(event);
    }
    mKeysStale = true;
    const auto sequence = Sequence();
    // The track's own Init has already run for such a sequence and will not reach the newcomer, so
    // it is initialised here.
    if (sequence && sequence->IsInit()) event->Init();
}

// An event that is not in the list is left untouched, its track included.
void FTrack::Remove(Ref<FEvent> event) {
    const auto found = std::find(mEvents.begin(), mEvents.end(), event);
    if (found == mEvents.end()) return;
    mEvents.erase(found);
    if (event) event->SetTrack(nullptr);
    UpdateEventIds();
    mKeysStale = true;
}

// Restores the rule that an event's id is its index, which GetValidRange uses to find neighbours.
// Empty slots go first because the comparison and the numbering dereference every entry. The sort
// is not stable, so events with equal starts may swap places.
void FTrack::UpdateEventIds() {
    std::erase_if(mEvents, [](const Ref<FEvent>& event) { return !event; });
    std::sort(mEvents.begin(), mEvents.end(),
              [](const Ref<FEvent>& a, const Ref<FEvent>& b) { return a->mFrameRange.start < b->mFrameRange.start; });
    for (size_t i = 0; i < mEvents.size(); ++i) mEvents[i]->SetId(static_cast<int>(i));
    mKeysStale = true;
}

// Takes the list from the game objects below the track, ignoring children without an event
// component. Their order in the scene does not matter, since UpdateEventIds sorts them by start.
void FTrack::Rebuild() {
    mEvents.clear();
    for (const auto& child : transform()->GetChildren())
        if (auto event = child->GetComponent<FEvent>()) {
            event->mTrack = this;
            mEvents.push_back(event);
        }
    UpdateEventIds();
}

// The track's hook and the events' hooks run before Init, which then clears the cached actor and
// sets everything up again.
void FTrack::RefreshBinding() {
    OnBindingChanged();
    for (size_t i = 0; i < mEvents.size(); ++i)
        if (mEvents[i]) mEvents[i]->OnBindingChanged();
    Init();
}

// Both ends count as inside: with events at 0 to 10 and 10 to 20, frame 10 finds both. Results are
// appended, so a buffer that is used again keeps its earlier entries unless the caller clears it.
// The early break relies on the order by start.
int FTrack::GetEventsAt(int frame, std::vector<Ref<FEvent>>& found) const {
    int count = 0;
    for (const auto& event : mEvents) {
        if (event->StartFrame() > frame) break;
        if (event->EndFrame() >= frame) {
            found.push_back(event);
            ++count;
        }
    }
    return count;
}

// Outputs for which there is no event keep the value the caller gave them, so the count tells
// which ones to read.
int FTrack::GetEventsAt(int frame, Ref<FEvent>& first, Ref<FEvent>& second) const {
    int count = 0;
    for (const auto& event : mEvents) {
        if (event->StartFrame() > frame) break;
        if (event->EndFrame() >= frame) (count++ == 0 ? first : second) = event;
    }
    return count;
}

// An event that starts exactly at the frame does not count; the latest one that starts earlier
// wins, even if it is still running.
Ref<FEvent> FTrack::GetEventBefore(int frame) const {
    Ref<FEvent> before;
    for (const auto& event : mEvents)
        if (event->StartFrame() < frame) before = event;
    return before;
}

// Returns the one behind the last event that has ended, which may already be running: with 0 to 10
// and 20 to 30, frame 25 gives the second. If the last event has ended the result is null, and if
// none has, it is the first event.
Ref<FEvent> FTrack::GetEventAfter(int frame) const {
    if (mEvents.empty()) return nullptr;
    for (int i = static_cast<int>(mEvents.size()) - 1; i >= 0; --i)
        if (mEvents[i]->EndFrame() <= frame) return i + 1 < static_cast<int>(mEvents.size()) ? mEvents[i + 1] : nullptr;
    return mEvents.front();
}

bool FTrack::CanAdd(const FEvent& event) const {
    for (const auto& each : mEvents) {
        if (each->StartFrame() > event.EndFrame()) break;
        if (each->Collides(event)) return false;
    }
    return true;
}

// Tests stored frames and skips the event itself, so an event already in the list can be checked
// against a new range without colliding with its old one.
bool FTrack::CanAdd(const FEvent& event, FrameRange range) const {
    for (const auto& each : mEvents) {
        if (each->mFrameRange.start > range.end) break;
        if (each.get() != &event && each->mFrameRange.Collides(range)) return false;
    }
    return true;
}

// The end frame is free here, unlike in GetEventsAt: after an event from 0 to 10, a new one may
// begin at 10.
bool FTrack::CanAddAt(int frame) const {
    return std::none_of(mEvents.begin(), mEvents.end(), [&](const Ref<FEvent>& each) {
        return each->StartFrame() <= frame && frame < each->EndFrame();
    });
}

// The room reaches to the next event, or else to the end of the sequence. With events at 0 to 10
// and 30 to 40, frame 12 leaves 18. With a length of 100, frame 90 leaves 10, but frame 99 is
// refused. Every refusal leaves maxLength at 0.
bool FTrack::CanAddAt(int frame, int& maxLength) const {
    maxLength = 0;
    if (frame < 0 || !CanAddAt(frame)) return false;
    for (const auto& each : mEvents)
        if (each->StartFrame() > frame) {
            maxLength = each->StartFrame() - frame;
            return true;
        }
    const auto sequence = Sequence();
    const int length = sequence ? sequence->Length() : 0;
    if (frame >= length - 1) return false;
    maxLength = length - frame;
    return true;
}

// The range lies between the neighbours, with 0 and the sequence's length standing in where there
// is none. If the neighbours leave 10 to 50 and the event starts at 20 with a maximum length of
// 15, the result is 10 to 35. A negative maximum or INT_MAX sets no limit. It needs ids that match
// the list.
FrameRange FTrack::GetValidRange(const FEvent& event) const {
    FrameRange range{0, 0};
    const int id = event.GetId();
    if (id > 0 && id - 1 < static_cast<int>(mEvents.size())) range.start = mEvents[id - 1]->mFrameRange.end;
    const auto sequence = Sequence();
    range.end = sequence ? sequence->Length() : 0;
    if (id >= 0 && id + 1 < static_cast<int>(mEvents.size())) range.end = mEvents[id + 1]->mFrameRange.start;
    const int maxLength = event.GetMaxLength();
    if (maxLength >= 0 && maxLength != INT_MAX) range.end = std::min(range.end, event.mFrameRange.start + maxLength);
    return range;
}

// The binding fields are written directly, so the cached actor is cleared by hand. Stored events
// join those the track already has; the list is not emptied first.
void FTrack::Decode(const PTrack& message) {
    gameObject()->SetName(message.name());
    mRelativeBinding = message.relative_binding();
    mBindingName = message.binding_name();
    if (mBindingName.empty()) mBindingName = FProtoHelper::GetBindingName(RELATIVE, mRelativeBinding, 0, 0);
    mOwner = nullptr;
    SetEnabled(message.enable());
    reloadAllAnimationClip = message.reload_all_animation_clip();
    restoreOwnerOnStop = message.restore_owner_on_stop();
    restoreOwnerChildrenOnStop = message.restore_owner_children_on_stop();
    sortingOrder = message.sorting_order();
    mBindingChildName = message.binding_child_name();
    // The events are of the class that the message names; a track that its factory made knows it already.
    const TypeInfo* eventType = FindType(message.event_type());
    if (!eventType) eventType = mEventType;
    // Without events the class is not needed, so an empty track with an unknown class name still
    // decodes.
    if (!eventType && message.events_size() > 0)
        throw std::invalid_argument("the track " + message.name() + " names no event class it knows");
    for (const PEvent& stored : message.events()) {
        // The message stores a start and a duration, the range a start and an end: start 10 and
        // duration 5 give 10 to 15.
        const FrameRange range{SaturatedFrame(stored.start()),
                               SaturatedFrame(std::int64_t{stored.start()} + stored.duration())};
        auto event = FEvent::Create(*eventType, range);
        // An event decodes as a part of its track, so that what its payload says of the track reaches the track.
        event->SetTrack(this);
        BuildOrDiscard(event->gameObject(), [&] { event->Decode(stored); });
        // The event already names this track, so Add does not take it out of another one; it puts
        // it in its place and initialises it if the sequence is running.
        Add(event);
    }
}

// Events are written in list order and empty slots are skipped. The cursor and the cached actor
// are left out, since Init sets both anew.
PTrack FTrack::Encode() const {
    PTrack message;
    message.set_index(0);
    message.set_name(name());
    message.set_track_type(GetType().name);
    message.set_event_type(mEventTypeName);
    message.set_binding_name(mBindingName);
    message.set_enable(enabled());
    message.set_reload_all_animation_clip(reloadAllAnimationClip);
    message.set_restore_owner_on_stop(restoreOwnerOnStop);
    message.set_restore_owner_children_on_stop(restoreOwnerChildrenOnStop);
    message.set_sorting_order(sortingOrder);
    message.set_binding_child_name(mBindingChildName);
    for (const auto& event : mEvents)
        if (event) *message.add_events() = event->Encode();
    return message;
}

}  // namespace Ravo
