/*
 * Plays a sequence of timelines, each holding tracks of events, against an engine clock. Play
 * initialises on first use and takes the first step; later updates add the clock's advance times
 * the speed, and UpdateLanes steps the enabled tracks through a flat list that is rebuilt when the
 * lists change. Handlers may stop, restart or edit the sequence during a step, so such changes of
 * playback raise mEpoch and the walks compare it. Timelines find their owners through the
 * sequence's binding registry, which must be set before Init or Stop. Decode and Encode convert
 * from and to stored messages.
 */
#include "sequencer/sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/proto_helper.h"
#include "sequencer/track.h"
#include "sequencer/track_cache.h"
#include "sequencer/transform_track.h"

namespace Ravo {

using namespace Engine;

void Describe(TypeBuilder<ActionOnStart>& type) {
    type.Value("None", ActionOnStart::None)
        .Value("Initialize", ActionOnStart::Initialize)
        .Value("Play", ActionOnStart::Play);
}

void FObject::Describe(TypeBuilder<FObject>& type) {
    type.Base<Behaviour>()
        .Method("GetId", &FObject::GetId)
        .Method("SetId", &FObject::SetId)
        .Property("Sequence", &FObject::Sequence)
        .Property("Owner", &FObject::Owner)
        .Property("IsInstant", &FObject::IsInstant)
        .Property("Enabled", &FObject::Enabled)
        .Method("Init", &FObject::Init)
        .Method("Stop", [](FObject& object) { object.Stop(); });
}

// Speed, FrameRate and CurrentTime are bound through setters because each also updates derived
// state: the direction, the inverse frame rate, the frame numbers.
void FSequence::Describe(TypeBuilder<FSequence>& type) {
    using T = FSequence;
    type.Static("CreateSequence", Overload<bool>(&T::CreateSequence))
        .Static("CreateSequence", Overload<Ref<GameObject>, bool>(&T::CreateSequence))
        .StaticProperty(
            "DEFAULT_FRAMES_PER_SECOND", +[] { return DEFAULT_FRAMES_PER_SECOND; })
        .StaticProperty(
            "DEFAULT_LENGTH", +[] { return DEFAULT_LENGTH; })
        .StaticProperty(
            "DEFAULT_SPEED", +[] { return DEFAULT_SPEED; })
        .Field("Id", &T::Id, Stored)
        .Property(
            "RelativeBindingRepeated",
            [](const T& sequence) {
                // Scripts get a copy in ascending order; changing it does nothing to the sequence
                // until it is written back.
                return std::vector<int>(sequence.RelativeBindingRepeated.begin(),
                                        sequence.RelativeBindingRepeated.end());
            },
            [](T& sequence, const std::vector<int>& slots) {
                // The whole set is replaced, and duplicates in the list collapse.
                sequence.RelativeBindingRepeated = {slots.begin(), slots.end()};
            })
        .Property(
            "AbsoluteBindingRepeated",
            [](const T& sequence) {
                return std::vector<int>(sequence.AbsoluteBindingRepeated.begin(),
                                        sequence.AbsoluteBindingRepeated.end());
            },
            [](T& sequence, const std::vector<int>& slots) {
                sequence.AbsoluteBindingRepeated = {slots.begin(), slots.end()};
            })
        .Field("RelativeBindingRepeatOffset", &T::RelativeBindingRepeatOffset)
        .Field("AbsoluteBindingRepeatOffset", &T::AbsoluteBindingRepeatOffset)
        .Property("FileName", &T::FileName, &T::SetFileName, Stored)
        .Property("SequeneceBridge", &T::SequeneceBridge, &T::SetSequeneceBridge)
        .Property("Content", &T::Content)
        .Property("Timelines", &T::Timelines)
        .Property("Version", &T::Version)
        .Field("ActionOnStart", &T::actionOnStart, Stored)
        .Field("IsTemplate", &T::isTemplate, Stored)
        .Field("Loop", &T::loop, Stored)
        .Field("DefaultSpeed", &T::defaultSpeed, Stored)
        .Property("Speed", &T::Speed, &T::SetSpeed, Stored)
        .Field("UpdateMode", &T::updateMode, Stored)
        .Property("Length", &T::Length, &T::SetLength, Stored)
        .Property("FrameRate", &T::FrameRate, &T::SetFrameRate, Stored)
        .Field("RepeatCount", &T::repeatCount, Stored)
        .Field("OnFinishedCallback", &T::OnFinishedCallback)
        .Field("RuntimeFinishCallback", &T::RuntimeFinishCallback)
        .Property("IsInit", &T::IsInit)
        .Property("IsPlaying", &T::IsPlaying)
        .Property("IsPlayingForward", &T::IsPlayingForward)
        .Property("LengthTime", &T::LengthTime)
        .Property("IsStopped", &T::IsStopped)
        .Property("IsPaused", &T::IsPaused)
        .Property("IsFinished", &T::IsFinished)
        .Property("FrameChanged", &T::FrameChanged)
        .Property("IsEmpty", &T::IsEmpty)
        .Property("HasTimelines", &T::HasTimelines)
        .Property("CurrentTime", &T::CurrentTime, &T::SetCurrentTimeValue)
        .Property("CurrentFrame", &T::CurrentFrame, &T::SetCurrentFrameValue)
        .Method("Add", &T::Add, Defaults(-1))
        .Method("Remove", Overload<Ref<FTimeline>>(&T::Remove))
        .Method("Remove", Overload<int>(&T::Remove))
        .Method("UpdateTimelineIds", &T::UpdateTimelineIds)
        .Method("Rebuild", &T::Rebuild)
        .Method("Switch", &T::Switch)
        .Method("RemoveAllTimeline", &T::RemoveAllTimeline)
        // A whole number is a frame and a fraction a time in seconds; the two names below say which outright.
        .Method("Play", Overload<>(&T::Play))
        .Method("Play", Overload<int>(&T::Play))
        .Method("Play", Overload<float>(&T::Play))
        .Method("PlayFrame", Overload<int>(&T::Play))
        .Method("PlayTime", Overload<float>(&T::Play))
        .Method("Pause", &T::Pause)
        .Method("Resume", &T::Resume)
        .Method("Stop", Overload<bool>(&T::Stop), Defaults(false))
        .Method("SetCurrentTime", &T::SetCurrentTime)
        .Method("SetCurrentFrame", &T::SetCurrentFrame)
        .Method("SetCurrentTimeEditor", &T::SetCurrentTimeEditor)
        .Method("UpdateTimelines", &T::UpdateTimelines)
        .Method("UpdateTimelinesEditor", &T::UpdateTimelinesEditor)
        .Method("CreateTrackCaches", &T::CreateTrackCaches)
        .Method("DestroyTrackCaches", &T::DestroyTrackCaches)
        .Method("Encode", [](const T& sequence) { return std::make_shared<PSequence>(sequence.Encode()); })
        .Method("Decode", &T::Decode);
}

void FTimeline::Describe(TypeBuilder<FTimeline>& type) {
    using T = FTimeline;
    type.Static("Create", &T::Create)
        .StaticProperty(
            "DEFAULT_COLOR", +[] { return DEFAULT_COLOR; })
        .StaticProperty(
            "DEFAULT_NAME", +[] { return std::string(DEFAULT_NAME); })
        .Property("RelativeBinding", &T::RelativeBinding, &T::SetRelativeBinding, Stored)
        .Property("BindingName", &T::BindingName, &T::SetBindingName, Stored)
        .Field("Color", &T::color, Stored)
        .Field("StartOffset", &T::startOffset, Stored)
        .Field("TemplateName", &T::templateName, Stored)
        .Field("OverrideByTemplate", &T::overrideByTemplate, Stored)
        .Field("TotalDuration", &T::totalDuration, Stored)
        .Field("RepeatType", &T::repeatType, Stored)
        .Field("RepeatInterval", &T::repeatInterval, Stored)
        .Field("RepeatRule", &T::repeatRule, Stored)
        .Field("GenerateIndexByRepeat", &T::generateIndexByRepeat, Stored)
        .Property("IsGenerateByRepeat", &T::IsGenerateByRepeat)
        .Property("Tracks", &T::Tracks)
        .Property("IsEmpty", &T::IsEmpty)
        .Method("SetSequence", &T::SetSequence)
        .Method("Pause", &T::Pause)
        .Method("Resume", &T::Resume)
        .Method("UpdateTracks", &T::UpdateTracks)
        .Method("UpdateTracksEditor", &T::UpdateTracksEditor)
        .Method("Add", Overload<Ref<FTrack>, int>(&T::Add), Defaults(-1))
        // The class of the events comes first, as a class table: `timeline:Add(Ravo.FHitEvent, range)`.
        .Method("Add", Overload<const TypeInfo&, FrameRange>(&T::Add))
        .Method("Remove", &T::Remove)
        .Method("UpdateTrackIds", &T::UpdateTrackIds)
        .Method("Rebuild", &T::Rebuild)
        .Method("Encode", [](const T& timeline) { return std::make_shared<PTimeline>(timeline.Encode()); })
        .Method("Decode", &T::Decode);
}

// Sequence

FSequence::FSequence() {
    RefreshDirection();
}

Ref<FSequence> FSequence::CreateSequence(bool createDefaultTimeline) {
    return CreateSequence(GameObject::New("FSequence"), createDefaultTimeline);
}

Ref<FSequence> FSequence::CreateSequence(Ref<GameObject> object, bool createDefaultTimeline) {
    auto sequence = object->AddComponent<FSequence>();
    auto content = GameObject::New("SequenceContent");
    content->hideFlags = static_cast<HideFlags>(static_cast<int>(content->hideFlags) | 1);
    content->transform()->SetParent(sequence->transform(), false);
    // Must be set before the default timeline is added, since SetSequence parents the timeline
    // under Content().
    sequence->mContent = content->transform();
    if (createDefaultTimeline) sequence->Add(FTimeline::Create(FTimeline::DEFAULT_COLOR));
    sequence->mVersion = kVersion;
    return sequence;
}

// Finished means paused at the far end: not playing, not stopped (a stopped sequence has frame
// -1), and the clock exactly at the end for the direction. The exact comparison holds because
// SetCurrentTimeInternal clamps to those same values.
bool FSequence::IsFinished() const {
    if (mIsPlaying || mCurrentFrame < 0) return false;
    return mIsPlayingForward ? mCurrentTime == LengthTime() : mCurrentTime == 0;
}

bool FSequence::IsEmpty() const {
    // Null entries count as empty, and so does a list with nothing in it.
    return std::all_of(mTimelines.begin(), mTimelines.end(), [](const auto& each) { return !each || each->IsEmpty(); });
}

void FSequence::SetFrameRate(int rate) {
    // No rate is refused here; Play refuses one of 0 or less. The inverse is kept in step for
    // turning frames into seconds: at 30, frame 15 is 0.5 s.
    mFrameRate = rate;
    mInverseFrameRate = 1.0f / static_cast<float>(rate);
}

void FSequence::RefreshDirection() {
    // A product of 0 counts as forward, so a time scale of 0 gives forward play even at a negative
    // speed. The result is kept until the next call; a change of the time scale alone does not
    // alter it.
    mIsPlayingForward = mSpeed * Time::timeScale() >= 0;
}

void FSequence::SetSpeed(float speed) {
    const bool wasForward = mIsPlayingForward;
    mSpeed = speed;
    RefreshDirection();
    // Tracks may need a cache for the new direction only. Those that already have one are passed
    // over.
    if (wasForward != mIsPlayingForward && Application::isPlaying && mIsInit) CreateTrackCaches();
}

void FSequence::SetCurrentTimeValue(float time) {
    mCurrentTime = time;
    // A negative time is the stopped state, in which both frames are -1.
    if (time < 0) {
        mCurrentFrame = -1;
        mLastFrame = -1;
        return;
    }
    const float frames = static_cast<float>(mFrameRate) * time;
    // The 0.001 absorbs float error, so that a time meant as a whole frame lands on it: 2.9995
    // frames forward gives floor(3.0005) = 3, and 3.0005 backward gives ceil(2.9995) = 3, where a
    // plain ceil gives 4.
    const float rounded = mIsPlayingForward ? std::floor(frames + 0.001f) : std::ceil(frames - 0.001f);
    // A NaN or infinite value becomes frame 0, and the clamp keeps the cast within int.
    const int frame = std::isfinite(rounded) ? static_cast<int>(std::clamp(rounded, -1.0f, 2.0e9f)) : 0;
    mLastFrame = frame < 0 ? -1 : mCurrentFrame;
    mCurrentFrame = frame;
}

void FSequence::SetCurrentFrameValue(int frame) {
    mLastFrame = frame < 0 ? -1 : mCurrentFrame;
    mCurrentFrame = frame;
}

// Timeline list

void FSequence::Add(Ref<FTimeline> timeline, int id) {
    if (!timeline) return;
    // A timeline is in one sequence's list at a time.
    if (const auto previous = timeline->Sequence(); previous && previous != this) previous->Remove(timeline);
    // Adding a timeline that is already listed moves it instead of listing it twice.
    std::erase(mTimelines, timeline);
    if (id >= 0) {
        // An id past the end appends: 7 in a list of 3 goes to place 3, and UpdateTimelineIds
        // below corrects the id from 7 to 3.
        mTimelines.insert(mTimelines.begin() + std::min<size_t>(id, mTimelines.size()), timeline);
        timeline->SetId(id);
    } else {
        timeline->SetId(static_cast<int>(mTimelines.size()));
        mTimelines.push_back(timeline);
    }
    timeline->SetSequence(this);
    UpdateTimelineIds(false);
    InvalidateLanes();
}

void FSequence::Remove(Ref<FTimeline> timeline) {
    const auto found = std::find(mTimelines.begin(), mTimelines.end(), timeline);
    if (found != mTimelines.end()) Remove(static_cast<int>(found - mTimelines.begin()));
}

void FSequence::Remove(int id) {
    if (id < 0 || id >= static_cast<int>(mTimelines.size())) return;
    const auto timeline = mTimelines[id];
    mTimelines.erase(mTimelines.begin() + id);
    if (timeline) {
        // The timeline is detached, not destroyed: it loses its id, its sequence and its parent.
        timeline->SetId(-1);
        timeline->SetSequence(nullptr);
    }
    UpdateTimelineIds(false);
    InvalidateLanes();
}

void FSequence::UpdateTimelineIds(bool withChild) {
    for (size_t i = 0; i < mTimelines.size(); ++i) {
        if (!mTimelines[i]) continue;
        mTimelines[i]->SetId(static_cast<int>(i));
        if (withChild) mTimelines[i]->UpdateTrackIds(true);
    }
}

void FSequence::Rebuild() {
    mTimelines.clear();
    if (!mContent) return;
    // The hierarchy is the source here, and the order of the children becomes that of the list.
    // mSequence is set directly because the child already sits under the content and needs no new
    // parent.
    for (const auto& child : mContent->GetChildren())
        if (auto timeline = child->GetComponent<FTimeline>()) {
            timeline->mSequence = this;
            timeline->Rebuild();
            mTimelines.push_back(timeline);
        }
    UpdateTimelineIds(false);
    InvalidateLanes();
}

// Playback

void FSequence::Init() {
    if (mIsInit || mIsInitializing) return;
    // It counts as initialising before its timelines do, so that a cycle of nested sequences ends here.
    mIsInitializing = true;
    // Walked by index, because a timeline's Init may change the list and a held iterator would
    // dangle. If one throws, the flag is dropped and mIsInit stays false, so Init can be tried
    // again.
    try {
        for (size_t i = 0; i < mTimelines.size(); ++i)
            if (mTimelines[i]) mTimelines[i]->Init();
    } catch (const std::exception&) {
        mIsInitializing = false;
        throw;
    }
    mIsInitializing = false;
    mIsInit = true;
    CreateTrackCaches();
}

void FSequence::CreateTrackCaches() {
    // Creating a cache may lead back here, for instance through SetSpeed; the nested call returns
    // at once.
    if (mCreatingCaches) return;
    mCreatingCaches = true;
    for (size_t i = 0; i < mTimelines.size(); ++i) {
        if (!mTimelines[i]) continue;
        for (const auto& track : mTimelines[i]->Tracks()) {
            // An existing cache is kept, whichever direction it was made for.
            if (!track || track->HasCache()) continue;
            if (mIsPlayingForward ? track->RequiresForwardCache() : track->RequiresBackwardsCache())
                track->CreateCache();
        }
    }
    mCreatingCaches = false;
}

void FSequence::DestroyTrackCaches() {
    for (const auto& timeline : mTimelines)
        if (timeline)
            for (const auto& track : timeline->Tracks())
                if (track && track->HasCache()) track->ClearCache();
}

float FSequence::DrivingClock() const {
    // For modes 0 to 2 this must be the same clock that Update or FixedUpdate passes to
    // InternalUpdate, because the advance is the difference between the two readings.
    switch (updateMode) {
        case 0: return Time::time();
        case 1: return Time::fixedTime();
        case 2: return Time::unscaledTime();
        default: Log::Error("Unsupported Update Mode"); return Time::time();
    }
}

void FSequence::Play() {
    Play(mIsPlayingForward ? 0.0f : LengthTime());
}

void FSequence::Play(int startFrame) {
    Play(static_cast<float>(startFrame) * mInverseFrameRate);
}

void FSequence::Play(float startTime) {
    // Play on a playing sequence is ignored; a restart needs Stop first, as in ReachEnd.
    if (mIsPlaying) return;
    try {
        if (mFrameRate <= 0) throw std::invalid_argument(fmt::format("frame rate {} cannot be played", mFrameRate));
        RefreshDirection();
        if (!mIsInit) Init();
        // A paused sequence lets its tracks resume before the clock jumps to startTime.
        if (!IsStopped()) Resume();
        mIsPlaying = true;
        // Raised before the first step, so that guarded walks already under way end, while the one
        // started below reads the new value.
        ++mEpoch;
        mLastUpdateTime = DrivingClock();
        // Takes the first step within this call, so events at the start time need not wait for the
        // next update.
        SetCurrentTimeInternal(startTime);
    } catch (const std::exception& failure) {
        Log::Error("Exception:{0}, ERROR ON:FSequence:Play(), name:{1}", failure.what(), mFileName);
    }
}

void FSequence::Pause() {
    if (!mIsPlaying) return;
    // The time and frame are kept, which lets IsFinished tell a sequence paused at its end from a
    // stopped one.
    mIsPlaying = false;
    for (size_t i = 0; i < mTimelines.size(); ++i)
        if (mTimelines[i]) mTimelines[i]->Pause();
}

void FSequence::Resume() {
    if (mIsPlaying) return;
    mIsPlaying = true;
    for (size_t i = 0; i < mTimelines.size(); ++i)
        if (mTimelines[i]) mTimelines[i]->Resume();
    // Leaves the pause out of the next advance: last updated at clock 10 and resumed at 25, an
    // update at 25.02 moves on by 0.02 and not 15.02.
    mLastUpdateTime = DrivingClock();
}

void FSequence::Stop(bool reset) {
    // A reset goes through even when the sequence is already stopped, and makes the next Play run
    // Init again.
    if (reset) {
        mIsInit = false;
    } else if (IsStopped()) {
        return;
    }
    ++mEpoch;
    try {
        mIsPlaying = false;
        RefreshDirection();
        for (size_t i = 0; i < mTimelines.size(); ++i)
            if (mTimelines[i]) mTimelines[i]->Stop();
        mLastUpdateTime = 0;
        mCurrentTime = -1;
        mCurrentFrame = -1;
        mLastFrame = -1;
    } catch (const std::exception& failure) {
        Log::Error("Exception:{0}, ERROR ON:FSequence:Stop(), name:{1}", failure.what(), mFileName);
    }
}

void FSequence::SetCurrentTimeInternal(float time) {
    // Clamping makes the end exact: with a length of 2 s, 2.3 becomes 2, which the end test in
    // InternalUpdate compares for equality. The inner max keeps the upper bound from falling below
    // the lower, which std::clamp does not allow.
    SetCurrentTimeValue(std::clamp(time, 0.0f, std::max(0.0f, LengthTime())));
    UpdateLanes(mCurrentFrame, mCurrentTime, true);
}

void FSequence::RebuildLanes() {
    size_t count = 0;
    for (const auto& timeline : mTimelines)
        if (timeline) count += std::ranges::count_if(timeline->mTracks, [](const auto& track) { return !!track; });
    const std::span<Lane> lanes = mLanes.Reset(count);
    size_t filled = 0;
    for (size_t i = 0; i < mTimelines.size(); ++i) {
        FTimeline* const timeline = mTimelines[i].get();
        if (!timeline) continue;
        const bool ours = timeline->mSequence == this;
        for (size_t k = 0; k < timeline->mTracks.size(); ++k)
            if (FTrack* const track = timeline->mTracks[k].get()) {
                // Both links must agree before UpdateLanes calls StepEvents directly; otherwise it
                // goes through UpdateEvents.
                const bool direct = ours && track->mTimeline == timeline;
                lanes[filled++] = {timeline, track, static_cast<int>(i), static_cast<unsigned>(k), direct};
            }
    }
    mLanesStale = false;
}

// A timeline without an owner does not run. An inactive game object alone does not hold it back,
// since enabled() suffices.
bool FSequence::TimelineEnabled(const FTimeline& timeline) {
    // Running implies enabled and not destroyed, and is read beside the fields that the tracks' step reads.
    return timeline.mOwner && (timeline.isActiveAndEnabled() || (!timeline.IsDestroyed() && timeline.enabled()));
}

// Steps the tracks in list order. A guarded walk ends once a handler stops, restarts or destroys
// the sequence; an unguarded one, from UpdateTimelines, carries on through such changes.
void FSequence::UpdateLanes(int frame, float time, bool guarded) {
    if (mLanesStale) RebuildLanes();
    const unsigned epoch = mEpoch;
    const auto interrupted = [&] { return guarded && (epoch != mEpoch || IsDestroyed()); };
    // Each timeline is asked whether it is enabled once, before its first track, as the lists would be walked.
    FTimeline* timeline = nullptr;
    bool timelineEnabled = false;
    for (size_t i = 0; i < mLanes.size(); ++i) {
        // A copy, because a rebuild further down replaces the entries while this one is still
        // compared against them.
        const Lane lane = mLanes[i];
        if (lane.timeline != timeline) {
            if (interrupted()) return;
            timeline = lane.timeline;
            timelineEnabled = TimelineEnabled(*timeline);
        }
        if (!timelineEnabled) continue;
        const unsigned listChanges = sListChanges;
        FTrack& track = *lane.track;
        if (track.isActiveAndEnabled() || (!track.IsDestroyed() && track.enabled())) {
            if (lane.direct)
                track.StepEvents(this, timeline, frame, time);
            else
                track.UpdateEvents(frame, time);
        }
        // A handler that destroyed or detached the timeline, or reset the clock, ends that timeline's walk. Either of
        // the first two changes the lists when the timeline runs, so only then need such a one be asked.
        const bool timelineChanged = sListChanges != listChanges || !timeline->isActiveAndEnabled();
        // Clearing the flag skips this timeline's other tracks. If the epoch changed, the walk
        // then ends at the next timeline.
        if (guarded &&
            (epoch != mEpoch || (timelineChanged && (timeline->IsDestroyed() || timeline->mSequence != this))))
            timelineEnabled = false;
        if (!mLanesStale && sListChanges == listChanges) continue;
        // A handler changed the lists, and a step inside this one may have walked the new ones already: carry on
        // after the same place in them.
        if (mLanesStale) RebuildLanes();
        // The track where it now stands, or where it stood if it has gone: what was added before it moves it on.
        const auto lanes = mLanes.Entries();
        auto next = std::find_if(lanes.begin(), lanes.end(), [&](const Lane& each) {
            return each.timeline == lane.timeline && each.track == lane.track;
        });
        if (next != lanes.end()) {
            ++next;
        } else {
            // The track has gone, so the first lane past its old place is taken: one of a later
            // timeline, or one with a higher track index in the same timeline.
            next = std::find_if(lanes.begin(), lanes.end(), [&](const Lane& each) {
                return each.timelineIndex > lane.timelineIndex ||
                       (each.timeline == lane.timeline && each.trackIndex > lane.trackIndex);
            });
        }
        // The loop's ++i follows, hence the -1. For the first lane it wraps to the largest size_t
        // and ++i brings it back to 0; with nothing left, i reaches the size and the loop ends.
        i = static_cast<size_t>(next - lanes.begin()) - 1;
    }
}

void FSequence::SetCurrentTime(float time) {
    // In forward play only a move to an earlier time counts: from 2.0, going to 1.5 stops the
    // timelines and going to 2.5 does not. In backward play a move either way counts. The
    // timelines are stopped, but mIsPlaying stays as it is.
    const bool jumpsBack = !(time == mCurrentTime || IsStopped() || (mCurrentTime < time && mIsPlayingForward));
    if (jumpsBack) {
        ++mEpoch;
        for (size_t i = 0; i < mTimelines.size(); ++i)
            if (mTimelines[i]) mTimelines[i]->Stop();
    }
    SetCurrentTimeInternal(time);
}

void FSequence::SetCurrentFrame(int frame) {
    SetCurrentTime(static_cast<float>(frame) * mInverseFrameRate);
}

void FSequence::SetCurrentTimeEditor(float time) {
    // The direction follows the scrub, and with it the rounding in SetCurrentTimeValue, so this
    // comes before the time is set. At speed 2, moving from 1.0 to 0.4 sets the speed to -2.
    if (time != mCurrentTime && !IsStopped()) SetSpeed(time > mCurrentTime ? std::abs(mSpeed) : -std::abs(mSpeed));
    SetCurrentTimeValue(std::clamp(time, 0.0f, std::max(0.0f, LengthTime())));
    UpdateTimelinesEditor(mCurrentFrame, mCurrentTime);
}

void FSequence::UpdateTimelines(int frame, float time) {
    UpdateLanes(frame, time, false);
}

void FSequence::UpdateTimelinesEditor(int frame, float time) {
    for (size_t i = 0; i < mTimelines.size(); ++i)
        if (const auto timeline = mTimelines[i]; timeline && timeline->Enabled())
            timeline->UpdateTracksEditor(frame, time);
}

void FSequence::InternalUpdate(float time) {
    try {
        const float delta = time - mLastUpdateTime;
        if (delta == 0) return;
        const unsigned epoch = mEpoch;
        // At time 1, an advance of 0.1 leads to 1.2 with a speed of 2 and to 0.8 with a speed of
        // -2.
        SetCurrentTimeInternal(mCurrentTime + delta * mSpeed);
        // A handler that stopped or restarted the sequence has said what happens next.
        if (epoch == mEpoch && !IsDestroyed()) {
            const bool atEnd = mIsPlayingForward ? mCurrentTime == LengthTime() : mCurrentTime == 0;
            if (atEnd) ReachEnd();
        }
        mLastUpdateTime = time;
    } catch (const std::exception& failure) {
        Log::Error("Exception:{0}, ERROR ON:FSequence:InternalUpdate(), name:{1}", failure.what(), mFileName);
    }
}

void FSequence::ReachEnd() {
    if (loop) {
        // Play ignores a playing sequence, so Stop has to come first; it also stops the tracks
        // before the new pass.
        Stop();
        Play();
    } else {
        // Leaves the clock at the end, so that IsFinished is true when the callbacks run.
        Pause();
    }
    OnFinishedCallback(this);
    if (RuntimeFinishCallback && Application::isPlaying) {
        // Copied, so that a callback which replaces the field does not destroy itself while it
        // runs.
        const auto callback = RuntimeFinishCallback;
        callback(this);
    }
}

Routine FSequence::PlayAfterASecond() {
    co_yield WaitSeconds(1.0f);
    Play();
}

void FSequence::Start() {
    if (actionOnStart == ActionOnStart::Initialize) Init();
    if (actionOnStart == ActionOnStart::Play) StartCoroutine(PlayAfterASecond());
}

void FSequence::Update() {
    // Mode 1 is left to FixedUpdate, so a sequence is advanced by just one of the two.
    if (updateMode != 1 && mIsPlaying) InternalUpdate(updateMode == 0 ? Time::time() : Time::unscaledTime());
}

void FSequence::FixedUpdate() {
    if (updateMode == 1 && mIsPlaying) InternalUpdate(Time::fixedTime());
}

void FSequence::OnDestroy() {
    ++mEpoch;
    mIsPlaying = false;
    // A count and not a flag: if clearing a cache destroys another sequence, its decrement leaves
    // this one's mark standing.
    ++sDiscardingCaches;
    Guarded([&] { DestroyTrackCaches(); });
    --sDiscardingCaches;
    mAnimationPreviews.clear();
    mLanes.Reset(0);
    mLanesStale = true;
}

void FSequence::Decode(const PSequence& message) {
    mFileName = message.file_name();
    mLength = SaturatedFrame(message.length());
    mFrameRate = static_cast<int>(message.frame_rate());
    defaultSpeed = message.default_speed();
    isTemplate = message.is_template();
    mInverseFrameRate = 1.0f / static_cast<float>(mFrameRate);
    // These timelines join those already in the list. Each is decoded while it belongs to no
    // sequence, so its tracks are not initialised and its owner is not looked up yet.
    for (const PTimeline& stored : message.timelines()) {
        auto timeline = FTimeline::Create(FProtoHelper::PColour2Color(stored.colour()));
        BuildOrDiscard(timeline->gameObject(), [&] { timeline->Decode(stored); });
        Add(timeline);
    }
}

PSequence FSequence::Encode() const {
    PSequence message;
    message.set_file_name(mFileName);
    message.set_length(static_cast<uint32_t>(mLength));
    message.set_frame_rate(static_cast<uint32_t>(mFrameRate));
    message.set_default_speed(defaultSpeed);
    message.set_is_template(isTemplate);
    // Repeat copies are left out, because they are made from the repeating timelines and would
    // otherwise be stored as timelines of their own.
    for (const auto& timeline : mTimelines)
        if (timeline && !timeline->IsGenerateByRepeat()) *message.add_timelines() = timeline->Encode();
    return message;
}

// Timeline

Ref<FTimeline> FTimeline::Create(Color color) {
    auto timeline = GameObject::New(DEFAULT_NAME)->AddComponent<FTimeline>();
    timeline->color = color;
    return timeline;
}

void FTimeline::ResolveOwner() {
    // Throws without a sequence or a registry, so a timeline's Init and Stop need both to be in
    // place.
    const auto bridge = mSequence ? mSequence->SequeneceBridge() : nullptr;
    if (!bridge) throw std::logic_error("the sequence has no binding registry");
    SetOwner(bridge->GetRelative(mRelativeBinding, mBindingName));
}

void FTimeline::SetOwner(Ref<Transform> owner) {
    if (mOwner == owner) return;
    mOwner = owner;
    if (mSequence) mSequence->InvalidateLanes();
}

void FTimeline::Init() {
    ResolveOwner();
    for (size_t i = 0; i < mTracks.size(); ++i)
        if (mTracks[i]) mTracks[i]->Init();
}

void FTimeline::Stop() {
    // Looks the owner up afresh, so a binding changed in the registry since Init is picked up
    // here.
    ResolveOwner();
    for (size_t i = 0; i < mTracks.size(); ++i)
        if (mTracks[i]) mTracks[i]->Stop();
}

void FTimeline::Pause() {
    for (size_t i = 0; i < mTracks.size(); ++i)
        if (mTracks[i]) mTracks[i]->Pause();
}

void FTimeline::Resume() {
    for (size_t i = 0; i < mTracks.size(); ++i)
        if (mTracks[i]) mTracks[i]->Resume();
}

void FTimeline::UpdateTracks(int frame, float time) {
    const unsigned epoch = mSequence ? mSequence->Epoch() : 0;
    for (size_t i = 0; i < mTracks.size(); ++i) {
        if (const auto track = mTracks[i]; track && track->enabled()) track->UpdateEvents(frame, time);
        // A handler may have destroyed or detached this timeline or changed the playback; the
        // remaining tracks are then left alone.
        if (IsDestroyed() || !mSequence || mSequence->Epoch() != epoch) return;
    }
}

void FTimeline::UpdateTracksEditor(int frame, float time) {
    for (size_t i = 0; i < mTracks.size(); ++i)
        if (const auto track = mTracks[i]; track && track->enabled()) track->UpdateEventsEditor(frame, time);
}

void FTimeline::SetSequence(Ref<FSequence> sequence) {
    // Both sequences' lanes go stale, so the old one is told before mSequence is overwritten. The
    // timeline lists themselves are kept by FSequence::Add and Remove.
    if (mSequence) mSequence->InvalidateLanes();
    if (sequence) sequence->InvalidateLanes();
    mSequence = sequence;
    transform()->SetParent(sequence ? sequence->Content() : nullptr, false);
}

void FTimeline::SetRelativeBinding(int slot) {
    mRelativeBinding = slot;
    const auto bridge = mSequence ? mSequence->SequeneceBridge() : nullptr;
    // Looks up by slot alone, without the stored name. Init and Stop look up again with both.
    SetOwner(bridge ? bridge->GetRelative(slot, "") : nullptr);
}

void FTimeline::SetBindingName(std::string name) {
    mBindingName = std::move(name);
    const auto bridge = mSequence ? mSequence->SequeneceBridge() : nullptr;
    // Replaces the owner that the slot gave; with no registry yet, the owner is null until Init.
    SetOwner(bridge ? bridge->GetBinding(mBindingName, false) : nullptr);
}

void FTimeline::Add(Ref<FTrack> track, int id) {
    if (!track) return;
    // A track is in one timeline's list at a time.
    if (const auto previous = track->Timeline(); previous && previous != this) previous->Remove(track);
    std::erase(mTracks, track);
    if (id >= 0) {
        mTracks.insert(mTracks.begin() + std::min<size_t>(id, mTracks.size()), track);
    } else {
        id = static_cast<int>(mTracks.size());
        mTracks.push_back(track);
    }
    track->SetTimeline(this);
    track->SetId(id);
    UpdateTrackIds(false);
    if (mSequence) mSequence->InvalidateLanes();
    // An initialised sequence does not run Init over its tracks again, so a late track is
    // initialised here, after its timeline and id are set.
    if (mSequence && mSequence->IsInit()) track->Init();
}

Ref<FEvent> FTimeline::Add(const TypeInfo& eventType, FrameRange range) {
    auto track = FTrack::Create(eventType);
    Add(track);
    auto event = FEvent::Create(eventType, range);
    track->Add(event);
    return event;
}

void FTimeline::Remove(Ref<FTrack> track) {
    const auto found = std::find(mTracks.begin(), mTracks.end(), track);
    if (found == mTracks.end()) return;
    mTracks.erase(found);
    if (track) {
        track->SetId(-1);
        track->SetTimeline(nullptr);
    }
    UpdateTrackIds(false);
    if (mSequence) mSequence->InvalidateLanes();
}

void FTimeline::UpdateTrackIds(bool withChild) {
    for (size_t i = 0; i < mTracks.size(); ++i) {
        if (!mTracks[i]) continue;
        mTracks[i]->SetId(static_cast<int>(i));
        if (withChild) mTracks[i]->UpdateEventIds();
    }
}

void FTimeline::Rebuild() {
    mTracks.clear();
    // Tracks are read from the object's children, in their order; each learns its timeline before
    // it rebuilds itself.
    for (const auto& child : transform()->GetChildren())
        if (auto track = child->GetComponent<FTrack>()) {
            track->SetTimeline(this);
            track->Rebuild();
            mTracks.push_back(track);
        }
    UpdateTrackIds(false);
    if (mSequence) mSequence->InvalidateLanes();
}

void FTimeline::OnReclaim() {
    // The lanes hold a plain pointer to this timeline, so they must be rebuilt before they are
    // next used.
    if (mSequence) mSequence->InvalidateLanes();
}

void FTimeline::OnEnable() {
    if (mSequence) mSequence->InvalidateLanes();
}

void FTimeline::OnDisable() {
    if (mSequence) mSequence->InvalidateLanes();
}

bool FTimeline::IsEmpty() const {
    return std::all_of(mTracks.begin(), mTracks.end(), [](const auto& each) { return !each || each->IsEmpty(); });
}

void FTimeline::Decode(const PTimeline& message) {
    gameObject()->SetName(message.name());
    color = FProtoHelper::PColour2Color(message.colour());
    startOffset = SaturatedFrame(message.start_offset());
    totalDuration = SaturatedFrame(message.total_duration());
    repeatType = message.repeat_type();
    templateName = message.template_name();
    overrideByTemplate = message.override_by_template();
    repeatInterval = SaturatedFrame(message.repeat_interval());
    repeatRule = message.repeat_rule();
    // Set directly and not through the setters, which would look the owner up at once, perhaps
    // before there is a registry; Init resolves it.
    mRelativeBinding = message.relative_binding();
    mBindingName = message.binding_name();
    // An empty name takes the key of the slot, where the slot has one, so that the binding can be
    // found by name.
    if (mBindingName.empty()) mBindingName = FProtoHelper::GetBindingName(RELATIVE, mRelativeBinding, 0, 0);
    for (const PTrack& stored : message.tracks()) {
        // A name that resolves to nothing is skipped; one that names a class that is no event is an error.
        const TypeInfo* eventType = FindType(stored.event_type());
        if (!eventType) continue;
        auto track = FTrack::Create(*eventType);
        // Decoded before it is added, because Add initialises the track at once when this timeline
        // sits in an initialised sequence, as a repeat copy may.
        BuildOrDiscard(track->gameObject(), [&] { track->Decode(stored); });
        Add(track);
    }
}

PTimeline FTimeline::Encode() const {
    PTimeline message;
    message.set_index(0);
    message.set_name(name());
    *message.mutable_colour() = FProtoHelper::Color2PColour(color);
    message.set_start_offset(static_cast<uint32_t>(startOffset));
    message.set_total_duration(static_cast<uint32_t>(totalDuration));
    SetEnumField(message, "repeat_type", repeatType);
    message.set_template_name(templateName);
    message.set_override_by_template(overrideByTemplate);
    message.set_repeat_interval(static_cast<uint32_t>(repeatInterval));
    SetEnumField(message, "repeat_rule", repeatRule);
    // The slot is not written, so a timeline read back is bound by this name.
    message.set_binding_name(mBindingName);
    for (const auto& track : mTracks)
        if (track) *message.add_tracks() = track->Encode();
    return message;
}

}  // namespace Ravo
