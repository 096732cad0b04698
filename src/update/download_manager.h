#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "update/download_base.h"

namespace Zentho::Asset::Update {

/// Downloads groups of files into the persistent data folder: a worker a file, a cap on live workers, a background
/// group only while nothing else downloads, every file verified by MD5 before it is put in place, and a few passes a
/// group (the background group's without end, ten seconds apart). Owners hear of each file and of each group's end on
/// the main thread, at most a tenth of a second late.
///
/// A file appears at its place whole or not at all: the verified temporary file is renamed there, or copied beside
/// it, synced and renamed when the two folders are on different file systems.
class DownloadManager final : public Utilities::SingletonBehaviour<DownloadManager> {
public:
    enum class DownloadType { Update, BackDownload, DynamicDownload };
    /// For a group, `Finish` also means that nothing has failed so far.
    enum class DownloadFileState { NONE, Finish, Failed, Cancel, Timeout, NoMemory };

    struct DownloadFileInfo {
        std::string url;
        /// Relative to the persistent data folder; the file-list key.
        std::string path;
        std::string md5;
        std::int64_t size = 0;
    };

    class DownloadFileGroup;
    using Group = std::shared_ptr<DownloadFileGroup>;
    using DelegateDownloadStep = std::function<void(DownloadFileState, const Group&, const std::string&)>;
    using DelegateDownloadFinish = std::function<void(const Group&)>;

    class DownloadFileGroup {
    public:
        DownloadFileGroup(DownloadType type, std::vector<DownloadFileInfo> files, DelegateDownloadStep step,
                          DelegateDownloadFinish finish);
        DownloadFileGroup(DownloadType type, DownloadFileState status) : mType(type), mStatus(status) {}

        DownloadType type() const { return mType; }
        /// KB/s, copied into each worker as it starts; -1 is no limit and 0 starts no more workers.
        int speed = -1;
        /// While positive the group is not served.
        float startDelay = 0;
        DelegateDownloadStep delDS;
        DelegateDownloadFinish delDF;
        /// Passes ended so far.
        int failedRetryTimes = 0;

        DownloadFileState downloadingStatus() const { return mStatus; }
        void SetDownloadingStatus(DownloadFileState status) { mStatus = status; }
        std::int64_t totalDownloadSize() const { return mTotalDownloadSize; }
        /// The finished files and what the live workers have so far.
        std::int64_t finishDownloadSize() const;
        const std::vector<DownloadFileInfo>& downloadFileList() const { return mDownloadFileList; }
        const std::map<std::string, DownloadFileInfo>& finishedFileList() const { return mFinishedFileList; }
        const std::map<std::string, DownloadFileInfo>& errorFileList() const { return mErrorFileList; }
        const std::vector<std::shared_ptr<DownloadBase>>& workerList() const { return mWorkerList; }

        size_t FileNum() const { return mDownloadFileList.size(); }
        bool IsStop() const { return mStop; }
        bool IsError() const { return mStatus != DownloadFileState::Finish; }
        bool IsDownloading() const { return !mWorkerList.empty(); }
        bool IsFinish() const { return mDownloadFileList.empty(); }

        void AddFile(const DownloadFileInfo& info);
        bool ContainsFile(const std::string& url) const;
        void RemoveFile(const std::string& url);
        /// False unless the file is among those left.
        bool FinishFile(const std::string& url, DownloadFileState state);
        void AddWorker(std::shared_ptr<DownloadBase> worker) { mWorkerList.push_back(std::move(worker)); }
        /// Stops them too.
        void RemoveWorker(const std::string& url);
        /// Puts the failed files back for another pass.
        void ResetErrorList();
        void Stop();
        void Abort();

    private:
        DownloadType mType;
        DownloadFileState mStatus = DownloadFileState::Finish;
        std::vector<std::shared_ptr<DownloadBase>> mWorkerList;
        std::vector<DownloadFileInfo> mDownloadFileList;
        std::map<std::string, DownloadFileInfo> mFinishedFileList;
        std::map<std::string, DownloadFileInfo> mErrorFileList;
        bool mStop = false;
        std::int64_t mTotalDownloadSize = 0;
        std::int64_t mFinishDownloadSize = 0;
    };

    static void Describe(Engine::TypeBuilder<DownloadManager>& type);

    static inline std::string mSaveDataPath;
    static inline bool m_is_wifi = false;

    int backDownloadThreadNum() const { return mBackDownloadThreadNum; }
    int downloadThreadNum() const { return mDownloadThreadNum; }
    void SetParameters(int backThreadNum, int threadNum);
    void SetDownloadSpeed(int backDownloadSpeed, int downloadSpeed);
    /// How a group starts; once is enough.
    void AddDownloadGroup(const Group& dfg);
    bool IsDownloading(const std::string& url) const { return mDownloadingFiles.contains(url); }
    const std::vector<Group>& groups() const { return mGroups; }
    bool IsWifi(bool real);
    bool CheckWifi();
    /// None gives `Finish`.
    static DownloadFileState ErrorCode(const std::optional<std::string>& wwwError);

    /// The scheduler's step, once a frame; `DownloadLauncher` calls it, so that the manager needs no per-frame
    /// callback of its own.
    void Schedule();

private:
    struct CallBackInfo {
        DownloadBase::eDownloadState state;
        DownloadBase::DownloadInfo info;
        Group down_group;
        std::shared_ptr<DownloadBase> worker;
        DownloadFileState file_state = DownloadFileState::NONE;
    };

    void Awake() override;
    void OnDestroy() override;

    void Tick(float elapsed);
    void ServeGroup(const Group& group);
    void StartWorker(const DownloadFileInfo& file, const Group& group);
    /// Where workers leave their reports; it outlives the manager while a worker holds it.
    struct Inbox {
        std::mutex lock;  // guards callbacks
        std::vector<CallBackInfo> callbacks;
    };

    /// Called on worker threads.
    static void DownloadResFilesCallbackWrapper(Inbox& inbox, DownloadBase::eDownloadState state,
                                                const DownloadBase::DownloadInfo& info, DownloadBase& worker);
    void DownloadStepCallback(CallBackInfo& callback);
    void DownloadFinishCallback(const Group& group);
    /// Puts the verified temporary file in its place. False when that fails.
    static bool PutInPlace(const std::string& temporary, const std::string& target);
    void MarkFinished(const Group& group);

    std::string mCacheDataPath;
    int mBackDownloadThreadNum = 1;
    int mDownloadThreadNum = 10;
    const std::shared_ptr<Inbox> mInbox = std::make_shared<Inbox>();
    std::vector<CallBackInfo> mExeCallBackList;
    std::vector<Group> mGroups;
    std::set<std::string> mDownloadingFiles;
    float mUpdatedTime = 0;
    float mLastCheckWifiTime = 0;
    /// Closed at the end of the tick, in the order they were marked.
    std::vector<Group> mFinishedGroups;
};

/// The download pump: it steps the scheduler once a frame while both exist.
class DownloadLauncher final : public Utilities::SingletonBehaviour<DownloadLauncher> {
public:
    static void Describe(Engine::TypeBuilder<DownloadLauncher>& type);

private:
    void Update() override;
};

std::string_view ToString(DownloadManager::DownloadType type);
std::string_view ToString(DownloadManager::DownloadFileState state);
std::string_view ToString(DownloadBase::eDownloadState state);

}  // namespace Zentho::Asset::Update
