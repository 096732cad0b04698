#include "pack/pack_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/exception.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace Zentho::Pack {

using namespace Engine;

namespace {

constexpr std::pair<const char*, std::string PackSettings::*> kTexts[] = {
    {"version", &PackSettings::version},
    {"resVersion", &PackSettings::resVersion},
    {"buildNo", &PackSettings::buildNo},
    {"userAgreement", &PackSettings::userAgreement},
    {"privacyPolicy", &PackSettings::privacyPolicy},
};

template <class T>
T Take(Json& object, const char* member, const T& fallback = {}) {
    T value = object.value(member, fallback);
    object.erase(member);
    return value;
}

void Substitute(Json& node, const Variables& variables) {
    if (node.is_structured()) {
        for (Json& child : node) Substitute(child, variables);
    } else if (node.is_string()) {
        auto& text = node.get_ref<std::string&>();
        for (const auto& [name, value] : variables) text = ReplaceAll(text, "${" + name + "}", value);
        if (Contains(text, "${")) throw Exception(Format("\"{0}\" uses a variable that is not defined", text));
    }
}

PackSettings Parse(Json document, Variables variables) {
    variables.merge(Take<Variables>(document, "variables"));
    Substitute(document, variables);

    PackSettings settings;
    for (const auto& [name, member] : kTexts) {
        settings.*member = Take(document, name, settings.*member);
        if ((settings.*member).empty()) throw Exception(Format("{0} is empty", name));
    }
    settings.resServerId = Take<std::string>(document, "resServerId");
    settings.serverOnly.places = Take<std::vector<std::string>>(document, "serverOnly");
    settings.dynamic.places = Take<std::vector<std::string>>(document, "dynamic");
    for (const Json& server : Take(document, "servers", Json::array())) {
        settings.servers.push_back(
            {server.at("id"), server.at("name"), server.at("root"), std::make_shared<Json>(server.at("document"))});
    }

    if (!document.empty()) throw Exception(Format("there is no setting \"{0}\"", document.begin().key()));
    if (!settings.resServerId.empty() &&
        std::ranges::count(settings.servers, settings.resServerId, &ResourceServer::id) == 0) {
        throw Exception("resServerId names none of the servers");
    }
    return settings;
}

}  // namespace

bool Marks::Covers(const ContentFile& file) const {
    return std::ranges::find_first_of(file.origins, places, IsAtOrBelow) != file.origins.end();
}

void Marks::CheckAllUsed(const std::vector<ContentFile>& files) const {
    for (const std::string& place : places) {
        const Marks one{{place}};
        if (std::ranges::none_of(files, [&](const ContentFile& file) { return one.Covers(file); })) {
            Fail(PackSettings::kFileName, Format("there is no bundled asset or raw data file at \"{0}\"", place));
        }
    }
}

PackSettings PackSettings::Read(const std::filesystem::path& sources, Variables variables) {
    if (!exists(sources / kFileName)) return {};
    Json document = ParseJson(AsText(ReadWholeFile(sources / kFileName)), kFileName);
    try {
        return Parse(std::move(document), std::move(variables));
    } catch (const std::exception& failure) {
        Fail(kFileName, failure.what());
    }
}

}  // namespace Zentho::Pack
