/*
 * Brings the installed resources in line with the server's file list, as a chain of coroutine
 * steps run by UpdateRoutine. The steps read the package's own list, the server configuration, the
 * version and the remote list, then compare, download, check and write the new local list. At a
 * problem or a question, Pause reports a result and the step waits frame by frame until
 * ResumeUpdate; the chain then goes on from that point. Long work runs in OffTheFrame while the
 * coroutine keeps yielding. The manifest is shared by the steps, the download callbacks and the
 * asset layer, which asks through ManifestChecker.
 */
#include "update/update_manager.h"

#include <cmath>
#include <future>
#include <thread>

#include "assets/asset_manager.h"
#include "assets/path_config_manager.h"
#include "assets/resource_checker.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/web/web_request.h"
#include "foundation/file_system.h"
#include "foundation/lzma.h"
#include "foundation/time_helper.h"

namespace Zentho::Asset::Update {

using namespace Engine;
using IO::FileSystem;
using FileInfo = CommonDefine::FileInfo;
using Result = UpdateManager::UpdateResult;
using Step = UpdateManager::UpdateStep;

namespace {

constexpr std::string_view kPlatform = "Android";
// PostCheckStep gives up the frame after this many files, so that a long list does not freeze the
// display.
constexpr int kFilesBetweenFrames = 100;

/// The asset layer's way to ask about files.
class ManifestChecker final : public IResourceChecker {
public:
    bool HasFileList() const override {
        return !UpdateManager::SkipUpdateFile && !UpdateManager::ManifestInfo().FileInfoDic().empty();
    }
    bool CheckResourceExist(const std::string& path, bool localExist) override {
        return UpdateManager::CheckResourceExist(path, localExist);
    }
    bool CheckResourceExist(const std::vector<std::string>& pathList, std::function<void(bool)> callback,
                            bool checkOnly) override {
        return UpdateManager::CheckResourceExist(pathList, std::move(callback), checkOnly);
    }
};

/// Work on a thread of its own whose outcome the update waits for, and a simulated clock with it until the outcome is
/// there. Dropping it waits for the work, which may hold references to the caller's locals.
template <class Result>
class OffTheFrame {
public:
    template <class Work>
    explicit OffTheFrame(Work work) {
        // Begun before the thread exists and ended after the outcome is set, so there is no gap in
        // which the work is pending but not counted.
        BackgroundWork::Begin();
        mThread = std::jthread([this, work = std::move(work)]() mutable {
            try {
                mOutcome.set_value(work());
            } catch (const std::exception&) {
                // An exception must not leave the thread function, which would end the process. It
                // is stored and thrown again by Take.
                mOutcome.set_exception(std::current_exception());
            }
            BackgroundWork::End();
        });
    }

    // A wait of zero seconds only polls, so a coroutine can ask once a frame without blocking.
    bool IsDone() const { return mReady.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // A future gives its value once, so this may be called a single time; it blocks if the work is
    // not done.
    Result Take() { return mReady.get(); }

private:
    std::promise<Result> mOutcome;
    std::future<Result> mReady = mOutcome.get_future();
    // Declared last so that it is destroyed first: the jthread joins while the promise that the
    // work writes to still exists. The thread captures `this`, so the object must stay where it
    // was built.
    std::jthread mThread;
};

template <class Work>
OffTheFrame(Work) -> OffTheFrame<std::invoke_result_t<Work&>>;

std::string SavePath(std::string_view path) {
    return PathConfigManager::DocumentPath() + "/" + std::string(path);
}

/// Whether each listed file is on disk, and whether what is there is the listed one. Runs off the main thread, with
/// the reading of the local list: nothing else touches the lists meanwhile.
struct Verdict {
    bool exists = false;
    bool current = false;
};

// The verdicts follow the iteration order of `remote`, with one entry for each record, including
// files that are absent. CompareAndDownloadStep pairs them up by position and relies on that.
std::vector<Verdict> Judge(const CommonDefine::FileInfoMap& remote, const CommonDefine::FileInfoMap& local) {
    std::vector<Verdict> verdicts;
    verdicts.reserve(remote.size());
    for (const auto& [path, record] : remote) {
        Verdict& verdict = verdicts.emplace_back();
        const std::string full = SavePath(path);
        verdict.exists = FileSystem::Exists(full);
        if (!verdict.exists) continue;
        const auto known = local.find(path);
        // A hash from the local list saves reading the file. Only a file that the list does not
        // name is hashed, so with no local list each existing file is read in full.
        const std::string md5 = known != local.end() ? known->second->md5 : FileSystem::GetMD5Hash(full);
        verdict.current = EqualsIgnoreCase(md5, record->md5);
    }
    return verdicts;
}

/// A failed read leaves what was read.
void ReadLocalList(const std::string& path, CommonDefine::FileInfoMap& local) {
    try {
        // A file that cannot be read becomes an empty list, which sends Judge back to hashing.
        CommonDefine::ReadFileInfoDic(ByteView(FileSystem::ReadFileBytes(path).value_or(Bytes{})), local);
    } catch (const std::exception& e) {
        Log::Warning("read local update info failed: {0}", e.what());
    }
}

bool SameMd5(const CommonDefine::FileInfoMap& list, const std::string& path, const std::string& md5) {
    const auto found = list.find(path);
    return found != list.end() && EqualsIgnoreCase(found->second->md5, md5);
}

}  // namespace

std::string_view ToString(UpdateManager::UpdateResult result) {
    // The result's value is the index, so the names must stand in the order of the enumerators; a
    // new result needs its name in the same place.
    constexpr std::string_view kNames[] = {"NONE",           "NoNetWork",          "NoMemory",
                                           "OtherError",     "BuildConfigError",   "ServerInfoError",
                                           "LockError",      "NeedConfirmPackage", "NeedConfirmRequire",
                                           "NeedCleanCache", "NeedRemoveFile",     "UpdateSuccess"};
    return kNames[static_cast<size_t>(result)];
}

ManifestInfo& UpdateManager::ManifestInfo() {
    // Built on first use, which the language makes thread-safe, and then shared by all callers.
    static Update::ManifestInfo manifest;
    return manifest;
}

void UpdateManager::Awake() {
    AssetManager::SetResourceChecker(std::make_shared<ManifestChecker>());
}

void UpdateManager::Init(const std::string& channelName) {
    _channelName = channelName;
    CurrentUpdateStep = Step::NONE;
}

void UpdateManager::StartUpdate(std::shared_ptr<CommonDefine::BuildConfig::ServerInfo> buildConfigServer) {
    _buildConfigServer = std::move(buildConfigServer);
    if (!_buildConfigServer) {
        Log::Error("invalid server config");
        if (UpdateResultCallback) UpdateResultCallback(Result::BuildConfigError);
        return;
    }
    // Earlier routines are stopped before the list is cleared, because CompareAndDownloadStep
    // keeps a reference to it across frames.
    StopUpdate();
    ManifestInfo().Clear();
    Run(UpdateRoutine());
}

void UpdateManager::StopUpdate() {
    // The exchange empties mRoutines before the first routine is stopped, so the loop runs over a
    // list that nothing else changes.
    for (const auto& routine : std::exchange(mRoutines, {})) StopCoroutine(routine);
    m_curUpdateResult = Result::NONE;
}

void UpdateManager::ResumeUpdate() {
    m_curUpdateResult = Result::NONE;
}

std::shared_ptr<Coroutine> UpdateManager::Run(Routine routine) {
    auto coroutine = StartCoroutine(std::move(routine));
    if (coroutine) mRoutines.push_back(coroutine);
    return coroutine;
}

void UpdateManager::Pause(UpdateResult result) {
    // Stored before the callback runs. A callback that calls ResumeUpdate straight away then
    // leaves NONE in place; the other way round, its resume would be overwritten.
    m_curUpdateResult = result;
    if (UpdateResultCallback) UpdateResultCallback(result);
}

void UpdateManager::UpdateProgress(float value, const std::string& tips) {
    if (UpdateProgressCallback) UpdateProgressCallback(tips, value);
}

// The arguments are taken by value because the coroutine lives across frames, longer than a
// caller's temporaries. The body is shared so that the caller can read it afterwards. A resume
// after an error does not send the request again: the caller gets what data there is, and its
// reader decides whether that is usable.
Routine UpdateManager::Fetch(std::string url, bool bustCache, std::shared_ptr<Bytes> body) {
    const auto request = WebRequest::Get(bustCache ? Utils::TimeHelper::toUrl(url) : url);
    co_yield request->Send();
    if (request->isNetworkError() || request->isHttpError()) {
        Log::Warning(request->error());
        Pause(Result::NoNetWork);
        while (IsPaused()) co_yield NextFrame;
    }
    *body = request->TakeData();
}

Routine UpdateManager::UpdateRoutine() {
    UpdateProgress(0, "");
    co_yield EmbeddedListStep();
    co_yield ServerConfigurationStep();
    // Nothing can go on without the server's configuration.
    if (!ServerInfo) co_return;
    // Must come before mServerResUrl is taken, since it can replace res_url.
    ApplySpecialReview();
    mServerResUrl = ServerInfo->res_url;
    if (const auto downloads = DownloadManager::Instance())
        downloads->SetParameters(ServerInfo->back_download_thread_num, ServerInfo->download_thread_num);

    const auto app = std::make_shared<CommonDefine::VersionInfo>(Application::version);
    const auto lowest = std::make_shared<CommonDefine::VersionInfo>(ServerInfo->min_pkg_version);
    // Versions are compared only when both are valid. An app older than the minimum pauses here,
    // and a resume carries on with the installed package.
    if (app->Valid && lowest->Valid && app->CompareTo(lowest) < 0) {
        Pause(Result::NeedConfirmPackage);
        while (IsPaused()) co_yield NextFrame;
    }

    co_yield VersionStep();
    co_yield FileListStep();
    co_yield CompareAndDownloadStep();
    co_yield PostCheckStep();
    UpdateProgress(80, "");
    co_yield NextFrame;
    // Success is reported through Pause too, so the routine stays alive until ResumeUpdate or
    // StopUpdate.
    Pause(Result::UpdateSuccess);
    while (IsPaused()) co_yield NextFrame;
}

Routine UpdateManager::EmbeddedListStep() {
    mEmbedFileInfoDic.clear();
    const auto body = std::make_shared<Bytes>();
    co_yield Fetch(
        PathConfigManager::InAppStreamingAssetPathWithProtocol() + "/" + PathConfigManager::EmbedInfoFileName, false,
        body);
    // Stays false both when the reader refuses the data and when decoding throws, so one check
    // below handles the two.
    bool read = false;
    try {
        read = CommonDefine::ReadFileInfoDic(ByteView(IO::Lzma::Decode(*body)), mEmbedFileInfoDic);
    } catch (const std::exception& e) {
        Log::Warning("embed info: {0}", e.what());
    }
    if (!read) {
        Log::Error("read embed info failed");
        Pause(Result::OtherError);
        while (IsPaused()) co_yield NextFrame;
    }
}

Routine UpdateManager::ServerConfigurationStep() {
    UpdateProgress(5, "");
    CurrentUpdateStep = Step::CheckServer;
    // Backslashes in the configured root become slashes: a root of "a\b" and an id of "7" give
    // "a/b/Servers/7.info".
    const std::string address =
        ReplaceAll(_buildConfigServer->res_root + "/Servers/" + _buildConfigServer->id + ".info", "\\", "/");
    Log::Info("get server info from {0}", address);
    const auto body = std::make_shared<Bytes>();
    co_yield Fetch(address, true, body);
    ServerInfo = CommonDefine::ReadServerInfo(*body, _channelName);
    if (!ServerInfo) {
        Pause(Result::OtherError);
        while (IsPaused()) co_yield NextFrame;
        // Returns even after a resume, because the lines below dereference ServerInfo.
        // UpdateRoutine makes the same check and ends there.
        co_return;
    }
    // A lock message only pauses: the configuration itself is valid, and a resume continues with
    // it.
    if (!ServerInfo->lock_msg.empty()) {
        Pause(Result::LockError);
        while (IsPaused()) co_yield NextFrame;
    }
}

// Overwrites parts of ServerInfo when it has an entry for this platform and app version. The
// registration and login addresses are replaced even by empty ones, while the service and resource
// addresses keep their value when the entry leaves them empty.
void UpdateManager::ApplySpecialReview() {
    const auto review = ServerInfo->GetTiShenInfo(std::string(kPlatform), Application::version);
    if (!review) return;
    IsTishen = true;
    ServerInfo->regist_url = review->tishenRegistUrl;
    ServerInfo->login_url = review->tishenLoginUrl;
    if (!review->tishenHttpServiceUrl.empty()) ServerInfo->http_service_url = review->tishenHttpServiceUrl;
    if (!review->res_url.empty()) ServerInfo->res_url = review->res_url;
}

Routine UpdateManager::VersionStep() {
    UpdateProgress(6, "");
    CurrentUpdateStep = Step::CheckVersion;
    // Cleared first, so that a version from an earlier run is not taken for this one's if the
    // fetch or the reading fails.
    RemoteVersion = nullptr;
    co_yield NextFrame;
    const std::string address = mServerResUrl + "/" + PathConfigManager::VersionFilePath;
    Log::Info("get remote version from {0}", address);
    const auto body = std::make_shared<Bytes>();
    co_yield Fetch(address, true, body);
    _remoteVersionBytes = *body;
    RemoteVersion = CommonDefine::ReadVersionInfo(_remoteVersionBytes);
    if (!RemoteVersion) {
        Pause(Result::OtherError);
        while (IsPaused()) co_yield NextFrame;
        co_return;
    }
    // The document's reader leaves the record unmarked; what scripts are shown goes by the mark.
    RemoteVersion->Valid = true;
}

Routine UpdateManager::FileListStep() {
    CurrentUpdateStep = Step::CheckManifest;
    UpdateProgress(7, "");
    co_yield NextFrame;
    const std::string address = mServerResUrl + "/" + PathConfigManager::UpdateInfoFileName;
    Log::Info("get update info : {0}", address);
    const auto body = std::make_shared<Bytes>();
    co_yield Fetch(address, true, body);
    // A long list takes longer than a frame to read; the asset layer sees it once it is whole.
    OffTheFrame reading([body] {
        std::pair<bool, Update::ManifestInfo> read;
        // Failures are caught inside the work and come back as `read` being false, so Take does
        // not throw for them.
        try {
            read.first = read.second.AddFileInfo(IO::Lzma::Decode(*body));
        } catch (const std::exception& e) {
            Log::Warning("update info: {0}", e.what());
        }
        return read;
    });
    while (!reading.IsDone()) co_yield NextFrame;
    auto [read, list] = reading.Take();
    // Replaced in one move on the coroutine's side, after the thread has finished, so that no
    // reader meets a half-filled list. This happens before the check, so a failed read replaces
    // the old list as well.
    ManifestInfo() = std::move(list);
    if (!read) {
        Log::Error("read update file info failed");
        Pause(Result::OtherError);
        while (IsPaused()) co_yield NextFrame;
    }
}

// Without the local list, the next comparison hashes the files on disk instead of relying on
// recorded hashes. A failed delete is logged and the update goes on.
void UpdateManager::ForgetLocalList() {
    const std::string local = SavePath(PathConfigManager::UpdateInfoFileName);
    try {
        FileSystem::DeleteFile(local);
    } catch (const std::exception& e) {
        Log::Warning("cannot delete {0}: {1}", local, e.what());
    }
}

Routine UpdateManager::CompareAndDownloadStep() {
    UpdateProgress(10, "");
    co_yield NextFrame;
    m_listExpiredFiles.clear();
    m_listUpdateFiles.clear();
    m_listDownloadFiles.clear();
    mLocalFileInfoDic.clear();

    const std::string localList = SavePath(PathConfigManager::UpdateInfoFileName);
    const bool hasLocalList = FileSystem::Exists(localList);
    if (hasLocalList) {
        Log::Info("read local update info : {0}", localList);
    } else if (SkipUpdateFile) {
        Log::Info("clean cache");
        // With updates skipped and no local list, nothing on disk can be compared against a
        // record, so the step ends here after the pause.
        Pause(Result::NeedCleanCache);
        while (IsPaused()) co_yield NextFrame;
        co_return;
    }

    Log::Info("check files md5");
    const CommonDefine::FileInfoMap& remote = ManifestInfo().FileInfoDic();
    // The thread reads the manifest and fills mLocalFileInfoDic through references, so neither may
    // be touched until Take returns.
    OffTheFrame judging([&remote, &local = mLocalFileInfoDic, hasLocalList, localList] {
        if (hasLocalList) ReadLocalList(localList, local);
        return Judge(remote, local);
    });
    while (!judging.IsDone()) co_yield NextFrame;
    const std::vector<Verdict> verdicts = judging.Take();

    size_t index = 0;
    std::vector<std::pair<std::string, std::shared_ptr<FileInfo>>> expired;
    for (const auto& [path, record] : remote) {
        // The index advances for each record, before any `continue`, to stay level with the order
        // in which Judge stored its verdicts.
        const Verdict& verdict = verdicts[index++];
        if (verdict.exists) {
            if (verdict.current) continue;
            // A stale file is noted as expired and still goes through the checks below, because it
            // may need a download, or the package may already hold the right version.
            m_listExpiredFiles.push_back(SavePath(path));
            expired.emplace_back(path, record);
        }
        // The package carries the same content, so nothing has to be downloaded.
        if (SameMd5(mEmbedFileInfoDic, path, record->md5)) continue;
        if (!SkipUpdateFile && record->type == FileInfo::ResType::Dynamic) {
            // Dynamic files are left out of this update. The mark makes CheckResourceExist report
            // them as absent, and they are fetched on request or by StartBackDownload.
            record->status = FileInfo::ResStatus::NotExists;
            continue;
        }
        if (SkipUpdateFile) continue;
        m_listUpdateFiles.push_back(path);
        m_listDownloadFiles.push_back({mServerResUrl + "/" + path, path, record->md5, record->size});
    }

    if (!m_listExpiredFiles.empty()) {
        // The local list goes before the pause, as it describes files that are about to be
        // removed. If the app ends during the pause, the next run judges by what is really on
        // disk.
        ForgetLocalList();
        Pause(Result::NeedRemoveFile);
        while (IsPaused()) co_yield NextFrame;
    }
    m_listExpiredFiles.clear();
    if (SkipUpdateFile) co_return;
    // A stale file that could not be deleted would hide the package's copy, and the new local list would vouch for
    // it: it is replaced by a verified download instead.
    for (const auto& [path, record] : expired) {
        // Skips files that are gone by now and those already queued, so that no path is downloaded
        // twice.
        if (!FileSystem::Exists(SavePath(path)) ||
            std::ranges::find(m_listUpdateFiles, path) != m_listUpdateFiles.end())
            continue;
        m_listUpdateFiles.push_back(path);
        m_listDownloadFiles.push_back({mServerResUrl + "/" + path, path, record->md5, record->size});
    }

    CurrentUpdateStep = Step::DownloadRes;
    co_yield NextFrame;
    if (m_listDownloadFiles.empty()) {
        // Lets the wait loop below fall through when there is nothing to fetch.
        _updateDownloadState = FileState::Finish;
    } else {
        Pause(Result::NeedConfirmRequire);
        while (IsPaused()) co_yield NextFrame;
        // Downloads replace files while the old list still holds their old hashes. If an
        // interrupted run kept that list, finished files would look stale next time; without it
        // they are hashed and found current.
        ForgetLocalList();
        if (_updateDownloader) _updateDownloader->Stop();
        // Reset before the group is made and added, so that a finish reported early is not
        // overwritten.
        _updateDownloadState = FileState::NONE;
        _updateDownloader = std::make_shared<DownloadManager::DownloadFileGroup>(
            DownloadManager::DownloadType::Update, m_listDownloadFiles, DownloadStepCallback, DownloadFinishCallback);
        if (const auto downloads = DownloadManager::Instance()) {
            downloads->AddDownloadGroup(_updateDownloader);
        } else {
            // With no manager there will be no finish callback, and the loop below would wait for
            // ever on NONE.
            _updateDownloadState = FileState::Failed;
        }
    }

    while (_updateDownloadState == FileState::NONE) co_yield NextFrame;
    if (_updateDownloadState == FileState::Finish) co_return;
    Log::Warning("download res error {0}", ToString(_updateDownloadState));
    // The group's outcome is translated into a result for the callback. After a resume the routine
    // goes on to PostCheckStep, which looks for files that did not arrive.
    switch (_updateDownloadState) {
        case FileState::NoMemory: Pause(Result::NoMemory); break;
        case FileState::Timeout: Pause(Result::NoNetWork); break;
        default: Pause(Result::OtherError); break;
    }
    while (IsPaused()) co_yield NextFrame;
}

Routine UpdateManager::PostCheckStep() {
    CurrentUpdateStep = Step::CheckRes;
    UpdateProgress(80, "");
    co_yield NextFrame;
    Log::Info("check post update");
    if (!SkipUpdateFile) {
        m_listUpdateErrorFiles.clear();
        const size_t total = m_listUpdateFiles.size();
        size_t count = 0;
        for (const std::string& path : m_listUpdateFiles) {
            // Only presence is checked here, not content.
            if (!FileSystem::Exists(SavePath(path))) {
                Log::Warning("download file not exist {0}", path);
                m_listUpdateErrorFiles.push_back(path);
            }
            ++count;
            // This step covers the last fifth of the bar: file 50 of 200 gives 0.25 * 100 * 0.2 +
            // 80 = 85. With an empty list the loop does not run, so there is no division by zero.
            UpdateProgress(static_cast<float>(count) / static_cast<float>(total) * 100 * 0.2f + 80,
                           Format("{0}/{1}", count, total));
            if (count % kFilesBetweenFrames == 0) co_yield NextFrame;
        }
        if (!m_listUpdateErrorFiles.empty()) {
            Pause(Result::OtherError);
            while (IsPaused()) co_yield NextFrame;
        }
        Log::Info("check res success");
    }

    CurrentUpdateStep = Step::CopyRes;
    const std::string localList = SavePath(PathConfigManager::UpdateInfoFileName);
    Log::Info("generate manifest file : {0}", localList);
    // Syncing a large list takes longer than a frame.
    OffTheFrame writing([&localList] {
        try {
            ManifestInfo().WriteToFile(localList);
            return true;
        } catch (const std::exception& e) {
            Log::Warning("generate manifest file fail! : {0}", e.what());
            return false;
        }
    });
    while (!writing.IsDone()) co_yield NextFrame;
    // A list that cannot be written is reported as NoMemory. The local list is what lets the next
    // run skip hashing.
    if (!writing.Take()) {
        Pause(Result::NoMemory);
        while (IsPaused()) co_yield NextFrame;
    }
    const std::string cached = PathConfigManager::CachePath() + "/" + PathConfigManager::UpdateInfoFileName;
    try {
        // A copy left in the cache directory is removed as well; failing to do so is only logged.
        if (FileSystem::Exists(cached)) FileSystem::DeleteFile(cached);
    } catch (const std::exception& e) {
        Log::Warning("clean cache delete file list failed {0}", e.what());
    }
    Log::Info("clean cache success");
}

void UpdateManager::StepUpate() {
    // Reports only while files are being fetched; in the other steps the routine sets the progress
    // itself.
    if (CurrentUpdateStep != Step::DownloadRes || !_updateDownloader) return;
    const std::int64_t finished = _updateDownloader->finishDownloadSize();
    const std::int64_t total = _updateDownloader->totalDownloadSize();
    // The share is capped at 1, and an empty total counts as finished, which avoids dividing by
    // zero. Half of the bytes gives 0.5 * 70 + 10 = 45, so the bar runs from 10 to the 80 at which
    // PostCheckStep takes over.
    const float share = total > 0 ? std::min(static_cast<float>(finished) / static_cast<float>(total), 1.0f) : 1.0f;
    UpdateProgress(share * 100 * 0.7f + 10,
                   Format("{0}/{1}", CalcSizeReadable(finished, false), CalcSizeReadable(total, false)));
}

std::string UpdateManager::GetTotalUpdateSize() const {
    std::int64_t total = 0;
    for (const auto& file : m_listDownloadFiles) total += file.size;
    return CalcSizeReadable(total, false);
}

std::string UpdateManager::CalcSizeReadable(std::int64_t size, bool only_kb) {
    constexpr std::int64_t kKilo = 1024;
    constexpr std::int64_t kMega = 1048576;
    if (size <= 0) return "0KB";
    if (size <= kKilo) return "1KB";
    // Kilobytes are rounded up: 1025 bytes are 1 and a remainder, shown as "2KB". From 1048576
    // bytes on the size is shown in megabytes with one decimal, 1572864 as "1.5MB", unless only_kb
    // is set.
    if (size < kMega || only_kb) return Format("{0}KB", size / kKilo + (size % kKilo != 0));
    return Format("{0:F1}MB", static_cast<double>(size) / kMega);
}

float UpdateManager::RemapNumber(float oXY, float oMin, float oMax, float nMin, float nMax) {
    // Linear and not clamped: 5 in the range 0 to 10 maps to 45 in the range 10 to 80, and 11 to
    // 87. oMin and oMax must differ, as their difference is the divisor.
    return (oXY - oMin) * ((nMax - nMin) / (oMax - oMin)) + nMin;
}

void UpdateManager::StartBackDownload() {
    // The group is kept once it is made, so later calls do nothing, even after it has finished.
    if (SkipUpdateFile || _backDownloader) return;
    std::vector<DownloadManager::DownloadFileInfo> files;
    for (const auto& [path, record] : ManifestInfo().FileInfoDic()) {
        if (record->status != FileInfo::ResStatus::Exists)
            files.push_back({mServerResUrl + "/" + path, path, record->md5, record->size});
    }
    const auto downloads = DownloadManager::Instance();
    if (files.empty() || !downloads) return;
    _backDownloader = std::make_shared<DownloadManager::DownloadFileGroup>(
        DownloadManager::DownloadType::BackDownload, std::move(files), DownloadStepCallback, nullptr);
    // Set before the group is handed to the manager, so that it starts with the right limit; -1
    // stands in when there is no server configuration.
    _backDownloader->speed = ServerInfo ? ServerInfo->back_download_speed_limit : -1;
    downloads->AddDownloadGroup(_backDownloader);
}

bool UpdateManager::BackDownloadInfo(std::int64_t& totalSize, std::int64_t& finishSize) const {
    // Both sizes are set to zero first, so the caller has defined values even when there is no
    // group.
    totalSize = finishSize = 0;
    if (!_backDownloader) return false;
    totalSize = _backDownloader->totalDownloadSize();
    finishSize = _backDownloader->finishDownloadSize();
    // A speed of 0 means switched off by BackDownloadOnOff, so that case answers false while the
    // sizes are still filled in.
    return _backDownloader->IsDownloading() && _backDownloader->speed != 0;
}

// Switching off sets the speed to 0 and keeps the group, so its progress is not lost. Switching on
// takes the server's limit again; without a configuration the speed stays 0.
void UpdateManager::BackDownloadOnOff(bool on) {
    if (!_backDownloader) return;
    _backDownloader->speed = on && ServerInfo ? ServerInfo->back_download_speed_limit : 0;
}

bool UpdateManager::CheckResourceExist(const std::string& path, bool localExist) {
    const auto& files = ManifestInfo().FileInfoDic();
    // With no list to judge by, a path counts as present. Once there is a list, a path missing
    // from it does not exist.
    if (SkipUpdateFile || files.empty()) return true;
    const auto found = files.find(path);
    if (found == files.end()) return false;
    // Without localExist, being listed is enough; with it, the file must also be marked as
    // present.
    return !localExist || found->second->status == FileInfo::ResStatus::Exists;
}

// Returns true when all the paths are present now. Otherwise it returns false, and unless
// checkOnly is set the missing files are queued, with the callback told the outcome when their
// group ends. Answers known at once go through the callback before the return.
bool UpdateManager::CheckResourceExist(const std::vector<std::string>& pathList, std::function<void(bool)> callback,
                                       bool checkOnly) {
    // Holds the callback by reference, which is enough because it is used only during this call.
    // The finish handler below copies it, as it runs later.
    const auto answer = [&callback](bool present) {
        if (callback) callback(present);
        return present;
    };
    const auto& files = ManifestInfo().FileInfoDic();
    if (SkipUpdateFile || files.empty()) return answer(true);

    std::vector<DownloadManager::DownloadFileInfo> missing;
    for (const std::string& path : pathList) {
        const auto found = files.find(path);
        // One unlisted path settles the matter: the files gathered so far are dropped and nothing
        // is queued.
        if (found == files.end()) return answer(false);
        const FileInfo& record = *found->second;
        if (record.status == FileInfo::ResStatus::Exists) continue;
        if (checkOnly) return answer(false);
        missing.push_back({(ServerInfo ? ServerInfo->res_url : "") + "/" + path, path, record.md5, record.size});
    }
    if (missing.empty()) return answer(true);

    const auto downloads = DownloadManager::Instance();
    if (!downloads || !ServerInfo) return answer(false);
    auto group = std::make_shared<DownloadManager::DownloadFileGroup>(
        DownloadManager::DownloadType::DynamicDownload, std::move(missing), DownloadStepCallback,
        [callback](const Group& ended) {
            if (callback) callback(ended->downloadingStatus() == FileState::Finish);
        });
    group->speed = ServerInfo->download_speed_limit;
    downloads->AddDownloadGroup(group);
    return false;
}

void UpdateManager::DownloadStepCallback(FileState state, const Group&, const std::string& fileName) {
    if (state != FileState::Finish) return;
    // Marks the file as present as soon as it is finished, without waiting for the group, so
    // CheckResourceExist sees it at once. Names that the manifest does not hold are ignored.
    if (const auto record = ManifestInfo().GetFileInfo(fileName)) record->status = FileInfo::ResStatus::Exists;
}

void UpdateManager::DownloadFinishCallback(const Group& group) {
    if (group->type() == DownloadManager::DownloadType::BackDownload) return;
    // Setting this state ends the wait loop in CompareAndDownloadStep. The manager may be gone
    // when a group ends, hence the check.
    if (const auto self = Instance()) self->_updateDownloadState = group->downloadingStatus();
}

}  // namespace Zentho::Asset::Update
