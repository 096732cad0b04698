#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/described.h"
#include "platform/sdk_define.h"

namespace Zentho::SDK {

/// Which publishing channel this build belongs to, as the phone's SDK layer tells it: a JSON object with the member
/// "Param", in which every value is a text, numbers too.
class SDKConfig {
public:
    static void Describe(Engine::TypeBuilder<SDKConfig>& type);

    struct ConfigInfo {
        static void Describe(Engine::TypeBuilder<ConfigInfo>& type);

        std::string gameName;
        std::string channelName;
        int channelNo = -1;
        std::string sub_pkg;
        int account_type = SDKDefine::AT_TEST;
        int pay_type = SDKDefine::PT_TEST;
        std::string buglyAppID;
        std::string oceanEngineAppID;
        int uaid = 0;
        int uwid = 0;
    };

    /// Reads the document, if there is one, and logs it with its keys masked. Throws for one that is malformed; at a
    /// number that is missing or malformed, the values read before it have been taken over.
    static void Init(const std::optional<std::string>& configData);
    /// From "Param", or else from the top of the document. Empty for what is missing or is no text.
    static std::string GetParam(const std::string& param);
    /// Always the same record.
    static ConfigInfo* GetConfig();

    static std::string GetGameName() { return GetConfig()->gameName; }
    static int GetChannelNo() { return GetConfig()->channelNo; }
    static std::string GetChannelName() { return GetConfig()->channelName; }
    static std::string GetSubPkg() { return GetConfig()->sub_pkg; }
    static int GetAccountType() { return GetConfig()->account_type; }
    static int GetPayType() { return GetConfig()->pay_type; }
    static std::string GetBuglyAppID() { return GetConfig()->buglyAppID; }
    static std::string GetOceanEngineAppID() { return GetConfig()->oceanEngineAppID; }
    static std::string GetUAID() { return std::to_string(GetConfig()->uaid); }
    static std::string GetUWID() { return std::to_string(GetConfig()->uwid); }
    static int GetOSType() { return 1; }
};

}  // namespace Zentho::SDK
