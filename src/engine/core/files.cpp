#include "engine/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include <unistd.h>

#include "engine/core/text.h"

namespace Engine {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

[[noreturn]] void Fail(const char* action, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), std::string("Cannot ") + action + " " + path.string());
}

File Open(const std::filesystem::path& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode), std::fclose);
    if (!file) Fail("open", path);
    return file;
}

void WriteAndSync(const std::filesystem::path& path, ByteView bytes) {
    const File file = Open(path, "wbe");
    const bool written = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1;
    if (!written || std::fflush(file.get()) != 0 || fsync(fileno(file.get())) != 0) Fail("write", path);
}

}  // namespace

Bytes ReadWholeFile(const std::filesystem::path& path) {
    const File file = Open(path, "rbe");
    Bytes bytes(std::filesystem::file_size(path));
    if (!bytes.empty()) bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    if (std::ferror(file.get())) Fail("read", path);
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, ByteView bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path draft = path.string() + ".draft";
    try {
        WriteAndSync(draft, bytes);
        std::filesystem::rename(draft, path);
    } catch (const std::exception&) {
        unlink(draft.c_str());
        throw;
    }
}

bool IsContainedPath(std::string_view path) {
    if (path.empty() || path.starts_with('/') || Contains(path, "\\") || path.find('\0') != path.npos) return false;
    return std::ranges::count(Split(path, '/'), "..") == 0;
}

}  // namespace Engine
