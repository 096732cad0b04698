/*
 * Compresses and inflates zlib streams in memory, and builds or reads zip archives on top of
 * ZipWriter and ZipReader. The two file converters share one helper that reads the whole source,
 * converts it and replaces the target atomically. Both archive writers likewise end in
 * WriteArchive, while extraction to disk is passed on to ExtractZip.
 */
#include "foundation/zip_lib_utils.h"

#include <list>

#define ZLIB_CONST
#include <zlib.h>

#include "engine/content/zip_archive.h"
#include "engine/core/clock.h"
#include "engine/core/exception.h"
#include "engine/core/files.h"
#include "engine/core/guard.h"
#include "foundation/file_system.h"
#include "foundation/zip_extraction.h"

using namespace Engine;

namespace Zentho::Utilities::ZipLibUtils {
namespace {

constexpr int kDefaultLevel = 6;

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
// returned. A path that ends in a separator gives an empty name.
std::string FileNameOf(const std::string& path) {
    return path.substr(path.find_last_of("/\\") + 1);
}

bool ConvertFile(const std::string& source, const std::string& target, Bytes (*convert)(ByteView)) {
    return Guarded([&] { WriteFileAtomically(target, convert(ReadWholeFile(source))); });
}

void WriteArchive(const std::vector<std::string>& files, const std::string& archive, int level) {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Current().Calendar());
    // A list, unlike a vector, never moves its elements as it grows, so the bytes given to the
    // writer stay in place until Finish.
    std::list<Bytes> contents;
    ZipWriter writer;
    for (const std::string& file : files) {
        writer.Add(FileNameOf(file), contents.emplace_back(ReadWholeFile(file)), level, now);
    }
    WriteFileAtomically(archive, writer.Finish());
}

}  // namespace

Bytes Compress(ByteView input) {
    if (input.empty()) {
        Log::Error("Compress error inputBytes Len = 0");
        return {};
    }
    // The worst-case size goes in, and compress2 replaces it with the real one, to which the
    // buffer is then cut.
    uLongf size = compressBound(input.size());
    Bytes output(size);
    if (compress2(output.data(), &size, input.data(), input.size(), Z_BEST_COMPRESSION) != Z_OK) throw std::bad_alloc();
    output.resize(size);
    return output;
}

Bytes Uncompress(ByteView input, size_t maxSize) {
    if (input.empty()) {
        Log::Error("Uncompress error inputBytes Len = 0");
        return {};
    }
    z_stream stream{.next_in = input.data(), .avail_in = static_cast<uInt>(input.size())};
    int status = inflateInit(&stream);
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> release(&stream, inflateEnd);

    Bytes output;
    std::array<std::uint8_t, 4096> block;
    // Inflates one block of at most 4096 bytes per round. Input that runs out early makes inflate
    // answer something other than Z_OK, which ends the loop and is rejected below.
    while (status == Z_OK) {
        stream.next_out = block.data();
        stream.avail_out = block.size();
        status = inflate(&stream, Z_NO_FLUSH);
        const auto produced = static_cast<size_t>(stream.next_out - block.data());
        // The output never exceeds maxSize, so the subtraction cannot wrap. With a limit of 10 and
        // 8 bytes held, a block of 3 is refused because only 2 are left.
        if (produced > maxSize - output.size()) {
            throw Exception(Format("The zlib stream inflates to more than {0} bytes", maxSize));
        }
        output.insert(output.end(), block.data(), stream.next_out);
    }
    if (status != Z_STREAM_END) throw Exception("The zlib stream is corrupt or cut short");
    return output;
}

bool CompressFile(const std::string& source, const std::string& desc) {
    return ConvertFile(source, desc, Compress);
}

bool UnCompressFile(const std::string& source, const std::string& desc) {
    return ConvertFile(source, desc, [](ByteView input) { return Uncompress(input); });
}

void ZipFile(const std::string& fileToZip, const std::string& zipedFile, int compressionLevel, int blockSize) {
    if (!IO::FileSystem::Exists(fileToZip)) throw Exception("指定要压缩的文件: " + fileToZip + " 不存在!");
    if (blockSize <= 0) throw Exception("A block size must be positive");
    WriteArchive({fileToZip}, zipedFile, compressionLevel);
}

void ZipFileDirectory(const std::string& strDirectory, const std::string& zipedFile) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(strDirectory)) {
        std::error_code isMissing;
        // Leaves out the archive itself when an earlier run put it in the same folder. The error
        // code keeps a missing archive from throwing, and equivalent then answers false.
        if (entry.is_regular_file() && !equivalent(entry.path(), zipedFile, isMissing)) files.push_back(entry.path());
    }
    // Directory iteration has no defined order, so sorting gives the entries a stable one.
    std::ranges::sort(files);
    WriteArchive(files, zipedFile, kDefaultLevel);
}

void UnZip(const std::string& zipedFile, const std::string& strDirectory, const std::string& password, bool overWrite) {
    if (!strDirectory.empty()) IO::ExtractZip(ReadWholeFile(zipedFile), strDirectory, {password, overWrite});
}

std::map<std::string, Bytes> UnZipFromByte(ByteView zipByte, const std::string& strDirectory,
                                           const std::string& password) {
    ZipReader reader(zipByte, password);
    std::map<std::string, Bytes> files;
    for (const ZipReader::Entry& entry : reader.Entries()) {
        const std::string name = FileNameOf(entry.name);
        // Folder entries have an empty name and are skipped. The key is a plain concatenation:
        // "out/" and "x/a.txt" give "out/a.txt", but "out" would give "outa.txt".
        if (!name.empty() && !files.contains(strDirectory + name)) files[strDirectory + name] = reader.Read(entry);
    }
    return files;
}

}  // namespace Zentho::Utilities::ZipLibUtils
