#pragma once

#include "engine/render/video_player.h"

namespace Device {

/// Decodes the first Theora stream of an Ogg file; throws when there is none with a frame. A damaged frame shows as
/// the one before it.
std::unique_ptr<Engine::VideoDecoder> OpenTheora(Engine::ByteView file);

}  // namespace Device
