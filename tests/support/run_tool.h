#pragma once

#include <string>

#include "support/folders.h"

/// Runs a shell command in `folder` and answers what it printed. Throws when it fails.
std::string RunTool(const TempFolder& folder, const std::string& command);
