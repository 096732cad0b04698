#pragma once

#include <optional>
#include <string>
#include <utility>

#include "sequencer/frame_range.h"
#include "sequencer/object.h"

namespace Ravo {

class FTimeline;
class FTrack;
class PEvent;

/// An action that occupies a frame range of its timeline. Its track's scheduler drives the lifecycle: trigger on
/// entering the range, update while inside, finish on leaving it forwards, stop when undone.
class FEvent : public FObject {
public:
    using DescribedBase = FEvent;
    static void Describe(Engine::TypeBuilder<FEvent>& type);

    /// A new event of `type` on an object of its own, not yet in a track. An instant class gets one frame.
    static Engine::Ref<FEvent> Create(const Engine::TypeInfo& type, FrameRange range);

    Engine::Ref<FSequence> Sequence() const override;
    Engine::Ref<Engine::Transform> Owner() override;
    void Init() override;
    void Stop() override;

    Engine::Ref<FTrack> Track() const { return mTrack; }
    /// Parents the event's object to the track's.
    void SetTrack(Engine::Ref<FTrack> track);

    /// With the timeline's start offset.
    int StartFrame() const;
    int EndFrame() const;
    FrameRange FrameRangeWithOffset() const { return {StartFrame(), EndFrame()}; }
    /// These write the stored range, without an offset.
    void SetStart(int frame) {
        mFrameRange.start = frame;
        RangeChanged();
    }
    void SetEnd(int frame) {
        mFrameRange.end = frame;
        RangeChanged();
    }
    int Length() const { return mFrameRange.Length(); }
    void SetLength(int length) {
        mFrameRange.SetLength(length);
        RangeChanged();
    }
    const FrameRange& GetFrameRange() const { return mFrameRange; }
    /// Stores the range, then tells the event its old one.
    void SetFrameRange(FrameRange range);
    float StartTime() const;
    float EndTime() const;
    float LengthTime() const;
    bool IsFirstEvent() const { return mId == 0; }
    bool IsLastEvent() const;
    bool Collides(const FEvent& other) const { return mFrameRange.Collides(other.mFrameRange); }
    /// -1, 0 or 1 as `a` starts before, with or after `b`.
    static int Compare(const FEvent& a, const FEvent& b) {
        return (a.StartFrame() > b.StartFrame()) - (a.StartFrame() < b.StartFrame());
    }
    /// From the previous event's end (0) to the next one's start (the sequence's length).
    FrameRange GetMaxFrameRange() const;

    bool triggerOnSkip = true;
    bool HasTriggered() const { return mHasTriggered; }
    bool HasFinished() const { return mHasFinished; }

    /// What the scheduler calls.
    void Trigger(float secondsSinceTrigger);
    void UpdateEvent(int framesSinceTrigger, float secondsSinceTrigger);
    void Finish();
    void Pause() { OnPause(); }
    void Resume() { OnResume(); }

    virtual void Decode(const PEvent& message);
    /// The envelope; classes with a payload add theirs.
    virtual PEvent Encode() const;

    /// A comment or a description, for the classes that have one.
    virtual std::optional<std::string> Text() const { return std::nullopt; }
    virtual void SetText(const std::string&) {}
    virtual void SetDefaultValues() {}
    virtual int GetMinLength() const { return 1; }
    virtual int GetMaxLength() const;

    /// Re-bind a repeat copy to repeat `repeatIndex`.
    virtual void ReplaceRelativeBinding(int rule, int repeatIndex);
    virtual void ReplaceAbsoluteBinding(int rule, int repeatIndex);
    virtual void ReplaceBinding(int rule, int repeatIndex);
    virtual void OnBindingChanged() {}

protected:
    FEvent() = default;

    virtual void OnFrameRangeChanged(FrameRange) {}
    virtual void OnInit() {}
    virtual void OnTrigger(float) {}
    virtual void OnUpdateEvent(float) {}
    virtual void OnFinish() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnStop() {}
    /// The inverse frame rate of the sequence, 1/30 without one.
    float SecondsPerFrame() const;
    /// How far through its range the event is at `secondsSinceTrigger`, from 0 to 1. An event of length 0 is
    /// always at its end, never at 0/0.
    float Progress(float secondsSinceTrigger) const;

private:
    friend class FTrack;

    void OnReclaim() override;
    /// Its track reads its range from a copy; this says that the copy is out of date.
    void RangeChanged();
    /// `UpdateEvent` for an event of `sequence`, or of none.
    void Step(const FSequence* sequence, int framesSinceTrigger, float secondsSinceTrigger);

    /// The event whose step a track's scan is running, with the track, timeline and sequence that the scan holds,
    /// so that `Sequence` and `Owner` need not follow the handles up to them. The sequencer runs on the main thread;
    /// a step runs inside another only when a handler moves a clock, and the outer one is put back after it.
    struct Stepping {
        const FEvent* event;
        FTrack* track;
        const FTimeline* timeline;
        FSequence* sequence;
        /// `FSequence::ListChanges` when the step began.
        unsigned listChanges;
    };
    static inline Stepping sStepping{};
    /// Makes a step the current one while it lives, then puts back the one it ran inside.
    class SteppingScope {
    public:
        explicit SteppingScope(Stepping step) : mOuter(std::exchange(sStepping, step)) {}
        ~SteppingScope() { sStepping = mOuter; }
        SteppingScope(const SteppingScope&) = delete;
        SteppingScope& operator=(const SteppingScope&) = delete;

    private:
        Stepping mOuter;
    };
    /// The step of this event, while what it holds is still how the handles lead; none otherwise.
    const Stepping* CurrentStep() const;

    Engine::Ref<FTrack> mTrack;
    FrameRange mFrameRange;
    bool mHasTriggered = false;
    bool mHasFinished = false;
};

}  // namespace Ravo
