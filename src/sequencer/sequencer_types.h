#pragma once

namespace Ravo {

/// Makes the sequencer's classes known by name, so that stored class names find them.
void RegisterSequencerTypes();

}  // namespace Ravo
