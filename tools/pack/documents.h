#pragma once

#include "pack/pack_settings.h"

// The XML documents that drive an update.

namespace Zentho::Pack {

/// "config.info".
Engine::Bytes BuildConfigDocument(const PackSettings& settings);
/// "ResVersion.info". Throws unless the resource version is three numbers.
Engine::Bytes VersionDocument(const PackSettings& settings);
Engine::Bytes ServerDocument(const ResourceServer& server);

/// "embed.info" or "update.info".
class FileList {
public:
    void Add(const ContentFile& file, bool isDynamic);
    /// Compressed with LZMA.
    Engine::Bytes Write() const;

private:
    struct Entry {
        std::string path;
        std::string md5;
        size_t size;
        bool isDynamic;
    };

    std::vector<Entry> mEntries;
};

}  // namespace Zentho::Pack
