#include "sequencer/sequencer_types.h"

#include "engine/reflect/type_builder.h"
#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/events/game_events.h"
#include "sequencer/sequence.h"
#include "sequencer/track.h"
#include "sequencer/track_types.h"
#include "sequencer/utility.h"

namespace Ravo {

using Engine::TypeOf;

namespace {

template <class T>
const Engine::TypeInfo* TypeOfClass() {
    return &TypeOf<T>();
}

constexpr TrackClass kTrackClasses[] = {
    {nullptr, nullptr},
};

}  // namespace

std::span<const TrackClass> TrackClasses() {
    return std::span(kTrackClasses).first(0);
}

void RegisterSequencerTypes() {
    Engine::RegisterTypes<FrameRange, FrameRangeOverlap, CacheMode, ActionOnStart, BindingID, FSequence, FTimeline,
                          FTrack, FEvent, FSequenceBridge, FAbsoluteBinding, FSequencePlayer, FUtility,
                          FSequenceAdapter, FHitEvent, FSetActiveEvent, FShakeEvent, FTimescaleEvent>();
}

}  // namespace Ravo
