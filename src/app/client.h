#pragma once

#include "app/options.h"

namespace Zentho::App {

/// Runs the client from its first scene until it quits, is interrupted or has had its frames, shuts it down, and
/// answers the exit code. Throws when it cannot start. Once in a process.
int RunClient(const Options& options);

}  // namespace Zentho::App
