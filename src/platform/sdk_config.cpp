/*
 * Keeps the channel configuration in two forms: the parsed document, searched by name, and a typed
 * record of fixed fields. `Init` passes the text to `Read`, which replaces the document first and
 * then fills the record from it through `GetParam`. Both forms live in process-wide storage, so
 * the getters also work before `Init` and then answer with defaults.
 */
#include "platform/sdk_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/reflect/type_builder.h"
#include "platform/sdk_layer.h"

using namespace Engine;

namespace Zentho::SDK {
namespace {

struct Document {
    Json root;
    // A copy of the root's "Param" member, which lookups try first.
    Json param;
};

int GetNumber(const std::string& param) {
    // `GetParam` gives an empty text for a JSON number, so "uaid": "7" yields 7, while "uaid": 7
    // throws just as a missing member does.
    if (const auto number = ParseInteger<int>(SDKConfig::GetParam(param))) return *number;
    throw Exception(Format("The channel configuration's \"{0}\" is no text that holds a number", param));
}

void Read(std::string_view configData) {
    auto& document = Immortal<Document>();
    document.root = ParseSdkJson(configData);
    // `contains` is false for anything but an object, so an array or a bare text is refused here
    // as well.
    if (!document.root.contains("Param")) throw Exception("The channel configuration has no \"Param\"");
    document.param = document.root["Param"];

    SDKConfig::ConfigInfo& info = *SDKConfig::GetConfig();
    info.gameName = SDKConfig::GetParam("game");
    info.channelName = SDKConfig::GetParam("channel");
    info.channelNo = GetNumber("channel_no");
    info.sub_pkg = SDKConfig::GetParam("sub_pkg");
    info.account_type = GetNumber("account_type");
    info.pay_type = GetNumber("pay_type");
    // If this one throws, the fields above are already new, while `uaid`, `uwid` and both
    // application ids keep their former values.
    info.uaid = GetNumber("uaid");
    info.uwid = GetNumber("uwid");
    info.buglyAppID = SDKConfig::GetParam("BuglyAppID");
    info.oceanEngineAppID = SDKConfig::GetParam("OceanEngineAppID");
}

}  // namespace

void SDKConfig::ConfigInfo::Describe(TypeBuilder<ConfigInfo>& type) {
    type.Field("gameName", &ConfigInfo::gameName)
        .Field("channelName", &ConfigInfo::channelName)
        .Field("channelNo", &ConfigInfo::channelNo)
        .Field("sub_pkg", &ConfigInfo::sub_pkg)
        .Field("account_type", &ConfigInfo::account_type)
        .Field("pay_type", &ConfigInfo::pay_type)
        .Field("buglyAppID", &ConfigInfo::buglyAppID)
        .Field("oceanEngineAppID", &ConfigInfo::oceanEngineAppID)
        .Field("uaid", &ConfigInfo::uaid)
        .Field("uwid", &ConfigInfo::uwid);
}

void SDKConfig::Describe(TypeBuilder<SDKConfig>& type) {
    type.Static("Init", Init)
        .Static("GetParam", GetParam)
        .Static("GetConfig", GetConfig)
        .Static("GetGameName", GetGameName)
        .Static("GetChannelNo", GetChannelNo)
        .Static("GetChannelName", GetChannelName)
        .Static("GetSubPkg", GetSubPkg)
        .Static("GetAccountType", GetAccountType)
        .Static("GetPayType", GetPayType)
        .Static("GetBuglyAppID", GetBuglyAppID)
        .Static("GetOceanEngineAppID", GetOceanEngineAppID)
        .Static("GetUAID", GetUAID)
        .Static("GetUWID", GetUWID)
        .Static("GetOSType", GetOSType);
}

void SDKConfig::Init(const std::optional<std::string>& configData) {
    // Without a text the earlier document and record stay as they are, and the log line shows an
    // empty configuration.
    if (configData) Read(*configData);
    Log::Info("SDKConfig = {0}", WithKeysMasked(configData.value_or("")));
}

std::string SDKConfig::GetParam(const std::string& param) {
    const auto& document = Immortal<Document>();
    // Presence alone picks the holder: a number in "Param" hides a text of the same name at the
    // top, and the answer is empty. Before any document is read both are null, where `contains`
    // and `find` simply find nothing.
    const Json& holder = document.param.contains(param) ? document.param : document.root;
    const auto value = holder.find(param);
    return value != holder.end() && value->is_string() ? value->get<std::string>() : "";
}

SDKConfig::ConfigInfo* SDKConfig::GetConfig() {
    // `Read` writes into this record rather than replacing it, so a pointer that a caller keeps
    // sees later values.
    return &Immortal<ConfigInfo>();
}

}  // namespace Zentho::SDK
