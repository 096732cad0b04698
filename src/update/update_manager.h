#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/coroutine.h"
#include "foundation/singleton.h"
#include "update/common_define.h"
#include "update/download_manager.h"

namespace Zentho::Asset::Update {

/// Brings the content of the persistent data folder up to the resource server's file list before the game starts,
/// then fetches the deferred files in the background and on demand. Each outcome that needs a decision is reported as
/// an `UpdateResult`, and the sequence waits until `ResumeUpdate`, or starts over with `StartUpdate`.
///
/// The local "update.info" describes only what is installed: it is removed before the first file is deleted or
/// installed, and written again, whole, once every file is in place. Main thread only.
class UpdateManager final : public Utilities::SingletonBehaviour<UpdateManager> {
public:
    enum class UpdateStep {
        NONE,
        CheckServer,
        CheckVersion,
        CheckManifest,
        GetFileList,
        DownloadRes,
        CheckRes,
        CopyRes,
        FINISH
    };
    enum class UpdateResult {
        NONE,
        NoNetWork,
        NoMemory,
        OtherError,
        BuildConfigError,
        ServerInfoError,
        LockError,
        NeedConfirmPackage,
        NeedConfirmRequire,
        NeedCleanCache,
        NeedRemoveFile,
        UpdateSuccess
    };
    using FileState = DownloadManager::DownloadFileState;
    using Group = DownloadManager::Group;

    static void Describe(Engine::TypeBuilder<UpdateManager>& type);

    /// Turns off comparing and downloading. Nothing sets it.
    static inline bool SkipUpdateFile = false;
    /// None until the server's configuration has been read; overridden for a build under special review.
    static inline std::shared_ptr<CommonDefine::ServerConfigInfo> ServerInfo;
    static inline bool IsTishen = false;
    /// Empty at first, none while it is being fetched.
    static inline std::shared_ptr<CommonDefine::VersionInfo> RemoteVersion =
        std::make_shared<CommonDefine::VersionInfo>();
    /// The one remote file list; emptied by each `StartUpdate`.
    static Update::ManifestInfo& ManifestInfo();

    std::function<void(UpdateResult)> UpdateResultCallback;
    std::function<void(const std::string&, float)> UpdateProgressCallback;
    UpdateStep CurrentUpdateStep = UpdateStep::NONE;

    void Init(const std::string& channelName);
    /// Starts over. Without a server, says `BuildConfigError` and does nothing else.
    void StartUpdate(std::shared_ptr<CommonDefine::BuildConfig::ServerInfo> buildConfigServer);
    void StopUpdate();
    /// The waiting step goes on: in the next frame, or at once from inside the result callback.
    void ResumeUpdate();
    /// Reports the download's progress; the launcher calls it each frame.
    void StepUpate();
    std::string GetTotalUpdateSize() const;
    static std::string CalcSizeReadable(std::int64_t size, bool only_kb);
    static float RemapNumber(float oXY, float oMin, float oMax, float nMin, float nMax);
    void UpdateProgress(float value, const std::string& tips);
    /// Full paths of stale files; the launcher deletes them before it resumes.
    const std::vector<std::string>& GetExpiredFiles() const { return m_listExpiredFiles; }

    void StartBackDownload();
    /// False without a background group, or while it is paused or idle.
    bool BackDownloadInfo(std::int64_t& totalSize, std::int64_t& finishSize) const;
    void BackDownloadOnOff(bool on);

    /// True when updates are skipped or there is no file list; otherwise whether the file is listed and, with
    /// `localExist`, on this device.
    static bool CheckResourceExist(const std::string& path, bool localExist);
    /// Whether all are on this device now. Unless `checkOnly`, those that are missing are fetched as one on-demand
    /// group, and `callback` hears, on the main thread, whether that group ended without error.
    static bool CheckResourceExist(const std::vector<std::string>& pathList, std::function<void(bool)> callback,
                                   bool checkOnly);

    static void DownloadStepCallback(FileState state, const Group& group, const std::string& fileName);
    static void DownloadFinishCallback(const Group& group);

private:
    void Awake() override;

    Engine::Routine UpdateRoutine();
    Engine::Routine EmbeddedListStep();
    Engine::Routine ServerConfigurationStep();
    Engine::Routine VersionStep();
    Engine::Routine FileListStep();
    Engine::Routine CompareAndDownloadStep();
    Engine::Routine PostCheckStep();
    /// Fetches one document with the cache-busting suffix, or without.
    Engine::Routine Fetch(std::string url, bool bustCache, std::shared_ptr<Engine::Bytes> body);
    /// Tells the launcher; the routine that asked waits while `IsPaused`.
    void Pause(UpdateResult result);
    bool IsPaused() const { return m_curUpdateResult != UpdateResult::NONE; }
    void ApplySpecialReview();
    /// Hashes the files that the local list does not vouch for, off the main thread.
    Engine::Routine FindChangedFiles();
    /// The local list goes before anything it describes changes.
    void ForgetLocalList();
    std::shared_ptr<Engine::Coroutine> Run(Engine::Routine routine);

    std::string _channelName;
    std::vector<std::shared_ptr<Engine::Coroutine>> mRoutines;
    std::shared_ptr<CommonDefine::BuildConfig::ServerInfo> _buildConfigServer;
    Group _updateDownloader;
    Group _backDownloader;
    std::string mServerResUrl;
    Engine::Bytes _remoteVersionBytes;
    UpdateResult m_curUpdateResult = UpdateResult::NONE;
    FileState _updateDownloadState = FileState::NONE;
    CommonDefine::FileInfoMap mEmbedFileInfoDic;
    CommonDefine::FileInfoMap mLocalFileInfoDic;
    std::vector<std::string> m_listExpiredFiles;
    std::vector<std::string> m_listUpdateFiles;
    std::vector<std::string> m_listUpdateErrorFiles;
    std::vector<DownloadManager::DownloadFileInfo> m_listDownloadFiles;
};

void Describe(Engine::TypeBuilder<UpdateManager::UpdateStep>& type);
void Describe(Engine::TypeBuilder<UpdateManager::UpdateResult>& type);

std::string_view ToString(UpdateManager::UpdateResult result);

}  // namespace Zentho::Asset::Update
