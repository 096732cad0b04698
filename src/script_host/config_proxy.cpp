#include "script_host/config_proxy.h"

#include "engine/core/format.h"
#include "update/update_manager.h"

namespace Zentho::Lua {

using Asset::Update::CommonDefine, Asset::Update::UpdateManager;

void ConfigProxy::Describe(Engine::TypeBuilder<ConfigProxy>& type) {
    type.StaticProperty("buildConfig", buildConfig)
        .StaticProperty("serverInfo", serverInfo)
        .StaticProperty("ResVersionName", ResVersionName)
        .StaticProperty("IsTiShen", IsTiShen);
}

std::shared_ptr<CommonDefine::BuildConfig> ConfigProxy::buildConfig() {
    return CommonDefine::BuildConfigInfo;
}

std::shared_ptr<CommonDefine::ServerConfigInfo> ConfigProxy::serverInfo() {
    return UpdateManager::ServerInfo;
}

std::string ConfigProxy::ResVersionName() {
    // The record stands empty until the first version document has been read, and is none while one is fetched.
    const auto& version = UpdateManager::RemoteVersion;
    if (!version || !version->Valid) return {};
    return Engine::Format("{0}.{1}.{2}", version->big, version->small, version->tiny);
}

bool ConfigProxy::IsTiShen() {
    return UpdateManager::IsTishen;
}

}  // namespace Zentho::Lua
