/*
 * Turns the XML documents of an update into plain records, and writes the version document back.
 * The helpers at the top throw DocumentError for a missing or bad part; the public readers catch
 * it, log it and answer null or false, so one bad mandatory value costs the whole document.
 * InnerReadServerInfo is the exception and lets the error through to ReadServerInfo, which runs it
 * once for the root block and once more for the channel. ManifestInfo keeps a file list both as
 * raw bytes and as parsed records.
 */
#include "update/common_define.h"

#include <regex>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "foundation/file_system.h"

namespace Zentho::Asset::Update {

using namespace Engine;
using IO::FileSystem;

namespace {

/// What a reader throws for a document that lacks a part or holds a bad one.
struct DocumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns pugixml's result code into an exception. load_buffer copies the text into the document, so
// callers may pass a temporary string.
void Parse(pugi::xml_document& doc, std::string_view text) {
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) throw DocumentError(std::string("malformed XML: ") + parsed.description());
}

// Answers a null node when nothing matches. pugixml lets a null node be searched and iterated,
// which then yields nothing, so callers can chain lookups without testing each step.
pugi::xml_node Select(const pugi::xml_node& from, const std::string& path) {
    return from.first_element_by_path(path.c_str());
}

/// The text of the first element at `path`; throws when there is none.
std::string Required(const pugi::xml_node& from, const std::string& path) {
    // Only a missing element throws. One that is present but empty yields "", which is how an
    // empty ResServerId gets through to BuildConfig::Valid().
    const pugi::xml_node node = Select(from, path);
    if (!node) throw DocumentError("no element " + path);
    return node.text().get();
}

// The strict reading, for values where a silent 0 would change behaviour: a speed limit of 0, for
// instance, means paused. The label `what` goes into the error text.
template <class Integer>
Integer ParseNumber(std::string_view text, std::string_view what) {
    const auto number = ParseInteger<Integer>(Trim(text));
    if (!number) throw DocumentError(fmt::format("{} is no number: \"{}\"", what, text));
    return *number;
}

// The lenient reading: text that does not parse becomes 0 and the document stays usable.
template <class Integer>
Integer NumberOrZero(std::string_view text) {
    return ParseInteger<Integer>(Trim(text)).value_or(0);
}

// Reads "pattern:variant" pairs joined by commas; a piece without a colon stands for itself.
// "arm64:big,x86" gives arm64 -> big and x86 -> x86. A repeated pattern keeps its first place in
// the order and takes the last variant, which matters because FilterABI tries patterns in order.
void ReadAbiFilters(std::string_view text, CommonDefine::OrderedMap<std::string>& filters) {
    for (std::string_view pair : Split(text, ',')) {
        const std::vector<std::string_view> pieces = Split(pair, ':');
        const std::string key(pieces[0]);
        filters.insert_or_assign(key, pieces.size() > 1 ? std::string(pieces[1]) : key);
    }
}

void ReadTiShen(const pugi::xml_node& block, const pugi::xml_document& doc, CommonDefine::ServerConfigInfo& info) {
    // Taken from the root of the document even when `block` belongs to a channel, so each record
    // gets the same service address.
    const pugi::xml_node rootHttpService = Select(doc, "zentho/server/http_service_url");
    for (const pugi::xml_node platform : block.children()) {
        // children() also yields comments and text, which are no platforms.
        if (platform.type() != pugi::node_element) continue;
        auto& list = info.tishenInfo[platform.name()];
        auto record = std::make_shared<CommonDefine::ServerConfigInfo::TiShenInfo>();
        if (const pugi::xml_node versions = platform.child("versions")) {
            for (std::string_view version : Split(versions.text().get(), ';'))
                record->tishenVersionList.emplace_back(version);
        }
        if (const pugi::xml_node node = platform.child("regist_url")) record->tishenRegistUrl = node.text().get();
        if (const pugi::xml_node node = platform.child("login_url")) record->tishenLoginUrl = node.text().get();
        if (const pugi::xml_node node = platform.child("res_url")) record->res_url = node.text().get();
        if (rootHttpService) record->tishenHttpServiceUrl = rootHttpService.text().get();
        // Records are appended, so those of a channel block come after those of the root block,
        // and GetTiShenInfo answers with the earliest that fits.
        list.push_back(std::move(record));
    }
}

/// A file-list path may name only a place inside the folder it is joined to.
void CheckListedPath(const std::string& path) {
    if (!IsContainedPath(path) || path.starts_with('/')) throw DocumentError("path leaves its folder: " + path);
}

}  // namespace

// TextContent is not tested, because the text overload of ReadBuildConfig fills it only after this
// check has passed. A chosen id of "2" with servers "1" and "3" is invalid; an empty id passes
// even with no servers at all.
bool CommonDefine::BuildConfig::Valid() const {
    return !version.empty() && !build_no.empty() && !res_version.empty() && !user_agreement.empty() &&
           !privacy_policy.empty() && (res_server_id.empty() || res_servers.contains(res_server_id));
}

std::shared_ptr<CommonDefine::BuildConfig> CommonDefine::ReadBuildConfig(const pugi::xml_document& doc) {
    try {
        auto config = std::make_shared<BuildConfig>();
        config->version = Required(doc, "BuildConfig/Config/Version");
        config->res_version = Required(doc, "BuildConfig/Config/ResVersion");
        config->res_server_id = Required(doc, "BuildConfig/Config/ResServerId");
        config->build_no = Required(doc, "BuildConfig/Config/BuildNo");
        config->user_agreement = Required(doc, "BuildConfig/Config/UserAgreement");
        config->privacy_policy = Required(doc, "BuildConfig/Config/PrivacyPolicy");
        // Without a ServerInfo element the loop runs zero times, and the result can then be valid
        // only with an empty ResServerId.
        for (const pugi::xml_node server : Select(doc, "BuildConfig/ServerInfo").children("Server")) {
            auto entry = std::make_shared<BuildConfig::ServerInfo>();
            entry->id = Required(server, "Id");
            entry->name = Required(server, "Name");
            entry->res_root = Required(server, "ResRootUrl");
            // emplace leaves an existing entry alone and reports it, so a repeated id fails the
            // read instead of silently hiding one server.
            if (!config->res_servers.emplace(entry->id, entry).second)
                throw DocumentError("server " + entry->id + " is listed twice");
        }
        // An incomplete configuration falls through to null without a log line here; the text
        // overload logs that case.
        if (config->Valid()) return config;
    } catch (const std::exception& e) {
        Log::Error("read version file error e: {0}", e.what());
    }
    return nullptr;
}

std::shared_ptr<CommonDefine::BuildConfig> CommonDefine::ReadBuildConfig(const std::string& xmlText) {
    std::shared_ptr<BuildConfig> config;
    try {
        pugi::xml_document doc;
        Parse(doc, WithoutByteOrderMark(xmlText));
        config = ReadBuildConfig(doc);
        // Keeps the text as it was handed in, including a byte order mark that the parser was not
        // shown.
        if (config) config->TextContent = xmlText;
    } catch (const std::exception& e) {
        Log::Error("read version file error e: {0}", e.what());
        return nullptr;
    }
    if (!config) Log::Error("read version file error e: {0}", "the build configuration is invalid");
    return config;
}

void CommonDefine::InnerReadServerInfo(const pugi::xml_document& doc, ServerConfigInfo& info,
                                       const std::string& channelName) {
    // An empty channel gives "zentho", a channel "abc" gives "zentho/abc"; the paths below are
    // then the same for both.
    const std::string root = channelName.empty() ? "zentho" : "zentho/" + channelName;
    const pugi::xml_node block = Select(doc, root);
    const auto text = [&](const std::string& path, std::string& field) {
        // A field is touched only if its element exists, which makes the second pass an overlay:
        // with thread_num 10 in the root and 4 in the channel the result is 4, and without a
        // channel value it stays 10. An element that is present but empty does overwrite a text
        // field with "".
        if (const pugi::xml_node node = Select(block, path)) field = node.text().get();
    };
    const auto number = [&](const std::string& path, std::int32_t& field) {
        if (const pugi::xml_node node = Select(block, path)) field = ParseNumber<std::int32_t>(node.text().get(), path);
    };

    text("server/regist_url", info.regist_url);
    text("server/login_url", info.login_url);
    // Looked up from the document root and not from `block`, so a channel cannot override it.
    if (const pugi::xml_node node = Select(doc, "zentho/server/http_service_url"))
        info.http_service_url = node.text().get();
    text("server/bbs", info.bbs_url);
    text("server/android/res_url", info.res_url);
    text("server/android/pkg_url", info.pkg_url);
    // Cleared on each pass, so this address is not inherited: if the root block has one and the
    // channel block does not, the channel ends up with "".
    info.qimai_url.clear();
    text("server/android/qimai_url", info.qimai_url);
    text("server/android/min_pkg_version", info.min_pkg_version);
    // Merged into the patterns already there: a channel can change a variant or add patterns at
    // the end, but not remove one of the root block.
    if (const pugi::xml_node node = Select(block, "server/android/abi_filters"))
        ReadAbiFilters(node.text().get(), info.abi_filters);
    number("server/download/back_speed_limit", info.back_download_speed_limit);
    number("server/download/back_thread_num", info.back_download_thread_num);
    number("server/download/speed_limit", info.download_speed_limit);
    number("server/download/thread_num", info.download_thread_num);
    text("server/announce_url", info.announce_url);
    text("server/lock_msg", info.lock_msg);
    Log::Warning("back download enable {0}", info.back_download_speed_limit);
    Log::Warning("back download speed {0}", info.download_speed_limit);
    if (const pugi::xml_node tishen = Select(block, "tishen")) ReadTiShen(tishen, doc, info);
}

std::shared_ptr<CommonDefine::ServerConfigInfo> CommonDefine::ReadServerInfo(ByteView bytes,
                                                                             const std::string& channelName) {
    try {
        const std::string text = FileSystem::UTF8GetString(bytes, true);
        pugi::xml_document doc;
        Parse(doc, text);
        auto info = std::make_shared<ServerConfigInfo>();
        info->TextContent = text;
        // The root block has to go first, since the later pass overwrites. If either throws, the
        // partly filled record is dropped and the caller gets null.
        InnerReadServerInfo(doc, *info, {});
        if (!channelName.empty()) InnerReadServerInfo(doc, *info, channelName);
        return info;
    } catch (const std::exception& e) {
        Log::Warning("read server login info error e: {0}", e.what());
        return nullptr;
    }
}

std::shared_ptr<CommonDefine::ServerConfigInfo::TiShenInfo> CommonDefine::ServerConfigInfo::GetTiShenInfo(
    const std::string& platFrom, const std::string& version) const {
    const auto list = tishenInfo.find(platFrom);
    if (list == tishenInfo.end()) return nullptr;
    for (const auto& record : list->second) {
        // Versions are compared as whole strings, so "1.2" does not find "1.2.0".
        if (std::ranges::find(record->tishenVersionList, version) != record->tishenVersionList.end()) return record;
    }
    return nullptr;
}

// An empty `abi` skips the matching and can only get the variant of "default".
std::string CommonDefine::ServerConfigInfo::FilterABI(const std::string& abi) const {
    std::string fallback;
    for (const auto& [pattern, variant] : abi_filters) {
        if (!abi.empty()) {
            try {
                // The pattern may match anywhere in the name and the first hit wins, so order
                // matters: with "arm" listed before "arm64", the name "arm64-v8a" gets the variant
                // of "arm". The expression is compiled inside the try, so a malformed one is
                // logged and the loop goes on.
                if (std::regex_search(abi, std::regex(pattern))) return variant;
            } catch (const std::regex_error& e) {
                Log::Warning("bad ABI pattern {0}: {1}", pattern, e.what());
            }
        }
        // Only remembered, because a pattern listed after "default" may still match.
        if (pattern == "default") fallback = variant;
    }
    return fallback;
}

CommonDefine::VersionInfo::VersionInfo(std::int64_t big, std::int64_t small, std::int64_t tiny, std::string platform,
                                       const std::string&)
    : big(big), small(small), tiny(tiny), platform(std::move(platform)), Valid(true) {}

CommonDefine::VersionInfo::VersionInfo(std::string_view version) {
    std::vector<std::string_view> parts = Split(version, '.');
    // "1..2.3" therefore reads as 1.2.3, while "1.2" leaves two parts and stays invalid.
    std::erase_if(parts, [](std::string_view part) { return part.empty(); });
    if (parts.size() != 3) return;
    const auto b = ParseInteger<std::int64_t>(parts[0]);
    const auto s = ParseInteger<std::int64_t>(parts[1]);
    const auto t = ParseInteger<std::int64_t>(parts[2]);
    // All three are parsed before any is stored, so an invalid version keeps its zeros.
    if (!b || !s || !t) return;
    big = *b;
    small = *s;
    tiny = *t;
    Valid = true;
}

std::string CommonDefine::VersionInfo::ToString() const {
    return Format("{0}.{1}.{2}", big, small, tiny);
}

int CommonDefine::VersionInfo::CompareTo(const std::shared_ptr<VersionInfo>& other) const {
    if (!other) return 1;
    // Compares number by number from the left, so 1.10.0 is above 1.9.5. The platform and Valid
    // take no part.
    const auto order = std::tie(big, small, tiny) <=> std::tie(other->big, other->small, other->tiny);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool CommonDefine::VersionInfo::CheckNeedUpdate(const std::shared_ptr<VersionInfo>& server) const {
    // Only the first number decides: 3.1.0 against 3.9.9 needs no update, against 4.0.0 it does.
    // An unknown server version counts as needing one.
    return !server || big < server->big;
}

std::shared_ptr<CommonDefine::VersionInfo> CommonDefine::ReadVersionInfo(ByteView byteData) {
    try {
        pugi::xml_document doc;
        Parse(doc, FileSystem::UTF8GetString(byteData, true));
        auto version = std::make_shared<VersionInfo>();
        // A number that does not parse counts as 0: the version is only shown, and one stray character on the
        // server must not stop every player.
        const auto number = [&doc](const std::string& path) { return NumberOrZero<std::int64_t>(Required(doc, path)); };
        version->big = number("VersionInfo/Version/Big");
        version->small = number("VersionInfo/Version/Small");
        version->tiny = number("VersionInfo/Version/Tiny");
        // Unlike a number that does not parse, a missing element makes Required throw and the
        // whole read answer null.
        version->platform = Required(doc, "VersionInfo/Version/Platform");
        return version;
    } catch (const std::exception& e) {
        Log::Error("read version file error,  e: {0}", e.what());
        return nullptr;
    }
}

bool CommonDefine::WriteVersionInfoToVersionFile(const VersionInfo& curVer, const std::string& versionFileName) {
    try {
        pugi::xml_document doc;
        // The declaration has to be the document's first node, hence before the root element. The
        // element names below must match the paths that ReadVersionInfo looks up.
        pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        pugi::xml_node version = doc.append_child("VersionInfo").append_child("Version");
        version.append_child("Big").text() = std::to_string(curVer.big).c_str();
        version.append_child("Small").text() = std::to_string(curVer.small).c_str();
        version.append_child("Tiny").text() = std::to_string(curVer.tiny).c_str();
        version.append_child("Platform").text() = curVer.platform.c_str();
        std::ostringstream text;
        doc.save(text, "  ");
        FileSystem::WriteFile(versionFileName, AsBytes(text.str()), true);
        return true;
    } catch (const std::exception& e) {
        Log::Warning("write version file error :{0} e: {1}", versionFileName, e.what());
        return false;
    }
}

bool CommonDefine::ReadFileInfoDic(std::optional<ByteView> bytes, FileInfoMap& curDic) {
    // Without bytes the answer is false, nothing is logged and `curDic` is untouched.
    return bytes && ReadFileInfoDic(FileSystem::UTF8GetString(*bytes, true), curDic);
}

// Entries go into `curDic` as they are read, so after a false answer it may already hold those
// that preceded the bad one.
bool CommonDefine::ReadFileInfoDic(std::string_view text, FileInfoMap& curDic) {
    try {
        pugi::xml_document doc;
        Parse(doc, WithoutByteOrderMark(text));
        const pugi::xml_node list = doc.child("FileList");
        if (!list) return false;
        for (const pugi::xml_node entry : list.children()) {
            if (entry.type() != pugi::node_element) continue;
            auto info = std::make_shared<FileInfo>();
            // Fields may come in any order, so the entry is stored only after all of them have
            // been seen. An entry without a path is skipped, not an error.
            std::optional<std::string> path;
            for (const pugi::xml_node field : entry.children()) {
                const std::string_view name = field.name();
                if (name == "md5") info->md5 = field.text().get();
                if (name == "size") info->size = NumberOrZero<std::int64_t>(field.text().get());
                if (name == "path") path = field.text().get();
                if (name == "type") {
                    // A type that does not parse fails the list, whereas a bad size above just
                    // becomes 0. The number is the enumerator's position: 1 is Optional. Without
                    // the element the type stays Require.
                    info->type = static_cast<FileInfo::ResType>(ParseNumber<std::int32_t>(field.text().get(), "type"));
                }
            }
            if (!path) continue;
            CheckListedPath(*path);
            // Also catches a path that was in `curDic` before the call, so two lists read into one
            // map may not overlap.
            if (!curDic.emplace(*path, std::move(info)).second) throw DocumentError(*path + " is listed twice");
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error("read file info failed : {0}", e.what());
        return false;
    }
}

bool ManifestInfo::AddFileInfo(Bytes fileBytes) {
    // Stored first and parsed from the member, because the argument is empty after the move. The
    // bytes are therefore replaced even when the parse then fails.
    mFileBytes = std::move(fileBytes);
    return CommonDefine::ReadFileInfoDic(ByteView(mFileBytes), mFileInfoDic);
}

// The record is shared with the map, so a change made through the pointer shows in the map too.
// Null for a path that is not listed.
std::shared_ptr<CommonDefine::FileInfo> ManifestInfo::GetFileInfo(const std::string& filePath) const {
    const auto found = mFileInfoDic.find(filePath);
    return found == mFileInfoDic.end() ? nullptr : found->second;
}

void ManifestInfo::WriteToFile(const std::string& filePath) const {
    // Writes the bytes as received; changes made to the parsed records do not reach the file.
    FileSystem::WriteFile(filePath, mFileBytes, true);
}

void ManifestInfo::Clear() {
    mFileBytes.clear();
    mFileInfoDic.clear();
}

}  // namespace Zentho::Asset::Update
