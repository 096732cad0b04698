#pragma once

#include <span>

#include "engine/reflect/type_info.h"

namespace Ravo {

/// An event class and the track class that holds its events. Event classes not listed go on a plain `FTrack`.
struct TrackClass {
    const Engine::TypeInfo* (*event)();
    const Engine::TypeInfo* (*track)();
};

std::span<const TrackClass> TrackClasses();

}  // namespace Ravo
