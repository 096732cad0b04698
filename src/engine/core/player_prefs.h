#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/described.h"

namespace Engine {

/// Small values that outlast the process. A key holds one value; reading it as another type gives the fallback.
/// Changes reach the disk at the end of their frame, or at once with `Save`. Main thread only.
class PlayerPrefs {
public:
    static void Describe(TypeBuilder<PlayerPrefs>& type);

    /// Takes the values from `file` and saves there from now on. A missing file is an empty one; so is a malformed
    /// one, after an error line. Without a file the values are only held in memory.
    static void Open(std::filesystem::path file);
    /// Writes the file if anything changed. A failure is logged and leaves the old file whole.
    static void Save();

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace Engine
