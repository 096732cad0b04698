/*
 * Makes the clip, source and listener types known to reflection together.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"

namespace Engine {

void RegisterAudioTypes() {
    RegisterTypes<AudioClip, AudioSource, AudioListener>();
}

}  // namespace Engine
