#pragma once

namespace Zentho::StandIns {

/// Puts local stand-ins where a phone has its SDKs: the channel, attribution, install tracking and voice messages.
/// None of them reaches a real service. Call it before the first frame, once `Engine::Application` has its folders.
void Install();

}  // namespace Zentho::StandIns
