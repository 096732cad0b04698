/*
 * Reads and writes zip archives in memory through libzip, turning its error codes into exceptions.
 * In ZipReader both forms of Read go through ReadTo and draw on one allowance set at construction.
 * ZipWriter holds its own reference to the target source, so that Finish can read the result from
 * it after closing the archive. Add only registers an entry; its bytes are read and compressed
 * during that close.
 */
#include "engine/content/zip_archive.h"

#include <zip.h>

#include "engine/core/exception.h"
#include "engine/core/format.h"

namespace Engine {
namespace {

/// Deflate packs no better, so an archive that claims more is lying.
constexpr size_t kBestRatio = 1032;
// Takes over from the ratio once the file has 1,040,448 bytes, as 1032 times that exceeds 2^30.
constexpr size_t kMaxSize = size_t{1} << 30;

using Source = std::shared_ptr<zip_source_t>;

// The 0 tells libzip not to free the bytes, which stay the caller's. The shared pointer owns one
// reference to the source and drops it at the end.
Source SourceOver(ByteView bytes) {
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    if (!source) throw std::bad_alloc();
    return {source, zip_source_free};
}

std::unique_ptr<zip_t, void (*)(zip_t*)> Open(const Source& source, int flags) {
    zip_t* archive = zip_open_from_source(source.get(), flags, nullptr);
    if (!archive) throw Exception("it is no whole zip archive");
    // The archive has taken over the caller's reference.
    zip_source_keep(source.get());
    // Discarding closes without writing, so a writer dropped before `Finish` produces nothing.
    return {archive, zip_discard};
}

}  // namespace

ZipReader::ZipReader(ByteView file, const std::string& password)
    : mArchive(Open(SourceOver(file), ZIP_RDONLY)), mAllowance(std::min(file.size() * kBestRatio, kMaxSize)) {
    if (!password.empty()) zip_set_default_password(mArchive.get(), password.c_str());
}

ZipReader::Entry ZipReader::EntryAt(size_t index) const {
    zip_stat_t stat;
    if (zip_stat_index(mArchive.get(), index, 0, &stat) != 0) throw Exception(zip_strerror(mArchive.get()));
    Entry entry{stat.name, index, stat.size};

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(mArchive.get(), index, 0, &system, &attributes);
    // Unix keeps the file mode in the upper 16 bits: 0x81A40000 shifts down to octal 100644, and
    // the mask leaves 0644.
    const unsigned permissions = attributes >> 16 & 0777;
    if (system == ZIP_OPSYS_UNIX && permissions != 0) entry.permissions = permissions;
    return entry;
}

std::vector<ZipReader::Entry> ZipReader::Entries() const {
    std::vector<Entry> entries;
    while (std::ssize(entries) < zip_get_num_entries(mArchive.get(), 0)) entries.push_back(EntryAt(entries.size()));
    return entries;
}

void ZipReader::ReadTo(const Entry& entry, const std::function<void(ByteView)>& take) const {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(mArchive.get(), entry.index, 0),
                                                                  zip_fclose);
    if (!file) throw Exception(Format("{0} is damaged: {1}", entry.name, zip_strerror(mArchive.get())));
    std::array<std::uint8_t, 65'536> block;
    // `missing` counts down from the declared size: an entry of 70,000 bytes gives 65,536, then
    // 4,464, then 0, and that last read ends the loop.
    for (size_t missing = entry.size;;) {
        // Only a read past the end compares the checksum.
        const auto count = static_cast<size_t>(zip_fread(file.get(), block.data(), block.size()));
        if (count == 0 && missing == 0) return;
        // A failed read returns -1, which becomes a huge size_t and is caught here, as are entries
        // that end early or run past their declared size.
        if (count == 0 || count > std::min(missing, block.size()))
            throw Exception(Format("{0} is damaged", entry.name));
        missing -= count;
        // Pieces go out before the checksum is compared, so whoever takes them must drop them if
        // this method throws later.
        take({block.data(), count});
    }
}

Bytes ZipReader::Read(const Entry& entry) {
    if (entry.size > mAllowance) throw Exception(Format("{0} is too large", entry.name));
    // Charged before reading and not given back on failure; reading an entry twice is charged
    // twice.
    mAllowance -= entry.size;
    Bytes bytes;
    bytes.reserve(entry.size);
    ReadTo(entry, [&](ByteView piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
    return bytes;
}

Bytes ZipReader::Read(const std::string& name) {
    const zip_int64_t index = zip_name_locate(mArchive.get(), name.c_str(), 0);
    if (index < 0) throw Exception(Format("{0} is missing", name));
    return Read(EntryAt(static_cast<size_t>(index)));
}

// Truncating makes libzip start a new archive instead of looking for one in the empty source.
ZipWriter::ZipWriter() : mTarget(SourceOver({})), mArchive(Open(mTarget, ZIP_TRUNCATE)) {}

void ZipWriter::Add(const std::string& name, ByteView bytes, int level, std::optional<std::time_t> time) {
    // A DOS date packs year, month and day: 0x21 is month 1, day 1 of year 0, which is 1980.
    constexpr zip_uint16_t kFirstDosDay = 0x21;
    if (level < kStore || level > kBestLevel) throw Exception(Format("{0} is no compression level", level));

    zip_t* const archive = mArchive.get();
    const Source source = SourceOver(bytes);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    Check(index >= 0);
    // The archive takes over a reference only when adding succeeds, so this must follow the check;
    // after a failure `source` still frees its own.
    zip_source_keep(source.get());
    Check(zip_set_file_compression(archive, index, level == kStore ? ZIP_CM_STORE : ZIP_CM_DEFLATE, level) == 0);
    Check((time ? zip_file_set_mtime(archive, index, *time, 0)
                : zip_file_set_dostime(archive, index, 0, kFirstDosDay, 0)) == 0);
}

Bytes ZipWriter::Finish() {
    if (zip_get_num_entries(mArchive.get(), 0) == 0) {
        // The library writes nothing for an empty archive, but a reader needs its closing record.
        Bytes closingRecord = ToBytes("PK\5\6");
        // Four bytes of signature, then 18 zeros that stand for no entries and no comment.
        closingRecord.resize(22);
        return closingRecord;
    }
    Check(zip_close(mArchive.get()) == 0);
    // A successful close has freed the archive, so the deleter must not see it again. After a
    // failed close it is still owned, and Check can read its error. Add nothing after this point.
    std::ignore = mArchive.release();

    zip_stat_t stat;
    if (zip_source_stat(mTarget.get(), &stat) != 0 || zip_source_open(mTarget.get()) != 0) throw std::bad_alloc();
    Bytes bytes(stat.size);
    zip_source_read(mTarget.get(), bytes.data(), bytes.size());
    zip_source_close(mTarget.get());
    return bytes;
}

void ZipWriter::Check(bool succeeded) const {
    if (!succeeded) throw Exception(zip_strerror(mArchive.get()));
}

}  // namespace Engine
