#pragma once

#include <exception>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "foundation/text_encoding.h"

namespace Zentho::IO {

/// The file helpers that updates stand on. A failure is an exception unless a function says that it is logged.
/// Safe on any thread.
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

    static Engine::Bytes ReadFileBytes(const std::string& filePath);
    static Engine::Bytes ReadAssetDataFile(const std::string& filename) { return ReadFileBytes(filename); }
    /// A byte-order mark overrules `encoding`.
    static std::string ReadFileString(const std::string& filePath, TextEncoding encoding = TextEncoding::UTF8);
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

    static Engine::Bytes Decryption(Engine::Bytes data) { return data; }
    /// XORs the first `length` bytes with the characters of `key`, over and over. Doing it twice undoes it.
    static void packXor(std::span<std::uint8_t> data, int length, std::string_view key);
};

}  // namespace Zentho::IO
