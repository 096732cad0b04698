/*
 * Ties each event class to the track class that holds it and to its menu path, and registers the
 * sequencer's classes with the engine's reflection. Two constant tables hold the links, and a
 * lookup walks them from the top and compares the addresses of type infos. FTrack::TrackTypeOf
 * reads the first table through TrackClasses when a track is created, while EventMenu reads the
 * second. Registration is a separate step, which has to come before stored class names are looked
 * up, as in FTrack::Decode.
 */
#include "sequencer/sequencer_types.h"

#include "engine/reflect/type_builder.h"
#include "sequencer/adapter.h"
#include "sequencer/bridge.h"
#include "sequencer/data/sequence_file.h"
#include "sequencer/easing.h"
#include "sequencer/events/animation_events.h"
#include "sequencer/events/control_events.h"
#include "sequencer/events/game_events.h"
#include "sequencer/events/media_events.h"
#include "sequencer/events/physics_event.h"
#include "sequencer/events/placement_events.h"
#include "sequencer/events/renderer_events.h"
#include "sequencer/events/skeleton_events.h"
#include "sequencer/events/transform_events.h"
#include "sequencer/events/variable_events.h"
#include "sequencer/position.h"
#include "sequencer/proto_helper.h"
#include "sequencer/renderer_track.h"
#include "sequencer/sequence.h"
#include "sequencer/track.h"
#include "sequencer/track_cache.h"
#include "sequencer/track_types.h"
#include "sequencer/transform_track.h"
#include "sequencer/tween.h"
#include "sequencer/utility.h"
#include "sequencer/visualizer.h"

namespace Ravo {

using Engine::TypeOf;

namespace {

// Gives TypeOf a form whose address is a compile-time constant. The tables below can then be
// constexpr, and the type info itself is only fetched when a lookup calls the pointer.
template <class T>
const Engine::TypeInfo* TypeOfClass() {
    return &TypeOf<T>();
}

// Only events that need a special track have a row. FPlayAudioEvent has none, for example, so
// FTrack::TrackTypeOf falls back to plain FTrack for it. A class derived from a listed event does
// not inherit the row and needs its own.
constexpr TrackClass kTrackClasses[] = {
    {TypeOfClass<FPlayAnimationEvent>, TypeOfClass<FAnimationTrack>},
    {TypeOfClass<FPlayParticleEvent>, TypeOfClass<FParticleTrack>},
    {TypeOfClass<FAnchorEvent>, TypeOfClass<FTransformTrack>},
    {TypeOfClass<FLookAtEvent>, TypeOfClass<FTransformTrack>},
    {TypeOfClass<FMaskEvent>, TypeOfClass<FRendererTrack>},
    {TypeOfClass<FRendererColorEvent>, TypeOfClass<FRendererTrack>},
    {TypeOfClass<FTweenPositionEvent>, TypeOfClass<FTransformTrack>},
    {TypeOfClass<FTweenRotationEvent>, TypeOfClass<FTransformTrack>},
    {TypeOfClass<FTweenScaleEvent>, TypeOfClass<FTransformTrack>},
    {TypeOfClass<FSkeletonAnimationEvent>, TypeOfClass<FSkeletonTrack>},
    {TypeOfClass<FSkeletonBoneEvent>, TypeOfClass<FSkeletonTrack>},
};

struct EventMenuEntry {
    const Engine::TypeInfo* (*event)();
    std::string_view menu;
};

// The part of the path before the slash groups the entries, and it need not match the track class:
// FMaskEvent sits under "Game" though its track is an FRendererTrack.
constexpr EventMenuEntry kEventMenus[] = {
    {TypeOfClass<FPlayAnimationEvent>, "Animation/Play Animation"},
    {TypeOfClass<FPlayAudioEvent>, "Audio/Play Audio"},
    {TypeOfClass<FPlayParticleEvent>, "Particle System/Play Particle"},
    {TypeOfClass<FSetActiveEvent>, "Game Object/Set Active"},
    {TypeOfClass<FSetParentEvent>, "Game Object/Set Parent"},
    {TypeOfClass<FAnchorEvent>, "Transform/Anchor"},
    {TypeOfClass<FLookAtEvent>, "Transform/Look At"},
    {TypeOfClass<FTweenPositionEvent>, "Transform/Tween Position"},
    {TypeOfClass<FTweenRotationEvent>, "Transform/Tween Rotation"},
    {TypeOfClass<FTweenScaleEvent>, "Transform/Tween Scale"},
    {TypeOfClass<FHitEvent>, "Game/Hit"},
    {TypeOfClass<FGhostShadowEvent>, "Special/Ghost Shadow"},
    {TypeOfClass<FShakeEvent>, "Special/Shake"},
    {TypeOfClass<FTimescaleEvent>, "Time/Timescale"},
    {TypeOfClass<FRendererColorEvent>, "Renderer/Tween Color"},
    {TypeOfClass<FMaskEvent>, "Game/Mask"},
    {TypeOfClass<FSkeletonAnimationEvent>, "Skeleton/Animation"},
    {TypeOfClass<FSkeletonBoneEvent>, "Skeleton/Bone"},
    {TypeOfClass<FPhysics2DEvent>, "Physics/Graph2D"},
};

}  // namespace

// The span views a static array, so callers may keep it for as long as the program runs.
std::span<const TrackClass> TrackClasses() {
    return kTrackClasses;
}

// Matches the exact class only and returns an empty view for an event without an entry, such as
// FCommentEvent. The views point at string literals, so they stay valid after the call.
std::string_view EventMenu(const Engine::TypeInfo& eventType) {
    for (const auto& [event, menu] : kEventMenus)
        if (event() == &eventType) return menu;
    return {};
}

void RegisterSequencerTypes() {
    // A new event or track class belongs in this list as well as in the tables above: a table row
    // gives it a track or a menu path, but does not make its name known.
    Engine::RegisterTypes<
        FrameRange, FrameRangeOverlap, FEasingTypeName, PSequence, PTimeline, PTrack, PEvent, PSettings, PColour,
        PPoint2, PPoint3, PPoint4, PPosition, FTweenBase, FTweenFloat, FTweenColor, FTweenQuaternion, FTweenVector2,
        FTweenVector3, FTweenVector4, ISequenceAsset, DefaultSequenceAsset, SequenceAsset, FTrackCache, CacheMode,
        ActionOnStart, BindingID, FSequence, FTimeline, FTrack, FEvent, FSequenceBridge, FAbsoluteBinding,
        FSequencePlayer, FUtility, FSequenceAdapter, FEasing, FPosition, FProtoHelper, PRelativeBinding,
        PAbsoluteBinding, PHitType, FTransformTrack, FTransformEvent, FHitEvent, FSetActiveEvent, FShakeEvent,
        FTimescaleEvent, FTweenPositionEvent, FTweenRotationEvent, FTweenScaleEvent, FPlayAudioEvent, FParticleTrack,
        FPlayParticleEvent, FGhostShadowEvent, FAnimationTrack, FSequenceTrack, FSkeletonTrack, FSkeletonEvent,
        FSkeletonAnimationEvent, FSkeletonBoneEvent, FPlayAnimationEvent, FSetParentEvent, FSyncTransformEvent,
        FAnchorEvent, FLookAtEvent, FPauseSequenceEvent, FStopSequenceEvent, FPlaySequenceEvent, FCallFunctionEvent,
        FPhysicsPosition, FPhysics2DEvent, FRendererTrack, FCommentTrack, FRendererEvent, FRendererColorEvent,
        FMaskEvent, FRendererFloatEvent, FRendererTextureEvent, FVolumeAudioEvent, FGlobalVolumeAudioEvent,
        FCommentEvent, FInstantiateEvent, FCameraManagerEvent, FTweenFloatEvent, FTweenColorEvent, FTweenVector2Event,
        FTweenVector3Event, FTweenVector4Event, RavoVisualizer::BaseVisualizer, RavoVisualizer::ShapeVisualizer,
        RavoVisualizer::Box2dVisualizer, RavoVisualizer::Circle2dVisualizer>();
}

}  // namespace Ravo
