#pragma once

#include <span>
#include <string_view>

#include "engine/reflect/type_info.h"

namespace Ravo {

/// An event class and the track class that holds its events. Event classes not listed go on a plain `FTrack`.
struct TrackClass {
    const Engine::TypeInfo* (*event)();
    const Engine::TypeInfo* (*track)();
};

std::span<const TrackClass> TrackClasses();

/// Where the authoring tool offers an event class, as "Special/Shake"; empty for a class that it does not offer.
std::string_view EventMenu(const Engine::TypeInfo& eventType);

}  // namespace Ravo
