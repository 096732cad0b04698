#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "sequencer/frame_range.h"
#include "sequencer/object.h"
#include "sequencer/packed_list.h"

namespace Ravo {

class FEvent;
class FSequenceBridge;
class FTimeline;
class FTrack;
class FAnimationTrackCache;
class PSequence;
class PTimeline;
struct TransformSnapshot;

enum class ActionOnStart { None = 0, Initialize = 1, Play = 2 };
void Describe(Engine::TypeBuilder<ActionOnStart>& type);

/// An authored cutscene on a clock of its own: timelines of tracks of events, played forwards or backwards, paused,
/// scrubbed and looped. Lives on a scene object with its timelines under the hidden child "SequenceContent".
class FSequence final : public FObject {
public:
    /// 0 scaled time once a frame, 1 fixed steps, 2 unscaled time once a frame.
    int updateMode = 0;

private:
    // What a step reads of the sequence fills the two cache lines after the base's: the clock, then the lanes.
    bool mIsPlaying = false;
    bool mIsPlayingForward = true;
    bool mIsInit = false;
    bool mLanesStale = true;
    unsigned mEpoch = 0;
    float mSpeed = DEFAULT_SPEED;
    float mLastUpdateTime = 0;
    float mCurrentTime = -1;
    int mCurrentFrame = -1;
    int mLastFrame = -1;
    int mLength = DEFAULT_LENGTH * DEFAULT_FRAMES_PER_SECOND;
    int mFrameRate = DEFAULT_FRAMES_PER_SECOND;
    float mInverseFrameRate = 1.0f / DEFAULT_FRAMES_PER_SECOND;
    /// Every track of every timeline in list order, so that a step walks the sequence rather than chasing a handle
    /// to each timeline and each track. Rebuilt when the lists change, when a timeline is bound anew, when a timeline
    /// or a track starts or stops running and before one's storage goes, so the pointers of fresh lanes are good;
    /// only ever read on the main thread.
    struct Lane {
        FTimeline* timeline;
        FTrack* track;
        int timelineIndex;
        unsigned trackIndex : 31;
        /// The track belongs to the timeline, which belongs to this sequence: the walk then hands it both, so that
        /// it need not look them up through handles.
        unsigned direct : 1;
    };
    /// Two lanes, one actor's pair of tracks, live in the object.
    PackedList<Lane, 2> mLanes;

public:
    static void Describe(Engine::TypeBuilder<FSequence>& type);

    static constexpr int DEFAULT_FRAMES_PER_SECOND = 30;
    static constexpr int DEFAULT_LENGTH = 10;
    static constexpr float DEFAULT_SPEED = 1;
    static constexpr int kVersion = 210;

    /// On a new object "FSequence", or on `object`; with one empty timeline if asked.
    static Engine::Ref<FSequence> CreateSequence(bool createDefaultTimeline);
    static Engine::Ref<FSequence> CreateSequence(Engine::Ref<Engine::GameObject> object, bool createDefaultTimeline);

    Engine::Ref<FSequence> Sequence() const override { return const_cast<FSequence*>(this); }
    Engine::Ref<Engine::Transform> Owner() override { return transform(); }
    void Init() override;
    void Stop() override { Stop(false); }
    /// With `reset`, it also forgets that it was initialised, and stops even when stopped.
    void Stop(bool reset);

    int Id = 0;
    /// Bookkeeping of repeat copies, for whoever generates them.
    std::set<int> RelativeBindingRepeated;
    std::set<int> AbsoluteBindingRepeated;
    int RelativeBindingRepeatOffset = 0;
    int AbsoluteBindingRepeatOffset = 0;

    const std::string& FileName() const { return mFileName; }
    void SetFileName(std::string name) { mFileName = std::move(name); }
    Engine::Ref<FSequenceBridge> SequeneceBridge() const { return mBridge; }
    void SetSequeneceBridge(Engine::Ref<FSequenceBridge> bridge) { mBridge = bridge; }
    Engine::Ref<Engine::Transform> Content() const { return mContent; }
    const std::vector<Engine::Ref<FTimeline>>& Timelines() const { return mTimelines; }

    int Version() const { return mVersion; }
    ActionOnStart actionOnStart = ActionOnStart::None;
    bool isTemplate = false;
    bool loop = false;
    float defaultSpeed = DEFAULT_SPEED;
    float Speed() const { return mSpeed; }
    /// Builds the caches that a new direction needs.
    void SetSpeed(float speed);
    int Length() const { return mLength; }
    void SetLength(int frames) { mLength = frames; }
    int FrameRate() const { return mFrameRate; }
    void SetFrameRate(int rate);
    float InverseFrameRate() const { return mInverseFrameRate; }
    int repeatCount = 0;

    /// Raised with the sequence each time it reaches its end, every lap when looping.
    Engine::Event<Engine::Ref<FSequence>> OnFinishedCallback;
    /// Then this, while the application runs.
    std::function<void(Engine::Ref<FSequence>)> RuntimeFinishCallback;

    bool IsInit() const { return mIsInit; }
    /// Between the start and the end of its first `Init`.
    bool IsInitializing() const { return mIsInitializing; }
    bool IsPlaying() const { return mIsPlaying; }
    bool IsPlayingForward() const { return mIsPlayingForward; }
    float LengthTime() const { return static_cast<float>(mLength) * mInverseFrameRate; }
    bool IsStopped() const { return mCurrentFrame < 0; }
    bool IsPaused() const { return !mIsPlaying && mCurrentFrame >= 0; }
    bool IsFinished() const;
    bool FrameChanged() const { return mLastFrame != mCurrentFrame; }
    bool IsEmpty() const;
    bool HasTimelines() const { return !mTimelines.empty(); }

    float CurrentTime() const { return mCurrentTime; }
    void SetCurrentTimeValue(float time);
    int CurrentFrame() const { return mCurrentFrame; }
    void SetCurrentFrameValue(int frame);
    int LastFrame() const { return mLastFrame; }

    void Add(Engine::Ref<FTimeline> timeline, int id = -1);
    void Remove(Engine::Ref<FTimeline> timeline);
    void Remove(int id);
    void UpdateTimelineIds(bool withChild);
    void Rebuild();
    /// The authoring tool offers these, and both leave the list as it is: a timeline moves with `Add` at its new
    /// index and goes with `Remove`.
    void Switch(Engine::Ref<FTimeline>, int) {}
    void RemoveAllTimeline() {}

    /// From the start of the direction, from a frame, or from a time.
    void Play();
    void Play(int startFrame);
    void Play(float startTime);
    void Pause();
    void Resume();
    /// Scrubbing: a jump back (or forwards against the direction) first undoes every triggered event.
    void SetCurrentTime(float time);
    void SetCurrentFrame(int frame);
    void SetCurrentTimeEditor(float time);
    void UpdateTimelines(int frame, float time);
    void UpdateTimelinesEditor(int frame, float time);
    void CreateTrackCaches();
    void DestroyTrackCaches();
    /// While a sequence goes, its caches are thrown away: a shared bake is not made again for the tracks left.
    static bool DiscardingCaches() { return sDiscardingCaches > 0; }
    /// One step of the clock, `time` being the driving clock's reading.
    void InternalUpdate(float time);

    void Decode(const PSequence& message);
    PSequence Encode() const;

    /// What its transform tracks put back when they stop, one for each actor. Goes with the sequence.
    std::unordered_map<Engine::Ref<Engine::Transform>, std::shared_ptr<TransformSnapshot>>& Snapshots() {
        return mSnapshots;
    }

    /// The baked animator of each actor, shared by the sequence's animation tracks on it. Goes with the sequence.
    std::unordered_map<Engine::Ref<Engine::Transform>, std::shared_ptr<FAnimationTrackCache>>& AnimationPreviews() {
        return mAnimationPreviews;
    }

    /// Changes whenever the clock is reset or jumps back, so that a scan that a handler interrupted stops.
    unsigned Epoch() const { return mEpoch; }
    /// Its timelines or their tracks came, went or moved: the next step walks the new lists.
    void InvalidateLanes() {
        mLanesStale = true;
        ++sListChanges;
    }
    /// How many times any sequence's lists have changed, so that a step can tell whether what it knows still holds.
    static unsigned ListChanges() { return sListChanges; }

    FSequence();

private:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void RefreshDirection();
    float DrivingClock() const;
    void SetCurrentTimeInternal(float time);
    void ReachEnd();
    Engine::Routine PlayAfterASecond();

    void RebuildLanes();
    /// Whether the step of `timeline` runs its tracks: it is bound, enabled and not destroyed.
    static bool TimelineEnabled(const FTimeline& timeline);
    /// Runs the scheduler of each enabled track of each enabled timeline. With `guarded`, stops when a handler
    /// stops, restarts or destroys the sequence.
    void UpdateLanes(int frame, float time, bool guarded);

    static inline unsigned sListChanges = 0;
    static inline int sDiscardingCaches = 0;

    std::string mFileName = "timeline";
    Engine::Ref<FSequenceBridge> mBridge;
    Engine::Ref<Engine::Transform> mContent;
    std::vector<Engine::Ref<FTimeline>> mTimelines;
    int mVersion = kVersion;
    std::unordered_map<Engine::Ref<Engine::Transform>, std::shared_ptr<TransformSnapshot>> mSnapshots;
    std::unordered_map<Engine::Ref<Engine::Transform>, std::shared_ptr<FAnimationTrackCache>> mAnimationPreviews;
    /// Baking changes the speed and so the direction: that asks for no caches of its own.
    bool mCreatingCaches = false;
    bool mIsInitializing = false;
};

/// One actor's lane of a sequence: the tracks that act on the actor bound to its slot or key.
class FTimeline final : public FObject {
public:
    /// Added to the start and end of every event of the timeline.
    int startOffset = 0;

private:
    // What a step reads comes first in the object.
    Engine::Ref<Engine::Transform> mOwner;
    Engine::Ref<FSequence> mSequence;
    std::vector<Engine::Ref<FTrack>> mTracks;

public:
    static void Describe(Engine::TypeBuilder<FTimeline>& type);

    static inline const Engine::Color DEFAULT_COLOR{0.14f, 0.14f, 0.14f, 0.7f};
    static constexpr const char* DEFAULT_NAME = "Timeline";

    static Engine::Ref<FTimeline> Create(Engine::Color color);

    Engine::Ref<FSequence> Sequence() const override { return mSequence; }
    Engine::Ref<Engine::Transform> Owner() override { return mOwner; }
    /// Only with a bound actor does a timeline take part in playback.
    bool Enabled() const override { return mOwner && enabled(); }
    void Init() override;
    void Stop() override;
    void Pause();
    void Resume();
    void UpdateTracks(int frame, float time);
    void UpdateTracksEditor(int frame, float time);

    void SetSequence(Engine::Ref<FSequence> sequence);
    int RelativeBinding() const { return mRelativeBinding; }
    void SetRelativeBinding(int slot);
    const std::string& BindingName() const { return mBindingName; }
    void SetBindingName(std::string name);

    Engine::Color color = DEFAULT_COLOR;
    std::string templateName;
    bool overrideByTemplate = false;
    int totalDuration = 0;
    int repeatType = 0;
    int repeatInterval = 0;
    int repeatRule = 0;
    int generateIndexByRepeat = -1;
    bool IsGenerateByRepeat() const { return generateIndexByRepeat >= 0; }

    const std::vector<Engine::Ref<FTrack>>& Tracks() const { return mTracks; }
    void Add(Engine::Ref<FTrack> track, int id = -1);
    /// A new track for `eventType` with one event of that class over `range`.
    Engine::Ref<FEvent> Add(const Engine::TypeInfo& eventType, FrameRange range);
    void Remove(Engine::Ref<FTrack> track);
    void UpdateTrackIds(bool withChild);
    void Rebuild();
    bool IsEmpty() const;

    void Decode(const PTimeline& message);
    PTimeline Encode() const;

private:
    friend class FSequence;

    void OnReclaim() override;
    void OnEnable() override;
    void OnDisable() override;
    void ResolveOwner();
    /// The sequence's lanes hold a copy of the owner: a new one rebuilds them.
    void SetOwner(Engine::Ref<Engine::Transform> owner);

    int mRelativeBinding = 0;
    std::string mBindingName;
};

}  // namespace Ravo
