/*
 * Keeps a list of file groups and hands their files to workers until each group is done or
 * stopped. `Schedule` gathers frame time and runs `Tick`, which takes the workers' reports from
 * the inbox, starts workers for the groups and then closes the groups marked as finished. A report
 * leads to the MD5 check and the move into place, and its result goes to every group that lists
 * the same url. The inbox is shared with worker threads under its own lock; the groups and the
 * urls in flight belong to the main thread.
 */
#include "update/download_manager.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "assets/path_config_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/web/url.h"
#include "foundation/file_system.h"

namespace Zentho::Asset::Update {

using namespace Engine;
using IO::FileSystem;
namespace fs = std::filesystem;
using State = DownloadManager::DownloadFileState;

namespace {

constexpr float kTickSeconds = 0.1f;
constexpr float kWifiCheckSeconds = 5;
constexpr float kBackDownloadRetryDelay = 10;
// Passes are counted as they end: a foreground group whose file keeps failing is retried after
// passes 1 and 2 and gets its finish callback after pass 3.
constexpr int kMostPasses = 3;

State FileStateOf(DownloadBase::eDownloadState state) {
    using W = DownloadBase::eDownloadState;
    switch (state) {
        case W::Finish: return State::Finish;
        case W::NoMemory: return State::NoMemory;
        case W::TimeOut: return State::Timeout;
        case W::Cancel: return State::Cancel;
        case W::Downloading:
        case W::Failed: break;
    }
    return State::Failed;
}

void SyncFile(const fs::path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) throw std::system_error(errno, std::generic_category(), path.string());
    const int synced = fsync(file);
    close(file);
    if (synced != 0) throw std::system_error(errno, std::generic_category(), path.string());
}

}  // namespace

// The names stand in the order of the enumerators, which index the array unchecked, so a new
// enumerator needs its name at the same position. The same holds for the two overloads below.
std::string_view ToString(DownloadManager::DownloadType type) {
    constexpr std::string_view kNames[] = {"Update", "BackDownload", "DynamicDownload"};
    return kNames[static_cast<size_t>(type)];
}

std::string_view ToString(DownloadManager::DownloadFileState state) {
    constexpr std::string_view kNames[] = {"NONE", "Finish", "Failed", "Cancel", "Timeout", "NoMemory"};
    return kNames[static_cast<size_t>(state)];
}

std::string_view ToString(DownloadBase::eDownloadState state) {
    constexpr std::string_view kNames[] = {"Downloading", "Failed", "NoMemory", "TimeOut", "Cancel", "Finish"};
    return kNames[static_cast<size_t>(state)];
}

DownloadManager::DownloadFileGroup::DownloadFileGroup(DownloadType type, std::vector<DownloadFileInfo> files,
                                                      DelegateDownloadStep step, DelegateDownloadFinish finish)
    : delDS(std::move(step)), delDF(std::move(finish)), mType(type), mDownloadFileList(std::move(files)) {
    // Retries put files back through `AddFile`, which does not add to this total, so a file tried
    // three times is still counted once.
    for (const DownloadFileInfo& file : mDownloadFileList) mTotalDownloadSize += file.size;
}

std::int64_t DownloadManager::DownloadFileGroup::finishDownloadSize() const {
    std::int64_t size = mFinishDownloadSize;
    for (const auto& worker : mWorkerList) size += worker->downloadedSize();
    return size;
}

void DownloadManager::DownloadFileGroup::AddFile(const DownloadFileInfo& info) {
    if (!ContainsFile(info.url)) mDownloadFileList.push_back(info);
}

bool DownloadManager::DownloadFileGroup::ContainsFile(const std::string& url) const {
    return std::ranges::any_of(mDownloadFileList, [&](const DownloadFileInfo& file) { return file.url == url; });
}

void DownloadManager::DownloadFileGroup::RemoveFile(const std::string& url) {
    std::erase_if(mDownloadFileList, [&](const DownloadFileInfo& file) { return file.url == url; });
}

// A failed file enters both the finished and the error list. The status keeps the last failure,
// and a later success does not clear it: when one file times out and the next finishes, the group
// still reads `Timeout` until `ResetErrorList`.
bool DownloadManager::DownloadFileGroup::FinishFile(const std::string& url, DownloadFileState state) {
    const auto file = std::ranges::find(mDownloadFileList, url, &DownloadFileInfo::url);
    if (file == mDownloadFileList.end()) return false;
    mFinishedFileList.insert_or_assign(url, *file);
    if (state == State::Finish) {
        mErrorFileList.erase(url);
        mFinishDownloadSize += file->size;
    } else {
        mErrorFileList.insert_or_assign(url, *file);
        mStatus = state;
    }
    mDownloadFileList.erase(file);
    return true;
}

void DownloadManager::DownloadFileGroup::RemoveWorker(const std::string& url) {
    std::erase_if(mWorkerList, [&](const std::shared_ptr<DownloadBase>& worker) {
        if (worker->downloadUrl() != url) return false;
        worker->Stop();
        return true;
    });
}

void DownloadManager::DownloadFileGroup::ResetErrorList() {
    for (const auto& [url, file] : mErrorFileList) {
        mFinishedFileList.erase(url);
        std::erase_if(mWorkerList, [&](const auto& worker) { return worker->downloadUrl() == url; });
        AddFile(file);
    }
    mErrorFileList.clear();
    // Without this, `ServeGroup` would see an error and no worker, and close the group again
    // before any file was tried.
    mStatus = State::Finish;
}

// A group stopped by its owner stays in the manager's list; the next tick that serves it finds
// `mStop` set and has it dropped without a finish callback.
void DownloadManager::DownloadFileGroup::Stop() {
    mStop = true;
    for (const auto& worker : mWorkerList) worker->Stop();
    mStatus = State::Cancel;
}

void DownloadManager::DownloadFileGroup::Abort() {
    mStop = true;
    mStatus = State::Cancel;
    for (const auto& worker : mWorkerList) worker->Abort();
}

void DownloadManager::Awake() {
    mCacheDataPath = PathConfigManager::CachePath();
    mSaveDataPath = PathConfigManager::DocumentPath();
    DownloadBase::downloadLauncher = Ref<Behaviour>(this);
}

// Reports that arrive later land in the inbox, which the workers' callbacks still hold, and are
// not read.
void DownloadManager::OnDestroy() {
    for (const Group& group : mGroups) group->Abort();
    mGroups.clear();
    mDownloadingFiles.clear();
}

void DownloadManager::SetParameters(int backThreadNum, int threadNum) {
    // A cap below one would start no worker, and every group would wait for ever.
    mBackDownloadThreadNum = std::max(backThreadNum, 1);
    mDownloadThreadNum = std::max(threadNum, 1);
}

// Running workers keep the speed they started with, and a group added later keeps its own; the new
// value reaches only workers started from now on for the groups listed here.
void DownloadManager::SetDownloadSpeed(int backDownloadSpeed, int downloadSpeed) {
    for (const Group& group : mGroups)
        group->speed = group->type() == DownloadType::BackDownload ? backDownloadSpeed : downloadSpeed;
}

void DownloadManager::AddDownloadGroup(const Group& dfg) {
    if (std::ranges::find(mGroups, dfg) == mGroups.end()) mGroups.push_back(dfg);
}

bool DownloadManager::IsWifi(bool real) {
    if (real) CheckWifi();
    return m_is_wifi;
}

bool DownloadManager::CheckWifi() {
    m_is_wifi = Application::internetReachability == NetworkReachability::ReachableViaLocalAreaNetwork;
    return m_is_wifi;
}

State DownloadManager::ErrorCode(const std::optional<std::string>& wwwError) {
    if (!wwwError) return State::Finish;
    return Contains(*wwwError, "The request timed out") ? State::Timeout : State::Failed;
}

void DownloadManager::Schedule() {
    // Unscaled, so downloads go on while the game's time scale is 0.
    const float frame = Time::unscaledDeltaTime();
    mUpdatedTime += frame;
    mLastCheckWifiTime += frame;
    // With frames of 0.03 s the sum reaches 0.12 on the fourth, so that frame ticks with 0.12 as
    // elapsed time and the sum restarts from 0.
    if (mUpdatedTime >= kTickSeconds) Tick(std::exchange(mUpdatedTime, 0.0f));
    if (mLastCheckWifiTime >= kWifiCheckSeconds) {
        mLastCheckWifiTime = 0;
        CheckWifi();
    }
}

void DownloadManager::Tick(float elapsed) {
    {
        // The batch is moved out under the lock and handled after its release, so workers can
        // report while files are verified and owners are called.
        const std::scoped_lock lock(mInbox->lock);
        if (!mInbox->callbacks.empty()) mExeCallBackList = std::exchange(mInbox->callbacks, {});
    }
    for (CallBackInfo& callback : mExeCallBackList) DownloadStepCallback(callback);
    mExeCallBackList.clear();

    // The last added is served first; a group may leave the list while it is walked.
    const std::vector<Group> groups = mGroups;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if ((*group)->startDelay > 0) {
            (*group)->startDelay -= elapsed;
            if ((*group)->startDelay > 0) continue;
        }
        ServeGroup(*group);
    }
    for (const Group& group : std::exchange(mFinishedGroups, {})) DownloadFinishCallback(group);
}

void DownloadManager::ServeGroup(const Group& group) {
    if (group->IsFinish() || group->IsStop()) return MarkFinished(group);
    // After a failure the workers already running go on to their ends, but no new one starts; the
    // pass closes once the worker list is empty. Files not yet started stay listed for the next
    // pass, if there is one.
    if (group->IsError() && !group->IsDownloading()) return MarkFinished(group);
    if (group->speed == 0 || group->IsError()) return;
    const bool isBack = group->type() == DownloadType::BackDownload;
    // Any other group in the list holds a background group back, even one that waits out its delay
    // or has speed 0.
    if (isBack && mGroups.size() != 1) return;

    const std::vector<DownloadFileInfo> files = group->downloadFileList();
    for (const DownloadFileInfo& file : files) {
        if (DownloadBase::downloadThreadCount() >= mDownloadThreadNum) break;
        if (isBack && static_cast<int>(group->workerList().size()) >= mBackDownloadThreadNum) break;
        // Another group may be fetching this url already; `DownloadStepCallback` then finishes the
        // file for this group too, so one transfer serves both.
        if (IsDownloading(file.url)) continue;
        StartWorker(file, group);
    }
}

void DownloadManager::StartWorker(const DownloadFileInfo& file, const Group& group) {
    DownloadBase::DownloadInfo info(file.path, file.url, mCacheDataPath + "/" + file.path, file.md5, file.size,
                                    group->speed, true, static_cast<int>(group->type()));
    // The worker now owns its group while the group owns the worker, until `RemoveWorker` ends the
    // cycle. `DownloadResFilesCallbackWrapper` casts the requester back, so it must be a
    // `DownloadFileGroup`.
    info.requester = group;
    DownloadBase::DownLoadDelegate delegates;
    delegates.delegate_finish = [inbox = mInbox](auto state, const auto& finished, DownloadBase& worker) {
        DownloadResFilesCallbackWrapper(*inbox, state, finished, worker);
    };
    auto worker = DownloadBase::StartDownload(std::move(info), std::move(delegates), true);
    if (!worker) return;
    group->AddWorker(worker);
    mDownloadingFiles.insert(file.url);
}

// Runs on the worker's thread. The report carries a shared pointer to the worker, so the main
// thread can still read its MD5 after the group has let it go.
void DownloadManager::DownloadResFilesCallbackWrapper(Inbox& inbox, DownloadBase::eDownloadState,
                                                      const DownloadBase::DownloadInfo& info, DownloadBase& worker) {
    // The attempt's own information: the worker's may be replaced on the main thread meanwhile.
    CallBackInfo callback{worker.downloadState(), info, std::static_pointer_cast<DownloadFileGroup>(info.requester),
                          worker.shared_from_this()};
    const std::scoped_lock lock(inbox.lock);
    inbox.callbacks.push_back(std::move(callback));
}

void DownloadManager::DownloadStepCallback(CallBackInfo& c) {
    c.worker->Stop();
    c.file_state = FileStateOf(c.state);
    const std::string& url = c.info.url;
    const std::string& temporary = c.info.path;
    const std::string& name = c.info.name;
    const Group& group = c.down_group;

    if (c.file_state == State::Finish) {
        if (!FileSystem::Exists(temporary)) {
            Log::Warning("download optional file fail {0}", temporary);
            c.file_state = State::Failed;
        } else {
            const std::string& md5 = c.worker->fileMd5();
            if (!EqualsIgnoreCase(md5, c.info.md5)) {
                Log::Warning("download optional file: {0} md5 error : remote: {1} local :{2}", name, c.info.md5, md5);
                c.file_state = State::Failed;
            } else if (!PutInPlace(temporary, mSaveDataPath + "/" + name)) {
                c.file_state = State::NoMemory;
            }
            // Reached after a failed MD5 check too, so that the next attempt does not resume from
            // bad bytes. A transfer that failed by itself skips this and keeps its temporary file
            // for a later attempt to continue.
            FileSystem::DeleteFile(temporary);
        }
        if (group->type() == DownloadType::DynamicDownload) Log::Info("DynamicDownload finished : {0}", name);
    }
    if (c.file_state != State::Finish) {
        Log::Warning("download {0} failed|type={1},state={2},file_state={3}", WithoutQuery(url),
                     ToString(group->type()), ToString(c.state), ToString(c.file_state));
    }

    const auto finishFor = [&](const Group& owner) {
        // A group that does not list the url gets false and hears nothing. For those that do, a
        // failure is shared just like a success and puts each of them into its error state.
        if (!owner->FinishFile(url, c.file_state)) return;
        if (!owner->IsStop() && owner->delDS) owner->delDS(c.file_state, owner, name);
        if (owner->IsFinish()) MarkFinished(owner);
    };
    finishFor(group);
    mDownloadingFiles.erase(url);
    group->RemoveWorker(url);
    const std::vector<Group> others = mGroups;
    for (const Group& other : others) {
        if (other != group) finishFor(other);
    }
}

bool DownloadManager::PutInPlace(const std::string& temporary, const std::string& target) {
    try {
        // The target is always a file, also one without an extension.
        FileSystem::CheckTargetPath(target, true);
        std::error_code error;
        fs::rename(temporary, target, error);
        if (!error) return true;
        if (error != std::errc::cross_device_link) throw fs::filesystem_error("cannot move", temporary, target, error);
        // Another file system: the copy is made whole beside the target first.
        const fs::path beside = target + ".part";
        fs::copy_file(temporary, beside, fs::copy_options::overwrite_existing);
        // Synced before the rename, or a crash could leave the final name on a file whose bytes
        // never reached the disk.
        SyncFile(beside);
        fs::rename(beside, target);
        return true;
    } catch (const std::exception& e) {
        Log::Warning("cannot put {0} in place: {1}", target, e.what());
        return false;
    }
}

void DownloadManager::DownloadFinishCallback(const Group& group) {
    std::erase(mGroups, group);
    ++group->failedRetryTimes;
    for (const auto& worker : group->workerList()) mDownloadingFiles.erase(worker->downloadUrl());
    if (group->IsStop()) return;

    const bool isBack = group->type() == DownloadType::BackDownload;
    if (group->errorFileList().empty() || (group->failedRetryTimes >= kMostPasses && !isBack)) {
        if (group->delDF) group->delDF(group);
        group->Stop();
        return;
    }
    group->ResetErrorList();
    if (isBack) group->startDelay = kBackDownloadRetryDelay;
    // Appended at the end, and `Tick` walks the list backwards, so the retried group comes first
    // in the next tick, once its delay is over.
    AddDownloadGroup(group);
    Log::Warning("download res retry {0}", group->failedRetryTimes);
}

// A group can be marked twice in one tick, by `DownloadStepCallback` for its last file and then by
// `ServeGroup`. Closing it twice would count two passes, and the second closing would find the
// error list already emptied and report the group as done while its files were only queued again.
void DownloadManager::MarkFinished(const Group& group) {
    if (std::ranges::find(mFinishedGroups, group) == mFinishedGroups.end()) mFinishedGroups.push_back(group);
}

void DownloadManager::Describe(TypeBuilder<DownloadManager>& type) {
    type.Base<SingletonBehaviour>()
        .Property("backDownloadThreadNum", &DownloadManager::backDownloadThreadNum)
        .Property("downloadThreadNum", &DownloadManager::downloadThreadNum)
        .Method("SetParameters", &DownloadManager::SetParameters)
        .Method("SetDownloadSpeed", &DownloadManager::SetDownloadSpeed)
        .Method("IsDownloading", &DownloadManager::IsDownloading)
        .Method("IsWifi", &DownloadManager::IsWifi)
        .Method("CheckWifi", &DownloadManager::CheckWifi)
        .Method("Update", &DownloadManager::Schedule);
}

void DownloadLauncher::Describe(TypeBuilder<DownloadLauncher>& type) {
    type.Base<SingletonBehaviour>();
}

// The manager is looked up each frame and no pointer is kept, so the launcher does not depend on
// which of the two is created or destroyed first.
void DownloadLauncher::Update() {
    if (const auto manager = DownloadManager::Instance()) manager->Schedule();
}

}  // namespace Zentho::Asset::Update
