#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/bytes.h"

// Zip archives in memory, with names in UTF-8. A failure is an exception. Any one thread may use one.

struct zip;
struct zip_source;

namespace Engine {

class ZipReader {
public:
    struct Entry {
        /// As the archive spells it, so not to be trusted as a path. That of a folder ends in "/".
        std::string name;
        size_t index = 0;
        size_t size = 0;
        /// None unless the archive was made on a system that has them.
        std::optional<unsigned> permissions;
    };

    /// `file` must outlast the reader.
    explicit ZipReader(ByteView file, const std::string& password = {});

    /// In the archive's order.
    std::vector<Entry> Entries() const;

    /// Hands an entry out a piece at a time. Its checksum is compared at the end.
    void ReadTo(const Entry& entry, const std::function<void(ByteView)>& take) const;
    /// Refuses to hand out more, in all, than an honest archive of this size could hold, or than 1 GiB.
    Bytes Read(const Entry& entry);
    Bytes Read(const std::string& name);

private:
    Entry EntryAt(size_t index) const;

    std::shared_ptr<zip> mArchive;
    size_t mAllowance;
};

class ZipWriter {
public:
    static constexpr int kStore = 0;
    static constexpr int kBestLevel = 9;

    ZipWriter();

    /// `bytes` must last until `Finish`. Without a time, the same entries always give the same archive.
    void Add(const std::string& name, ByteView bytes, int level = kBestLevel, std::optional<std::time_t> time = {});
    Bytes Finish();

private:
    void Check(bool succeeded) const;

    std::shared_ptr<zip_source> mTarget;
    std::unique_ptr<zip, void (*)(zip*)> mArchive;
};

}  // namespace Engine
