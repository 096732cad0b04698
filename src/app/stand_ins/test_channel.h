#pragma once

#include "engine/java/in_process_java.h"

namespace Zentho::StandIns {

/// The SDK layer's API and channel classes, for a channel on which every login and payment succeeds.
///
/// Each long operation is answered in the next frame with {"code": 0, "request": the text it was given}; a package
/// update with code 1, since there is no package to install. The channel class's one method, "dispatch", sends its
/// argument back as a custom answer. The configuration is the package's "channel.json", if it has one.
/// The device identifiers follow from the data folder, so each install is one device, run after run.
void DefineTestChannel(Engine::InProcessJava& java);

}  // namespace Zentho::StandIns
