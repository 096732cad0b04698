#pragma once

union SDL_Event;

namespace Device {

/// Passes a key, text, mouse or finger event on to the engine's input, and ignores any other.
void FeedInput(const SDL_Event& event);

}  // namespace Device
