#include "foundation/file_system.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <fnmatch.h>

#include "engine/content/asset_bundle.h"
#include "engine/core/application.h"
#include "engine/core/exception.h"
#include "engine/core/files.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "foundation/lzma.h"
#include "foundation/md5.h"
#include "foundation/zip_extraction.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Zentho::IO {
namespace {

ByteView WithoutBom(ByteView bytes, bool trimBom) {
    return trimBom ? AsBytes(WithoutByteOrderMark(AsText(bytes))) : bytes;
}

std::string ExtensionOf(const std::string& name) {
    return name.substr(std::min(name.rfind('.'), name.size()));
}

/// Taken before anything is copied, since the copy may land inside the folder.
std::vector<fs::directory_entry> EntriesOf(const std::string& folder) {
    if (!fs::is_directory(folder)) return {};
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

/// A failure to open goes to the caller. Once the file is open, a fault is logged and answers none: a part of the
/// file would pass for the whole.
std::optional<Bytes> ReadOpened(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file) throw std::system_error(errno, std::generic_category(), "Cannot open " + path);
    try {
        Bytes bytes(fs::file_size(path));
        const bool whole = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        if (!whole || std::ferror(file.get()))
            throw std::system_error(errno, std::generic_category(), "Cannot read " + path);
        return bytes;
    } catch (const std::exception& failure) {
        Log::Error("{0}", failure.what());
        return std::nullopt;
    }
}

}  // namespace

bool FileSystem::IsBomHeader(ByteView bs) {
    return AsText(bs).starts_with(kByteOrderMark);
}

std::string FileSystem::UTF8GetString(ByteView bytes, bool trimBom) {
    return DecodeText(WithoutBom(bytes, trimBom));
}

std::string FileSystem::GetWriteReadResourcesPath() {
    return Application::persistentDataPath;
}

void FileSystem::CheckTargetPath(std::string_view targetPath, bool fileWithoutExtension) {
    fs::path folder = ReplaceAll(targetPath, "\\", "/");
    if (fileWithoutExtension || Contains(folder.filename().native(), ".")) folder = folder.parent_path();
    if (!folder.empty()) fs::create_directories(folder);
}

bool FileSystem::Exists(const std::string& filePath) {
    std::error_code ignored;
    return fs::is_regular_file(filePath, ignored);
}

std::optional<Bytes> FileSystem::ReadFileBytes(const std::string& filePath) {
    return ReadOpened(filePath);
}

std::shared_ptr<AssetBundle> FileSystem::ReadAssetBundleFile(const std::string& filename) {
    auto bytes = ReadOpened(filename);
    return bytes ? AssetBundle::LoadFromMemory(std::move(*bytes)) : nullptr;
}

std::optional<std::string> FileSystem::ReadFileString(const std::string& filePath, TextEncoding encoding) {
    const auto bytes = ReadOpened(filePath);
    if (!bytes) return std::nullopt;
    return DecodeTextFile(*bytes, encoding);
}

void FileSystem::WriteFile(const std::string& filePath, ByteView bytes, bool trimBom) {
    WriteFileAtomically(filePath, WithoutBom(bytes, trimBom));
}

std::string FileSystem::GetMD5Hash(const std::string& filePath) {
    try {
        return Md5().AddFile(filePath).Hex();
    } catch (const std::exception& failure) {
        Log::Warning("read md5 file error :{0} e: {1}", filePath, failure.what());
        return {};
    }
}

void FileSystem::DeleteFile(const std::string& filePath) {
    if (fs::is_directory(fs::symlink_status(filePath))) throw Exception(filePath + " is a folder, not a file");
    fs::remove(filePath);
}

void FileSystem::DeleteDirectory(const std::string& path, bool recursive, bool includeSelf) {
    if (!fs::is_directory(path)) return;
    if (recursive) {
        fs::remove_all(path);
    } else {
        fs::remove(path);
    }
    if (!includeSelf) fs::create_directory(path);
}

void FileSystem::CopyFile(const std::string& srcFile, const std::string& distFile, bool overwrite) {
    if (!Exists(srcFile)) return;
    CheckTargetPath(distFile, true);
    fs::copy_file(srcFile, distFile, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

void FileSystem::CopyFiles(const std::string& srcPath, const std::string& distPath, const Names& ignoreExts) {
    if (fs::is_directory(srcPath)) fs::create_directories(distPath);
    for (const auto& entry : EntriesOf(srcPath)) {
        const std::string name = entry.path().filename();
        const std::string extension = ExtensionOf(name);
        if (extension.empty() || std::ranges::count(ignoreExts, extension) == 0) {
            CopyFile(entry.path(), distPath + "/" + name, true);
        }
    }
}

void FileSystem::CopyDirectory(const std::string& srcPath, const std::string& distPath, const Names& ignoreExts,
                               const Names& ignoreDirs) {
    const auto entries = EntriesOf(srcPath);
    CopyFiles(srcPath, distPath, ignoreExts);
    for (const auto& entry : entries) {
        const auto isInPath = [&](std::string_view part) { return Contains(entry.path().native(), part); };
        if (!entry.is_directory() || isInPath(".svn") || std::ranges::any_of(ignoreDirs, isInPath)) continue;
        CopyDirectory(entry.path(), distPath / entry.path().filename(), ignoreExts, ignoreDirs);
    }
}

FileSystem::Names FileSystem::walk(const std::string& path, std::string_view searchPattern, bool directory) {
    if (!fs::is_directory(path)) return {};
    const std::string pattern = ReplaceAll(searchPattern, "[", "[[]");
    Names found;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        const bool matches = fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_NOESCAPE) == 0;
        if (matches && entry.is_directory() == directory) found.push_back(entry.path());
    }
    std::ranges::sort(found);
    return found;
}

bool FileSystem::DecompressZipFile(const std::string& inFile, const std::string& outFile) {
    const Bytes packed = ReadWholeFile(inFile);
    std::ofstream output(outFile, std::ios::binary);
    if (!output) throw std::system_error(errno, std::generic_category(), "Cannot open " + outFile);
    try {
        Lzma::DecodeTo(packed, [&](ByteView piece) { output << AsText(piece); });
        if (!output.flush()) throw Exception("Cannot write " + outFile);
        return true;
    } catch (const std::exception& failure) {
        Log::Warning("decompress file exception: {0}", failure.what());
        return false;
    }
}

void FileSystem::DecompressZipFile(ByteView inBytes, std::optional<Bytes>& outBytes) {
    outBytes.reset();
    Guarded([&] {
        auto next = outBytes.emplace(Lzma::StatedSize(inBytes, Lzma::kMaxSizeInMemory)).begin();
        Lzma::DecodeTo(inBytes, [&](ByteView piece) { next = std::ranges::copy(piece, next).out; });
    });
}

void FileSystem::DecompressDir(std::istream& stream, const std::string& outDir) {
    ExtractZip(Bytes(std::istreambuf_iterator(stream), {}), outDir, {.restorePermissions = true});
}

void FileSystem::DecompressDir(const std::string& inFile, const std::string& outDir) {
    ExtractZip(ReadWholeFile(inFile), outDir);
}

bool FileSystem::ConfirmOverwriteDelegate(const std::string& fileName) {
    DeleteFile(fileName);
    Log::Info("UnZipping file : {0}", fileName);
    return true;
}

void FileSystem::packXor(std::span<std::uint8_t> data, int length, std::string_view key) {
    if (length <= 0) return;
    if (key.empty() || std::cmp_greater(length, data.size())) throw Exception("packXor needs a key and enough data");
    std::string_view rest;
    for (std::uint8_t& byte : data.first(static_cast<size_t>(length))) {
        if (rest.empty()) rest = key;
        byte ^= static_cast<std::uint8_t>(TakeCodePoint(rest));
    }
}

}  // namespace Zentho::IO
