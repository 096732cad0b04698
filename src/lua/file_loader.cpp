/*
 * Finds script text by name, first among the built-in scripts and then on disk along `searchPath`.
 * Constructing a loader makes it the current one, the fallback in `Instance` included.
 */
#include "lua/file_loader.h"

#include "engine/core/files.h"
#include "engine/core/immortal.h"
#include "engine/core/text.h"

using namespace Engine;

namespace Scripting {
namespace {

constexpr std::string_view kExtension = ".lua";

constexpr std::pair<std::string_view, std::string_view> kBuiltInScripts[] = {
#include <built_in_scripts.inc>
};

FileLoader* gInstance = nullptr;

std::string_view WithoutExtension(std::string_view name) {
    if (name.ends_with(kExtension)) name.remove_suffix(kExtension.size());
    return name;
}

}  // namespace

FileLoader::FileLoader() {
    gInstance = this;
}

FileLoader::~FileLoader() {
    // A loader that has been superseded must not unregister its successor.
    if (gInstance == this) gInstance = nullptr;
}

FileLoader& FileLoader::Instance() {
    return gInstance ? *gInstance : Immortal<FileLoader>();
}

std::optional<Bytes> FileLoader::ReadFile(const std::string& fileName) {
    if (const auto script = BuiltInScript(fileName)) return ToBytes(*script);
    for (const std::string_view pattern : Split(searchPath, ';')) {
        // With "./?.lua;lib/?.lua", "ui/login.lua" is tried as "./ui/login.lua" and then
        // "lib/ui/login.lua". The extension is dropped because the pattern brings its own.
        const std::string path = ReplaceAll(pattern, "?", WithoutExtension(fileName));
        if (std::error_code unreadable; std::filesystem::is_regular_file(path, unreadable)) return ReadWholeFile(path);
    }
    return std::nullopt;
}

std::string FileNameOfModule(std::string_view module) {
    // The extension must go before the dots are replaced, or "UI.Login.lua" would become
    // "ui/login/lua.lua".
    return ReplaceAll(WithoutExtension(ToLower(module)), ".", "/").append(kExtension);
}

std::optional<std::string_view> BuiltInScript(std::string_view fileName) {
    for (const auto& [name, text] : kBuiltInScripts) {
        if (name == fileName) return text;
    }
    return std::nullopt;
}

}  // namespace Scripting
