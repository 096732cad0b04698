// A binary directory pack is a run of entries: a path and then a file, each behind eight bytes whose first four are its
// length, little-endian.

#include <fstream>
#include <thread>

#include "engine/core/exception.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "foundation/file_system.h"
#include "foundation/little_endian.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Zentho::IO {
namespace {

constexpr size_t kLengthFieldSize = 8;
constexpr int kRetries = 10;
constexpr std::chrono::milliseconds kRetryPause(100);
constexpr int kChecks = 3;

ByteView TakeField(ByteView& pack) {
    if (pack.size() < kLengthFieldSize) throw Exception("The pack ends inside a length field");
    const auto length = ReadLittleEndian<std::int32_t>(pack.data());
    pack = pack.subspan(kLengthFieldSize);
    if (length < 0 || length > std::ssize(pack)) {
        throw Exception(Format("A pack entry states a length of {0}, with {1} bytes left", length, pack.size()));
    }
    return std::exchange(pack, pack.subspan(length)).first(length);
}

std::string Tidied(std::string_view path) {
    return ReplaceAll(ReplaceAll(path, "//", "/"), "\\", "/");
}

/// The entry is joined to `outDir` as it stands, so "o2" and "a.txt" give "o2a.txt". Whether it stays where it is
/// put is judged on the entry alone, whose leading separators the joining swallows.
std::string PathOfEntry(const std::string& outDir, std::string_view entry) {
    const std::string relative = Tidied(entry);
    if (!IsContainedPath(relative.substr(std::min(relative.find_first_not_of('/'), relative.size())))) {
        throw Exception(Format("The pack entry {0} would leave {1}", entry, outDir));
    }
    return Tidied(outDir + std::string(entry));
}

bool Retry(const std::function<bool()>& attempt) {
    for (int retries = 0; !attempt(); ++retries) {
        if (retries == kRetries) {
            *FileSystem::decompressExMsg += Format(" (gave up after {0} attempts)", kRetries + 1);
            return false;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
    return true;
}

bool PrepareFolder(const std::string& pathname) {
    try {
        FileSystem::CheckTargetPath(pathname, true);
        return true;
    } catch (const std::exception& failure) {
        FileSystem::decompressEx = std::current_exception();
        FileSystem::decompressExMsg = Format("cannot make the folder of {0}: {1}", pathname, failure.what());
        return false;
    }
}

bool WriteData(ByteView data, const std::string& pathname, size_t position, size_t length) {
    std::ofstream file(pathname, std::ios::binary);
    if (!file) throw std::system_error(errno, std::generic_category(), "Cannot open " + pathname);
    if (file << AsText(data) << std::flush) {
        FileSystem::decompressEx = nullptr;
        FileSystem::decompressExMsg.reset();
        return true;
    }
    FileSystem::decompressEx = std::make_exception_ptr(std::system_error(errno, std::generic_category(), pathname));
    FileSystem::decompressExMsg =
        Format("filepathlength={0} pathname={1} br.BaseStream.Position={2} br.BaseStream.Length{3}", data.size(),
               pathname, position, length);
    return false;
}

}  // namespace

void FileSystem::DecompressBinaryDir(ByteView pack, const std::string& outDir, const DelCompareMD5& del,
                                     const std::function<void(float)>& progress) {
    for (ByteView rest = pack; !rest.empty();) {
        const std::string pathname = PathOfEntry(outDir, AsText(TakeField(rest)));
        const ByteView data = TakeField(rest);
        const size_t position = pack.size() - rest.size();
        if (!Retry([&] { return PrepareFolder(pathname); })) return;

        bool isCorrect = false;
        for (int check = 0; check < kChecks && !isCorrect; ++check) {
            if (!Retry([&] { return WriteData(data, pathname, position, pack.size()); })) return;
            isCorrect = del(pathname);
        }
        if (!isCorrect) decompressExMsg = "file md5 error or file not exist!: " + pathname;
        if (progress) progress(static_cast<float>(position) / static_cast<float>(pack.size()));
    }
}

}  // namespace Zentho::IO
