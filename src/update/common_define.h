#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/bytes.h"
#include "engine/reflect/type_builder.h"

namespace pugi {
class xml_document;
}

// The documents that drive an update: the build configuration shipped in the package, the resource server's
// configuration, its version and the file lists. Readers take what a caller fetched, never touch the network, log
// what is wrong and answer none or false. Main thread only.

namespace Zentho::Asset::Update {

class CommonDefine {
public:
    static void Describe(Engine::TypeBuilder<CommonDefine>& type);

    /// Keys keep the order of the document.
    template <class Value>
    using OrderedMap = tsl::ordered_map<std::string, Value>;

    struct BuildConfig {
        struct ServerInfo {
            static void Describe(Engine::TypeBuilder<ServerInfo>& type);
            std::string id;
            std::string name;
            /// The server's root address; its configuration lies below it.
            std::string res_root;
        };

        static void Describe(Engine::TypeBuilder<BuildConfig>& type);

        std::string TextContent;
        std::string version;
        std::string res_version;
        /// Empty when the player picks the server.
        std::string res_server_id;
        std::string build_no;
        std::string user_agreement;
        std::string privacy_policy;
        OrderedMap<std::shared_ptr<ServerInfo>> res_servers;

        /// Every field filled, and the chosen server, if any, among the servers.
        bool Valid() const;
    };

    struct ServerConfigInfo {
        struct TiShenInfo {
            static void Describe(Engine::TypeBuilder<TiShenInfo>& type);
            std::vector<std::string> tishenVersionList;
            std::string tishenRegistUrl;
            std::string tishenLoginUrl;
            std::string tishenHttpServiceUrl;
            std::string res_url;
        };

        static void Describe(Engine::TypeBuilder<ServerConfigInfo>& type);

        std::string TextContent;
        std::string regist_url;
        std::string login_url;
        std::string http_service_url;
        std::vector<std::string> login_domains;
        std::vector<std::int32_t> login_ports;
        std::string bbs_url;
        std::string res_url;
        std::string pkg_url;
        std::string qimai_url;
        std::string min_pkg_version;
        /// KB/s; -1 is no limit and 0 pauses.
        std::int32_t back_download_speed_limit = -1;
        std::int32_t back_download_thread_num = 1;
        /// Of on-demand downloads. The update itself runs unlimited.
        std::int32_t download_speed_limit = -1;
        std::int32_t download_thread_num = 10;
        std::string announce_url;
        /// A pattern over processor ABIs, to the name of a package variant.
        OrderedMap<std::string> abi_filters;
        /// When set, the update stops and shows it.
        std::string lock_msg;
        OrderedMap<std::vector<std::shared_ptr<TiShenInfo>>> tishenInfo;

        /// The first record of the platform that lists the version; none otherwise.
        std::shared_ptr<TiShenInfo> GetTiShenInfo(const std::string& platFrom, const std::string& version) const;
        /// The variant of the first pattern found in `abi`; else that of the last "default"; else "". A pattern that
        /// is no valid expression matches nothing.
        std::string FilterABI(const std::string& abi) const;
    };

    struct VersionInfo {
        static void Describe(Engine::TypeBuilder<VersionInfo>& type);

        VersionInfo() = default;
        VersionInfo(std::int64_t big, std::int64_t small, std::int64_t tiny, std::string platform,
                    const std::string& pkg_url);
        /// Three decimal numbers joined by "."; empty parts are dropped. Anything else is invalid.
        explicit VersionInfo(std::string_view version);

        std::int64_t big = 0;
        std::int64_t small = 0;
        std::int64_t tiny = 0;
        std::string platform;
        bool Valid = false;

        std::string ToString() const;
        /// -1, 0 or 1; none counts as lower.
        int CompareTo(const std::shared_ptr<VersionInfo>& other) const;
        bool CheckNeedUpdate(const std::shared_ptr<VersionInfo>& server) const;
    };

    struct FileInfo {
        enum class ResType { Require, Optional, Dynamic };
        enum class ResStatus { NotExists, Exists };

        static void Describe(Engine::TypeBuilder<FileInfo>& type);

        FileInfo() = default;
        FileInfo(std::string md5, std::int64_t size, ResType type) : md5(std::move(md5)), size(size), type(type) {}

        /// 32 hexadecimal digits, compared ignoring case.
        std::string md5;
        std::int64_t size = 0;
        ResType type = ResType::Require;
        /// Whether the file is on this device.
        ResStatus status = ResStatus::Exists;
    };

    /// Relative path to its record. A path is always inside the folder it is joined to.
    using FileInfoMap = OrderedMap<std::shared_ptr<FileInfo>>;

    static inline const std::string BuildConfigFileName = "config.info";
    /// Read by the launcher; none until then.
    static inline std::shared_ptr<BuildConfig> BuildConfigInfo;

    static std::shared_ptr<BuildConfig> ReadBuildConfig(const std::string& xmlText);
    static std::shared_ptr<BuildConfig> ReadBuildConfig(const pugi::xml_document& doc);
    /// `channelName` picks the block "zentho/<channel>" that is laid over the root block.
    static std::shared_ptr<ServerConfigInfo> ReadServerInfo(Engine::ByteView bytes, const std::string& channelName);
    /// Applies one block: the root one for an empty channel name. Throws for a number that does not parse.
    static void InnerReadServerInfo(const pugi::xml_document& doc, ServerConfigInfo& info,
                                    const std::string& channelName);
    static std::shared_ptr<VersionInfo> ReadVersionInfo(Engine::ByteView byteData);
    static bool WriteVersionInfoToVersionFile(const VersionInfo& curVer, const std::string& versionFileName);
    /// Adds to `curDic`, never clears it. A path that could leave the folder it is joined to fails the read.
    static bool ReadFileInfoDic(std::optional<Engine::ByteView> bytes, FileInfoMap& curDic);
    static bool ReadFileInfoDic(std::string_view text, FileInfoMap& curDic);
};

void Describe(Engine::TypeBuilder<CommonDefine::FileInfo::ResType>& type);
void Describe(Engine::TypeBuilder<CommonDefine::FileInfo::ResStatus>& type);

/// The remote file list in memory, with the plain bytes it was read from.
class ManifestInfo {
public:
    static void Describe(Engine::TypeBuilder<ManifestInfo>& type);

    /// Empty means that there is no file list, so every file counts as present.
    CommonDefine::FileInfoMap& FileInfoDic() { return mFileInfoDic; }
    const CommonDefine::FileInfoMap& FileInfoDic() const { return mFileInfoDic; }

    bool AddFileInfo(Engine::Bytes fileBytes);
    std::shared_ptr<CommonDefine::FileInfo> GetFileInfo(const std::string& filePath) const;
    /// Replaces the file whole or not at all. Throws.
    void WriteToFile(const std::string& filePath) const;
    void Clear();

private:
    Engine::Bytes mFileBytes;
    CommonDefine::FileInfoMap mFileInfoDic;
};

}  // namespace Zentho::Asset::Update
