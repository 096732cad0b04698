/*
 * Builds and cuts resource names purely as text, without touching the disk.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/format.h"
#include "engine/core/text.h"

class ScriptPathUtil {
public:
    /// "path::assetName", or the path alone.
    static std::string GetResourceID(std::string_view path, std::string_view assetName) {
        // "ui/main" with "icon" gives "ui/main::icon".
        return assetName.empty() ? std::string(path) : Engine::Format("{0}::{1}", path, assetName);
    }

    /// "a/b.c.d" gives "a/b.c".
    static std::string GenResourcePath(std::string_view path) { return std::string(path.substr(0, path.rfind('.'))); }

    /// "a/b/c.d.e" gives "c".
    static std::string GetPathName(std::string_view path) {
        // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole text is
        // searched.
        return std::string(Engine::SplitOnce(path.substr(path.rfind('/') + 1), '.').first);
    }
};
