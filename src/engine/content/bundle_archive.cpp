/*
 * Converts between a bundle file and its entries, and between asset addresses and their text. The
 * file is a zip with a JSON index that lists the entries, while raw data lies beside it in files
 * named after the entry's path. Read and Write must agree on the index keys and on DataFileOf. The
 * path helpers at the end give the spelling under which assets are looked up.
 */
#include "engine/content/bundle_archive.h"

#include <nlohmann/json.hpp>

#include "engine/content/zip_archive.h"
#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

constexpr int kVersion = 1;
constexpr const char* kIndexFile = "index.json";
constexpr std::string_view kBundledScheme = "asset";
constexpr std::string_view kBuiltInScheme = "resource";

std::string DataFileOf(const BundleEntry& entry) {
    return "data/" + entry.path;
}

int LevelFor(std::string_view name) {
    // These formats are compressed already, so packing them again would cost time and save next to
    // nothing.
    constexpr std::string_view kCompressed[] = {".png", ".jpg", ".jpeg", ".ogg", ".ogv", ".flac"};
    const bool isCompressed = std::ranges::any_of(kCompressed, [&](auto each) { return name.ends_with(each); });
    return isCompressed ? ZipWriter::kStore : ZipWriter::kBestLevel;
}

}  // namespace

BundleArchive BundleArchive::Read(ByteView file) {
    ZipReader zip(file);
    Json index = ParseJson(AsText(zip.Read(kIndexFile)), kIndexFile);
    if (index.at("version") != kVersion) throw Exception("it is of another version");

    BundleArchive archive{index.at("name")};
    for (Json& node : index.at("assets")) {
        BundleEntry entry{node.at("folder"), node.at("path"), node.at("name"), node.at("type")};
        // Moved out of the index, which is thrown away afterwards, to spare a copy of a possibly
        // large document.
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
        // Data that is present but empty is written too, so it comes back as empty rather than as
        // none.
        if (entry.data) {
            node["hasData"] = true;
            zip.Add(DataFileOf(entry), *entry.data, LevelFor(entry.path));
        }
        assets.push_back(std::move(node));
    }
    const std::string index = WriteJson({{"version", kVersion}, {"name", name}, {"assets", std::move(assets)}});
    zip.Add(kIndexFile, AsBytes(index));
    return zip.Finish();
}

std::optional<AssetAddress> AssetAddress::Parse(std::string_view text) {
    const auto [scheme, rest] = SplitOnce(text, ':');
    // "asset:ui/coin.png#coin_0" gives the path "ui/coin.png" and the name "coin_0". "asset:"
    // alone is refused, as is any other scheme.
    if (rest.empty() || (scheme != kBundledScheme && scheme != kBuiltInScheme)) return std::nullopt;
    const auto [path, name] = SplitOnce(rest, '#');
    return AssetAddress{scheme == kBuiltInScheme, std::string(path), std::string(name)};
}

std::string AssetAddress::ToString() const {
    // Without a name the "#" is left out too, so Parse reads back the same address.
    return Format(name.empty() ? "{0}:{1}" : "{0}:{1}#{2}", isBuiltIn ? kBuiltInScheme : kBundledScheme, path, name);
}

std::string NormalizedPath(std::string_view path) {
    std::string normalized = ToLower(path);
    std::ranges::replace(normalized, '\\', '/');
    return normalized;
}

std::string_view WithoutExtension(std::string_view path) {
    // Whichever comes last decides: "ui/coin.png" loses its ending, while "ui.old/coin" stays
    // whole because its dot belongs to a folder.
    const size_t mark = path.find_last_of("./\\");
    return mark != path.npos && path[mark] == '.' ? path.substr(0, mark) : path;
}

std::string_view StemOf(std::string_view path) {
    // Without a separator the search gives npos, and adding 1 wraps it to 0, so the whole path is
    // kept.
    return WithoutExtension(path.substr(path.find_last_of("/\\") + 1));
}

}  // namespace Engine
