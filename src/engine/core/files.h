#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/bytes.h"

// Safe on any thread. A failure is an exception that names the path and the system's reason.

namespace Engine {

Bytes ReadWholeFile(const std::filesystem::path& path);

/// Replaces the file whole or not at all, whenever the process or the machine dies: the bytes are written beside it,
/// synced, then renamed into place. Makes missing folders.
void WriteFileAtomically(const std::filesystem::path& path, ByteView bytes);

/// Whether a path from outside stays inside the folder it is joined to: it is not empty or absolute, and has no ".."
/// segment, no "\" and no NUL.
bool IsContainedPath(std::string_view path);

}  // namespace Engine
