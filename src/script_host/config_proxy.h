#pragma once

#include <memory>
#include <string>

#include "engine/reflect/type_builder.h"
#include "update/common_define.h"

namespace Zentho::Lua {

/// What the update layer has read, for the scripts to look at. Every member is a read-only static property.
class ConfigProxy {
public:
    static void Describe(Engine::TypeBuilder<ConfigProxy>& type);

    static std::shared_ptr<Asset::Update::CommonDefine::BuildConfig> buildConfig();
    /// None until the chosen resource server's configuration has been read.
    static std::shared_ptr<Asset::Update::CommonDefine::ServerConfigInfo> serverInfo();
    /// The remote resource version as "big.small.tiny", or empty before it has been read.
    static std::string ResVersionName();
    static bool IsTiShen();
};

}  // namespace Zentho::Lua
