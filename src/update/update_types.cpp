/*
 * Builds the name tables through which files and scripts reach the update classes. Each `Describe`
 * pairs quoted names with member pointers, functions or enum values in a `TypeBuilder`, and
 * `RegisterUpdateTypes` hands the described types to the engine; no update work happens here. The
 * quoted names are a contract the compiler does not check: renaming a C++ member stops the build,
 * while changing a string still compiles and fails only for whoever looks up the old name.
 */
#include "update/update_types.h"

#include "update/common_define.h"
#include "update/download_manager.h"
#include "update/update_manager.h"

namespace Zentho::Asset::Update {

using namespace Engine;
using CD = CommonDefine;

void CD::BuildConfig::ServerInfo::Describe(TypeBuilder<ServerInfo>& type) {
    type.Constructor<>()
        .Field("id", &ServerInfo::id)
        .Field("name", &ServerInfo::name)
        .Field("res_root", &ServerInfo::res_root);
}

void CD::BuildConfig::Describe(TypeBuilder<BuildConfig>& type) {
    type.Constructor<>()
        .Field("TextContent", &BuildConfig::TextContent)
        .Field("version", &BuildConfig::version)
        .Field("res_version", &BuildConfig::res_version)
        .Field("res_server_id", &BuildConfig::res_server_id)
        .Field("build_no", &BuildConfig::build_no)
        .Field("user_agreement", &BuildConfig::user_agreement)
        .Field("privacy_policy", &BuildConfig::privacy_policy)
        .Field("res_servers", &BuildConfig::res_servers)
        .Method("Valid", &BuildConfig::Valid);
}

void CD::ServerConfigInfo::TiShenInfo::Describe(TypeBuilder<TiShenInfo>& type) {
    type.Constructor<>()
        .Field("tishenVersionList", &TiShenInfo::tishenVersionList)
        .Field("tishenRegistUrl", &TiShenInfo::tishenRegistUrl)
        .Field("tishenLoginUrl", &TiShenInfo::tishenLoginUrl)
        .Field("tishenHttpServiceUrl", &TiShenInfo::tishenHttpServiceUrl)
        .Field("res_url", &TiShenInfo::res_url);
}

void CD::ServerConfigInfo::Describe(TypeBuilder<ServerConfigInfo>& type) {
    using T = ServerConfigInfo;
    type.Constructor<>()
        .Field("TextContent", &T::TextContent)
        .Field("regist_url", &T::regist_url)
        .Field("login_url", &T::login_url)
        .Field("http_service_url", &T::http_service_url)
        .Field("login_domains", &T::login_domains)
        .Field("login_ports", &T::login_ports)
        .Field("bbs_url", &T::bbs_url)
        .Field("res_url", &T::res_url)
        .Field("pkg_url", &T::pkg_url)
        .Field("qimai_url", &T::qimai_url)
        .Field("min_pkg_version", &T::min_pkg_version)
        .Field("back_download_speed_limit", &T::back_download_speed_limit)
        .Field("back_download_thread_num", &T::back_download_thread_num)
        .Field("download_speed_limit", &T::download_speed_limit)
        .Field("download_thread_num", &T::download_thread_num)
        .Field("announce_url", &T::announce_url)
        .Field("abi_filters", &T::abi_filters)
        .Field("lock_msg", &T::lock_msg)
        .Field("tishenInfo", &T::tishenInfo)
        .Method("GetTiShenInfo", &T::GetTiShenInfo)
        .Method("FilterABI", &T::FilterABI);
}

// `Valid` is entered as a `Field` here but as a `Method` in `BuildConfig`, so a script reads it on
// a version and calls it on a build configuration.
void CD::VersionInfo::Describe(TypeBuilder<VersionInfo>& type) {
    type.Constructor<>()
        .Field("big", &VersionInfo::big)
        .Field("small", &VersionInfo::small)
        .Field("tiny", &VersionInfo::tiny)
        .Field("platform", &VersionInfo::platform)
        .Field("Valid", &VersionInfo::Valid)
        .Method("ToString", &VersionInfo::ToString)
        .Method("CompareTo", &VersionInfo::CompareTo)
        .Method("CheckNeedUpdate", &VersionInfo::CheckNeedUpdate);
}

void CD::FileInfo::Describe(TypeBuilder<FileInfo>& type) {
    type.Constructor<>()
        .Field("md5", &FileInfo::md5)
        .Field("size", &FileInfo::size)
        .Field("type", &FileInfo::type)
        .Field("status", &FileInfo::status);
}

// An enum cannot hold a static `Describe` as the classes do, so its description is a free function
// in the enclosing namespace, told apart from the others by the builder's type argument.
void Describe(TypeBuilder<CD::FileInfo::ResType>& type) {
    using E = CD::FileInfo::ResType;
    type.Value("Require", E::Require).Value("Optional", E::Optional).Value("Dynamic", E::Dynamic);
}

void Describe(TypeBuilder<CD::FileInfo::ResStatus>& type) {
    using E = CD::FileInfo::ResStatus;
    type.Value("NotExists", E::NotExists).Value("Exists", E::Exists);
}

void CD::Describe(TypeBuilder<CommonDefine>& type) {
    // `BuildConfigInfo` is passed by address, so the entry refers to the variable itself and not
    // to what it held at registration. `ReadBuildConfig` is an overloaded name, which alone does
    // not say whose address is meant; `Overload` picks the version that takes one string, and only
    // that one is entered.
    type.StaticProperty("BuildConfigFileName", [] { return BuildConfigFileName; })
        .StaticField("BuildConfigInfo", &BuildConfigInfo)
        .Static("ReadBuildConfig", Overload<const std::string&>(ReadBuildConfig))
        .Static("ReadServerInfo", ReadServerInfo)
        .Static("ReadVersionInfo", ReadVersionInfo)
        .Static("WriteVersionInfoToVersionFile", WriteVersionInfoToVersionFile);
}

void ManifestInfo::Describe(TypeBuilder<ManifestInfo>& type) {
    // Unlike the value types above, this describes no constructor. `UpdateManager`'s
    // `ManifestInfo` property gives scripts the one remote list.
    type.Property("FileInfoDic", [](ManifestInfo& self) { return self.FileInfoDic(); })
        .Method("GetFileInfo", &ManifestInfo::GetFileInfo);
}

void Describe(TypeBuilder<UpdateManager::UpdateStep>& type) {
    using E = UpdateManager::UpdateStep;
    // A name's position is its enum value, so the order must match `UpdateStep` exactly:
    // "DownloadRes" stands at index 5 and is registered as step 5. A step inserted in the enum but
    // not here would shift every later name onto the wrong value, and nothing would fail to
    // compile.
    constexpr std::string_view kNames[] = {"NONE",        "CheckServer", "CheckVersion", "CheckManifest", "GetFileList",
                                           "DownloadRes", "CheckRes",    "CopyRes",      "FINISH"};
    for (size_t value = 0; value < std::size(kNames); ++value) type.Value(kNames[value], static_cast<E>(value));
}

void Describe(TypeBuilder<UpdateManager::UpdateResult>& type) {
    using E = UpdateManager::UpdateResult;
    // Takes the names from `ToString`, so that logs and scripts cannot disagree about them. This
    // relies on the values running from 0 without gaps and on `UpdateSuccess`, now 11, staying
    // last: a result added after it would never be registered.
    for (int value = 0; value <= static_cast<int>(E::UpdateSuccess); ++value)
        type.Value(ToString(static_cast<E>(value)), static_cast<E>(value));
}

// The result and progress callbacks, `Init` and `StepUpate` are not entered, so this description
// does not offer them to scripts.
void UpdateManager::Describe(TypeBuilder<UpdateManager>& type) {
    using T = UpdateManager;
    // Naming the base links this description to the inherited one; without it the members in
    // between would be lost. `ServerInfo` and `RemoteVersion` are replaced during an update, and
    // their addresses keep the entries on the current pointer. `ManifestInfo` returns a pointer
    // because a lambda that returned the call's result directly would yield a copy. The two
    // `CheckResourceExist` entries share a name and differ in their parameters.
    type.Base<SingletonBehaviour>()
        .StaticField("SkipUpdateFile", &SkipUpdateFile)
        .StaticField("ServerInfo", &ServerInfo)
        .StaticField("IsTishen", &IsTishen)
        .StaticField("RemoteVersion", &RemoteVersion)
        .StaticProperty("ManifestInfo", [] { return &ManifestInfo(); })
        .Field("CurrentUpdateStep", &T::CurrentUpdateStep)
        .Method("StartUpdate", &T::StartUpdate)
        .Method("StopUpdate", &T::StopUpdate)
        .Method("ResumeUpdate", &T::ResumeUpdate)
        .Method("GetTotalUpdateSize", &T::GetTotalUpdateSize)
        .Method("StartBackDownload", &T::StartBackDownload)
        .Method("BackDownloadInfo", &T::BackDownloadInfo)
        .Method("BackDownloadOnOff", &T::BackDownloadOnOff)
        .Static("CalcSizeReadable", CalcSizeReadable)
        .Static("CheckResourceExist", Overload<const std::string&, bool>(CheckResourceExist))
        .Static("CheckResourceExist",
                Overload<const std::vector<std::string>&, std::function<void(bool)>, bool>(CheckResourceExist));
}

}  // namespace Zentho::Asset::Update

void Zentho::RegisterUpdateTypes() {
    using namespace Asset::Update;
    // Nested classes and enums are listed one by one beside their owners. A new type needs a line
    // here as well as its `Describe`.
    Engine::RegisterTypes<CommonDefine, CommonDefine::BuildConfig, CommonDefine::BuildConfig::ServerInfo,
                          CommonDefine::ServerConfigInfo, CommonDefine::ServerConfigInfo::TiShenInfo,
                          CommonDefine::VersionInfo, CommonDefine::FileInfo, CommonDefine::FileInfo::ResType,
                          CommonDefine::FileInfo::ResStatus, ManifestInfo, UpdateManager, UpdateManager::UpdateStep,
                          UpdateManager::UpdateResult, DownloadManager, DownloadLauncher>();
}
