#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sequencer/event.h"
#include "sequencer/packed_list.h"

namespace Ravo {

class FTimeline;
class FTrackCache;
class PTrack;

/// Which directions of play a track needs a baked cache for.
enum class CacheMode { None = 0, Editor = 1, RuntimeForward = 2, RuntimeBackwards = 4 };
void Describe(Engine::TypeBuilder<CacheMode>& type);

/// The events of one event class for one actor, kept sorted by start, and the scheduler that runs them.
class FTrack : public FObject {
    /// What the scheduler reads of each event before it calls one, beside the events in the same order: a scan walks
    /// this array instead of chasing a handle to every event. None for an event that is gone.
    struct EventKey {
        int start;
        int end;
        FEvent* event;
    };

    // What a step reads of the track comes first, beside the base's flags: the cursor, the actor and the keys, the
    // keys of a short track in the object itself, so that the step reads two cache lines of it after the one of its
    // virtual table.
    int mCurrentEvent = 0;
    bool mKeysStale = true;
    bool mWantsUpdateHook = true;
    Engine::Ref<Engine::Transform> mOwner;
    PackedList<EventKey, 2> mKeys;
    Engine::Ref<FTimeline> mTimeline;
    std::vector<Engine::Ref<FEvent>> mEvents;

public:
    using DescribedBase = FTrack;
    static void Describe(Engine::TypeBuilder<FTrack>& type);

    /// A new track for events of `eventType`, of the track class that the event class asks for, not yet in a
    /// timeline.
    static Engine::Ref<FTrack> Create(const Engine::TypeInfo& eventType);
    /// The track class that holds events of `eventType`.
    static const Engine::TypeInfo& TrackTypeOf(const Engine::TypeInfo& eventType);

    Engine::Ref<FSequence> Sequence() const override;
    Engine::Ref<Engine::Transform> Owner() override;
    void Init() override;
    void Stop() override;

    Engine::Ref<FTimeline> Timeline() const { return mTimeline; }
    void SetTimeline(Engine::Ref<FTimeline> timeline);

    int RelativeBinding() const { return mRelativeBinding; }
    void SetRelativeBinding(int slot);
    const std::string& BindingName() const { return mBindingName; }
    void SetBindingName(std::string name);
    const std::string& BindingChildName() const { return mBindingChildName; }
    void SetBindingChildName(std::string name);

    int sortingOrderBase = 0;
    int sortingOrder = 0;
    bool reloadAllAnimationClip = false;
    bool restoreOwnerOnStop = true;
    bool restoreOwnerChildrenOnStop = true;

    const std::vector<Engine::Ref<FEvent>>& Events() const { return mEvents; }
    Engine::Ref<FEvent> GetEvent(int index) const;
    bool IsEmpty() const { return mEvents.empty(); }
    /// Keeps the list sorted by stored start.
    void Add(Engine::Ref<FEvent> event);
    void Remove(Engine::Ref<FEvent> event);
    void UpdateEventIds();
    void Rebuild();
    void RefreshBinding();

    const Engine::TypeInfo* GetEventType() const { return mEventType; }
    /// Throws for a class that is not a kind of event.
    void SetEventType(const Engine::TypeInfo& type);
    /// Throws "<class> does not inherit from FEvent" for a class that is not strictly a kind of event.
    static void RequireEventType(const Engine::TypeInfo& type);
    const std::string& EventTypeName() const { return mEventTypeName; }

    int cacheMode = 0;
    virtual int RequiredCacheMode() const { return 0; }
    virtual int AllowedCacheMode() const { return 0; }
    bool RequiresNoCache() const { return cacheMode == 0; }
    bool RequiresEditorCache() const { return (cacheMode & 1) != 0; }
    bool RequiresForwardCache() const { return (cacheMode & 2) != 0; }
    bool RequiresBackwardsCache() const { return (cacheMode & 4) != 0; }
    const std::shared_ptr<FTrackCache>& Cache() const { return mCache; }
    void SetCache(std::shared_ptr<FTrackCache> cache) { mCache = std::move(cache); }
    bool HasCache() const { return mCache != nullptr; }
    virtual void CreateCache() {}
    virtual void ClearCache() {}
    virtual bool CanCreateCache() const { return true; }

    virtual void Pause();
    virtual void Resume();
    /// The scheduler: which events trigger, update, finish or reset for the new frame. Looks up the track's timeline
    /// and sequence, and runs `StepEvents` with them.
    void UpdateEvents(int frame, float time);
    /// A full rescan from the first event of the direction.
    virtual void UpdateEventsEditor(int frame, float time);

    /// Editing queries; frames with the timeline's offset.
    int GetEventsAt(int frame, std::vector<Engine::Ref<FEvent>>& found) const;
    /// The first event at `frame` goes to `first`, each later one to `second`.
    int GetEventsAt(int frame, Engine::Ref<FEvent>& first, Engine::Ref<FEvent>& second) const;
    Engine::Ref<FEvent> GetEventBefore(int frame) const;
    Engine::Ref<FEvent> GetEventAfter(int frame) const;
    bool CanAdd(const FEvent& event) const;
    bool CanAdd(const FEvent& event, FrameRange range) const;
    bool CanAddAt(int frame) const;
    bool CanAddAt(int frame, int& maxLength) const;
    FrameRange GetValidRange(const FEvent& event) const;

    virtual void Decode(const PTrack& message);
    virtual PTrack Encode() const;

    int CurrentEventIndex() const { return mCurrentEvent; }

protected:
    virtual void OnInit() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnStop() {}
    virtual void OnUpdateEvent(float) {}
    virtual void OnBindingChanged() {}
    /// The step of the track in `timeline` of `sequence`, none where it has none: the scan, and what a class does
    /// around it. A sequence's walk calls it with what it holds, `UpdateEvents` with what the handles lead to.
    virtual void StepEvents(FSequence* sequence, const FTimeline* timeline, int frame, float time);
    /// Whether the scan calls `OnUpdateEvent`. A class whose hook has nothing to do until something changes turns
    /// it off, and on again then, so that the scan need not read the rest of the object.
    void WantUpdateHook(bool wanted) { mWantsUpdateHook = wanted; }
    void ResetCursor();

    std::shared_ptr<FTrackCache> mCache;

private:
    friend class FEvent;
    friend class FSequence;

    void OnReclaim() override;
    // Starting or stopping marks the sequence's lanes stale: a step inside which the track stops learns of it.
    void OnEnable() final;
    void OnDisable() final;
    void RefreshKeys();
    void InvalidateLanes() const;
    /// The scheduler, for `timeline` of `sequence`, which the track belongs to.
    void ScanEvents(FSequence& sequence, const FTimeline& timeline, int frame, float time);

    int mRelativeBinding = 0;
    std::string mBindingName;
    std::string mBindingChildName;
    const Engine::TypeInfo* mEventType = nullptr;
    std::string mEventTypeName;
};

}  // namespace Ravo
