#include "engine/content/bundle_archive.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

constexpr int kVersion = 1;
constexpr const char* kIndexFile = "index.json";
constexpr std::string_view kBundledScheme = "asset";
constexpr std::string_view kBuiltInScheme = "resource";

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

std::string DataFileOf(const BundleEntry& entry) {
    return "data/" + entry.path;
}

Source SourceOver(ByteView bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    if (!source) throw std::bad_alloc();
    return source;
}

Archive Open(const Source& source, int flags) {
    Archive archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
    if (!archive) throw Exception("it is no whole zip archive");
    // The archive has taken over the caller's reference.
    zip_source_keep(source.get());
    return archive;
}

class ZipReader {
public:
    explicit ZipReader(ByteView file)
        : mArchive(Open(SourceOver(file), ZIP_RDONLY)), mAllowance(std::min(file.size() * kBestRatio, kMaxSize)) {}

    Bytes Read(const std::string& name) {
        zip_stat_t stat;
        if (zip_stat(mArchive.get(), name.c_str(), 0, &stat) != 0) throw Exception(Format("{0} is missing", name));
        if (stat.size > mAllowance) throw Exception(Format("{0} is too large", name));
        mAllowance -= stat.size;

        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(mArchive.get(), stat.index, 0),
                                                                      zip_fclose);
        Bytes bytes(stat.size);
        // Only a read past the end compares the checksum.
        char beyond = 0;
        if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
            zip_fread(file.get(), &beyond, 1) != 0) {
            throw Exception(Format("{0} is damaged", name));
        }
        return bytes;
    }

private:
    /// Deflate packs no better, so an archive that claims more is lying.
    static constexpr size_t kBestRatio = 1032;
    static constexpr size_t kMaxSize = size_t{1} << 30;

    Archive mArchive;
    size_t mAllowance;
};

class ZipWriter {
public:
    /// `bytes` must last until `Finish`.
    void Add(const std::string& name, ByteView bytes) {
        constexpr zip_uint16_t kFirstDosDay = 0x21;
        const Source source = SourceOver(bytes);
        const zip_int64_t index = zip_file_add(mArchive.get(), name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
        Check(index >= 0);
        zip_source_keep(source.get());
        Check(zip_file_set_dostime(mArchive.get(), index, 0, kFirstDosDay, 0) == 0);
        if (IsCompressed(name)) Check(zip_set_file_compression(mArchive.get(), index, ZIP_CM_STORE, 0) == 0);
    }

    Bytes Finish() {
        Check(zip_close(mArchive.get()) == 0);
        std::ignore = mArchive.release();

        zip_stat_t stat;
        if (zip_source_stat(mTarget.get(), &stat) != 0 || zip_source_open(mTarget.get()) != 0) throw std::bad_alloc();
        Bytes bytes(stat.size);
        zip_source_read(mTarget.get(), bytes.data(), bytes.size());
        zip_source_close(mTarget.get());
        return bytes;
    }

private:
    static bool IsCompressed(std::string_view name) {
        constexpr std::string_view kExtensions[] = {".png", ".jpg", ".jpeg", ".ogg", ".ogv", ".flac"};
        return std::ranges::any_of(kExtensions, [&](std::string_view each) { return name.ends_with(each); });
    }

    void Check(bool succeeded) const {
        if (!succeeded) throw Exception(zip_strerror(mArchive.get()));
    }

    Source mTarget = SourceOver({});
    Archive mArchive = Open(mTarget, ZIP_TRUNCATE);
};

}  // namespace

BundleArchive BundleArchive::Read(ByteView file) {
    ZipReader zip(file);
    Json index = ParseJson(AsText(zip.Read(kIndexFile)), kIndexFile);
    if (index.at("version") != kVersion) throw Exception("it is of another version");

    BundleArchive archive{index.at("name")};
    for (Json& node : index.at("assets")) {
        BundleEntry entry{node.at("folder"), node.at("path"), node.at("name"), node.at("type")};
        if (node.contains("document")) entry.document = std::make_shared<const Json>(std::move(node["document"]));
        if (node.value("hasData", false)) entry.data = std::make_shared<const Bytes>(zip.Read(DataFileOf(entry)));
        archive.entries.push_back(std::move(entry));
    }
    return archive;
}

Bytes BundleArchive::Write() const {
    ZipWriter zip;
    Json assets = Json::array();
    for (const BundleEntry& entry : entries) {
        Json node = {{"folder", entry.folder}, {"path", entry.path}, {"name", entry.name}, {"type", entry.type}};
        if (entry.document) node["document"] = *entry.document;
        if (entry.data) {
            node["hasData"] = true;
            zip.Add(DataFileOf(entry), *entry.data);
        }
        assets.push_back(std::move(node));
    }
    const std::string index = WriteJson({{"version", kVersion}, {"name", name}, {"assets", std::move(assets)}});
    zip.Add(kIndexFile, AsBytes(index));
    return zip.Finish();
}

std::optional<AssetAddress> AssetAddress::Parse(std::string_view text) {
    const auto [scheme, rest] = SplitOnce(text, ':');
    if (rest.empty() || (scheme != kBundledScheme && scheme != kBuiltInScheme)) return std::nullopt;
    const auto [path, name] = SplitOnce(rest, '#');
    return AssetAddress{scheme == kBuiltInScheme, std::string(path), std::string(name)};
}

std::string AssetAddress::ToString() const {
    return Format(name.empty() ? "{0}:{1}" : "{0}:{1}#{2}", isBuiltIn ? kBuiltInScheme : kBundledScheme, path, name);
}

std::string NormalizedPath(std::string_view path) {
    std::string normalized = ToLower(path);
    std::ranges::replace(normalized, '\\', '/');
    return normalized;
}

std::string_view WithoutExtension(std::string_view path) {
    const size_t mark = path.find_last_of("./\\");
    return mark != path.npos && path[mark] == '.' ? path.substr(0, mark) : path;
}

std::string_view StemOf(std::string_view path) {
    return WithoutExtension(path.substr(path.find_last_of("/\\") + 1));
}

}  // namespace Engine
