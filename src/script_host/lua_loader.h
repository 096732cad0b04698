#pragma once

#include <functional>

#include "lua/file_loader.h"

/// Asks its hook for a script file first, and searches as the plain loader does only when that has none.
class LuaLoader final : public Scripting::FileLoader {
public:
    using ReadLuaFile = std::function<std::optional<Engine::Bytes>(const std::string& fileName)>;

    static inline ReadLuaFile Loader;

    std::optional<Engine::Bytes> ReadFile(const std::string& fileName) override {
        std::optional<Engine::Bytes> bytes = Loader ? Loader(fileName) : std::nullopt;
        return bytes ? std::move(bytes) : FileLoader::ReadFile(fileName);
    }
};
