#include "pack/documents.h"

#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "assets/path_config_manager.h"
#include "engine/core/text.h"
#include "foundation/lzma.h"
#include "foundation/md5.h"

namespace Zentho::Pack {

using namespace Engine;

namespace {

/// An object's members become child elements, and a list repeats the element.
void AppendElement(pugi::xml_node parent, const std::string& name, const Json& content) {
    if (content.is_array()) {
        for (const Json& each : content) AppendElement(parent, name, each);
        return;
    }
    pugi::xml_node element = parent.append_child(name.c_str());
    if (content.is_object()) {
        for (const auto& member : content.items()) AppendElement(element, member.key(), member.value());
    } else if (!content.is_null()) {
        element.text() = (content.is_string() ? content.get<std::string>() : WriteJson(content)).c_str();
    }
}

Bytes WriteXml(const std::string& root, const Json& content) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    AppendElement(document, root, content);

    std::ostringstream text;
    document.save(text, "  ");
    return ToBytes(text.str());
}

}  // namespace

Bytes BuildConfigDocument(const PackSettings& settings) {
    const Json config = {{"Version", settings.version},
                         {"ResVersion", settings.resVersion},
                         {"ResServerId", settings.resServerId},
                         {"BuildNo", settings.buildNo},
                         {"UserAgreement", settings.userAgreement},
                         {"PrivacyPolicy", settings.privacyPolicy}};
    Json servers = Json::array();
    for (const ResourceServer& server : settings.servers) {
        servers.push_back({{"Id", server.id}, {"Name", server.name}, {"ResRootUrl", server.root}});
    }
    return WriteXml("BuildConfig", {{"Config", config}, {"ServerInfo", {{"Server", servers}}}});
}

Bytes VersionDocument(const PackSettings& settings) {
    const std::vector<std::string_view> numbers = Split(settings.resVersion, '.');
    const auto isNumber = [](std::string_view text) { return ParseInteger<std::int64_t>(text).has_value(); };
    if (numbers.size() != 3 || !std::ranges::all_of(numbers, isNumber)) {
        Fail(PackSettings::kFileName, "resVersion must be three numbers joined by dots");
    }
    const Json version = {{"Big", numbers[0]},
                          {"Small", numbers[1]},
                          {"Tiny", numbers[2]},
                          {"Platform", Asset::PathConfigManager::PlatformName()}};
    return WriteXml("VersionInfo", {{"Version", version}});
}

Bytes ServerDocument(const ResourceServer& server) {
    return WriteXml("zentho", *server.document);
}

void FileList::Add(const ContentFile& file, bool isDynamic) {
    mEntries.push_back({file.path, ToLower(Md5(file.bytes).Hex()), file.bytes.size(), isDynamic});
}

Bytes FileList::Write() const {
    constexpr int kRequired = 0;
    constexpr int kDynamic = 2;
    Json files = Json::array();
    for (const auto& [path, md5, size, isDynamic] : mEntries) {
        files.push_back({{"path", path}, {"md5", md5}, {"size", size}, {"type", isDynamic ? kDynamic : kRequired}});
    }
    return IO::Lzma::Encode(WriteXml("FileList", {{"File", files}}));
}

}  // namespace Zentho::Pack
