#pragma once

#include "engine/audio/audio_device.h"

namespace Device {

/// The system's speakers and microphone. Whichever of the two is missing is silent, after one warning.
std::shared_ptr<Engine::AudioDevice> OpenSoundDevice();

}  // namespace Device
