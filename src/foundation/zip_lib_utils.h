#pragma once

#include <map>
#include <string>

#include "engine/core/bytes.h"
#include "foundation/lzma.h"

/// Zlib streams and zip archives. A failure is an exception unless a function says otherwise. Safe on any thread.
namespace Zentho::Utilities::ZipLibUtils {

/// At the best level. Both answer no bytes for no bytes, after an error line.
Engine::Bytes Compress(Engine::ByteView input);
/// Throws once the output would pass `maxSize`, before it has taken more memory than that.
Engine::Bytes Uncompress(Engine::ByteView input, size_t maxSize = IO::Lzma::kMaxSizeInMemory);
/// A failure is logged, and the answer is false.
bool CompressFile(const std::string& source, const std::string& desc);
bool UnCompressFile(const std::string& source, const std::string& desc);

/// An archive of one file, under the file's own name. The result does not depend on `blockSize`, which is positive.
void ZipFile(const std::string& fileToZip, const std::string& zipedFile, int compressionLevel = 5,
             int blockSize = 4096);
/// An archive of the files that are directly in a folder.
void ZipFileDirectory(const std::string& strDirectory, const std::string& zipedFile);

/// Does nothing for an empty `strDirectory`. Refuses an archive with an entry that would leave it.
void UnZip(const std::string& zipedFile, const std::string& strDirectory, const std::string& password, bool overWrite);
/// The files by `strDirectory` followed by their names, without their folders. The first of a name wins.
std::map<std::string, Engine::Bytes> UnZipFromByte(Engine::ByteView zipByte, const std::string& strDirectory,
                                                   const std::string& password);

}  // namespace Zentho::Utilities::ZipLibUtils
