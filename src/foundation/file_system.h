#pragma once

#include <exception>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "foundation/text_encoding.h"

namespace Engine {
class AssetBundle;
}

namespace Zentho::IO {

/// The file helpers that updates stand on. A failure is an exception unless a function says that it is logged.
/// Safe on any thread, but for `ReadAssetBundleFile`.
class FileSystem {
public:
    using Names = std::vector<std::string>;

    static bool IsBomHeader(Engine::ByteView bs);
    static std::string UTF8GetString(Engine::ByteView bytes, bool trimBom);
    static std::string GetWriteReadResourcesPath();

    /// Makes the folders of a path, whose separators may be "\". Its last part is taken for a file when it has a "."
    /// or `fileWithoutExtension` is set, and for a folder otherwise.
    static void CheckTargetPath(std::string_view targetPath, bool fileWithoutExtension);
    /// False for a folder.
    static bool Exists(const std::string& filePath);

    /// The readers throw when the file cannot be opened. A fault while reading an open file is logged as an error
    /// and answers none.
    static std::optional<Engine::Bytes> ReadFileBytes(const std::string& filePath);
    static std::optional<Engine::Bytes> ReadAssetDataFile(const std::string& filename) {
        return ReadFileBytes(filename);
    }
    /// None for a file that is no bundle.
    static std::shared_ptr<Engine::AssetBundle> ReadAssetBundleFile(const std::string& filename);
    /// A byte-order mark overrules `encoding`.
    static std::optional<std::string> ReadFileString(const std::string& filePath,
                                                     TextEncoding encoding = TextEncoding::UTF8);
    /// Replaces the file whole or not at all, and makes its folders.
    static void WriteFile(const std::string& filePath, Engine::ByteView bytes, bool trimBom);
    /// 32 upper-case digits; the empty text, after a warning, when the file cannot be read.
    static std::string GetMD5Hash(const std::string& filePath);

    /// What is missing is no error, for deleting or for copying.
    static void DeleteFile(const std::string& filePath);
    /// Unless `includeSelf`, the folder is there again afterwards, empty.
    static void DeleteDirectory(const std::string& path, bool recursive, bool includeSelf);
    static void CopyFile(const std::string& srcFile, const std::string& distFile, bool overwrite);
    /// The files directly in `srcPath`, but for those with an extension such as ".meta" in `ignoreExts`.
    static void CopyFiles(const std::string& srcPath, const std::string& distPath, const Names& ignoreExts = {});
    /// The same at every depth, but for the folders whose path contains ".svn" or one of `ignoreDirs`.
    static void CopyDirectory(const std::string& srcPath, const std::string& distPath, const Names& ignoreExts = {},
                              const Names& ignoreDirs = {});
    /// The files, or the folders, at any depth whose names match a pattern with "*" and "?", sorted.
    static Names walk(const std::string& path, std::string_view searchPattern, bool directory);

    /// Takes null too. A failure is logged.
    template <class FileStream>
    static void SafeCloseStream(FileStream* fs) {
        try {
            if (fs && fs->is_open() && !fs->rdbuf()->close()) throw std::system_error(errno, std::generic_category());
        } catch (const std::exception& failure) {
            Engine::Log::Info("SafeCloseStream:{0}", failure.what());
        }
    }

    /// Decodes an LZMA-alone file. Once both files are open, a failure is logged and the answer is false.
    static bool DecompressZipFile(const std::string& inFile, const std::string& outFile);
    /// Decodes LZMA-alone bytes. A failure is logged, and leaves `outBytes` none if the header is at fault, or of the
    /// stated size and filled as far as decoding got: the caller has to validate it.
    static void DecompressZipFile(Engine::ByteView inBytes, std::optional<Engine::Bytes>& outBytes);

    /// Extract a zip archive over whatever is there, and refuse one with an entry that would leave `outDir`.
    /// Only the first form restores the files' permissions.
    static void DecompressDir(std::istream& stream, const std::string& outDir);
    static void DecompressDir(const std::string& inFile, const std::string& outDir);
    /// Deletes the file, logs its name and agrees.
    static bool ConfirmOverwriteDelegate(const std::string& fileName);

    /// Whether the file that was just written is as it should be.
    using DelCompareMD5 = std::function<bool(const std::string& pathname)>;
    /// What went wrong with the last entry of a pack, if anything. One extraction at a time may write them.
    static inline std::exception_ptr decompressEx;
    static inline std::optional<std::string> decompressExMsg;
    /// Writes each entry of a pack to `outDir` followed by its path, up to three times until `del` is content.
    /// It waits and tries again when the disk fails, and then gives up without throwing: see `decompressExMsg`.
    /// Throws at an entry that is malformed or would leave `outDir`.
    static void DecompressBinaryDir(Engine::ByteView pack, const std::string& outDir, const DelCompareMD5& del,
                                    const std::function<void(float)>& progress = nullptr);

    static Engine::Bytes Decryption(Engine::Bytes data) { return data; }
    /// XORs the first `length` bytes with the characters of `key`, over and over. Doing it twice undoes it.
    static void packXor(std::span<std::uint8_t> data, int length, std::string_view key);
};

}  // namespace Zentho::IO
