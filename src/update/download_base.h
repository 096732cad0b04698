#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/coroutine.h"

namespace Zentho::Asset::Update {

/// A worker fetches one file over HTTP into a temporary file on a thread of its own, resuming what an earlier attempt
/// left there, and reports its end through a callback on that thread. It hashes the bytes as they arrive and syncs the
/// file before it reports, so a finished file's digest is known without reading it again.
///
/// The main thread writes the control state; the worker thread writes the work and download states and the byte
/// count. Each is atomic and read by the other side without a lock. The information is the main thread's: each attempt
/// works on a copy of its own, taken under `mInfoLock` when it begins, so replacing it mid-attempt is safe.
class DownloadBase : public std::enable_shared_from_this<DownloadBase> {
public:
    enum class eDownLoadType { tThread, tWWW };
    enum class eWorkState { Init, Running, Waiting, Complete, Stop };
    enum class eDownloadState { Downloading, Failed, NoMemory, TimeOut, Cancel, Finish };
    enum class eControlState { Start, Suspend, Cancel, Stop };

    struct DownloadInfo {
        DownloadInfo() = default;
        DownloadInfo(std::string name, std::string url, std::string path, std::string md5, std::int64_t size, int speed,
                     bool showProgress, int downloadType)
            : name(std::move(name)),
              url(std::move(url)),
              path(std::move(path)),
              md5(std::move(md5)),
              speed(speed),
              showProgress(showProgress),
              downloadType(downloadType),
              size(size) {}

        /// The file's relative path.
        std::string name;
        std::string url;
        /// The temporary file.
        std::string path;
        std::string md5;
        /// Not read by the workers.
        int timeout = 0;
        /// KB/s; negative is no limit.
        int speed = -1;
        /// The owner, which the scheduler's group is.
        std::shared_ptr<void> requester;
        bool showProgress = false;
        int downloadType = 0;
        /// The expected length; more is never written.
        std::int64_t size = 0;
    };
    /// All empty.
    static const DownloadInfo& defaultInfo();

    /// All three are called on the worker's thread; any may be empty.
    struct DownLoadDelegate {
        std::function<void(const DownloadInfo&, DownloadBase&)> delegate_start;
        std::function<void(eDownloadState, const DownloadInfo&, DownloadBase&)> delegate_finish;
        std::function<void(const DownloadInfo&, DownloadBase&)> delegate_loading;
    };

    static constexpr int WebRequest_Timeout = 100000;
    static constexpr int WebRequest_ReadWriteTimeout = 30000;
    static inline eDownLoadType downloadType = eDownLoadType::tThread;
    /// Hosts the workers' start-watch routines. The scheduler sets itself.
    static inline Engine::Ref<Engine::Behaviour> downloadLauncher;
    /// Gives `DynamicDownload` files the asynchronous worker. Nothing sets it.
    static inline bool useSyncDownload = false;
    /// Worker threads alive.
    static int downloadThreadCount() { return sThreadCount; }

    /// None unless the download type is `tThread`.
    static std::shared_ptr<DownloadBase> StartDownload(DownloadInfo info, DownLoadDelegate delegates, bool start);

    virtual ~DownloadBase() = default;

    /// This and the information's accessors are for the main thread; an attempt reads a copy of its own.
    template <class T>
    std::shared_ptr<T> GetDownloadRequster() const {
        return std::static_pointer_cast<T>(mInfo.requester);
    }

    const DownloadInfo& Info() const { return mInfo; }
    int downloadedSize() const { return mDownloadedSize; }
    std::int64_t totalSize() const { return mInfo.size; }
    const std::string& downloadUrl() const { return mInfo.url; }
    eDownloadState downloadState() const { return mDownloadState; }
    eWorkState workState() const { return mWorkState; }
    /// The MD5 of the temporary file as the last attempt left it, in upper case; empty after a failed attempt. Read
    /// it once the finish callback has been called.
    const std::string& fileMd5() const { return mFileMd5; }

    virtual bool IsStoped() const { return mWorkState == eWorkState::Stop; }
    /// Also while a start is being watched.
    virtual bool IsRunning() const { return mWorkState == eWorkState::Running || mStartWatch != nullptr; }
    virtual bool IsSuspend() const { return mControlState == eControlState::Suspend; }
    virtual bool IsComplete() const { return mWorkState == eWorkState::Complete; }
    virtual void SetSpeed(int speed) = 0;

    eControlState controlState() const { return mControlState; }

    void Start() { DoStart(); }
    /// Cancels the running attempt; once it has ended, a new one starts with `info`.
    void Start(DownloadInfo info);
    void Suspend() { DoSuspend(); }
    void Cancel() { DoCancel(); }
    void Stop() { DoStop(); }
    void Abort() { DoAbort(); }

protected:
    DownloadBase(DownloadInfo info, DownLoadDelegate delegates)
        : mDownLoadDelegate(std::move(delegates)), mInfo(std::move(info)) {}

    virtual void DoStart() = 0;
    virtual void DoSuspend() = 0;
    virtual void DoCancel() = 0;
    virtual void DoStop() = 0;
    virtual void DoAbort() = 0;

    /// What an attempt works on, taken once when it begins. Any thread.
    DownloadInfo CopyInfo() const;
    void ReportFinish(const DownloadInfo& attempted) {
        if (mDownLoadDelegate.delegate_finish) mDownLoadDelegate.delegate_finish(mDownloadState, attempted, *this);
    }
    /// A simulated clock waits for an attempt under way until its report is out, as the game waits for its files; a
    /// background download does not hold it, nor does a worker that is parked or suspended. Any thread may call either,
    /// as often as it likes.
    void HoldClock();
    void ReleaseClock();

    /// Lets a worker that waits inside an attempt, or has ended one, see its control state again: a suspended one
    /// goes on, and one told to start makes a new attempt with the current information.
    virtual void Wake() = 0;
    /// Lets a suspended worker go on.
    virtual void Resume() { Wake(); }
    /// Replaces a pending start-watch routine by a new one on `downloadLauncher`. `started` says that the control
    /// state is `Start` already, so the routine only waits for the attempt to begin.
    void WatchStart(bool started);
    void DropStartWatch();

    DownLoadDelegate mDownLoadDelegate;
    std::atomic<eWorkState> mWorkState = eWorkState::Init;
    std::atomic<eDownloadState> mDownloadState = eDownloadState::Failed;
    std::atomic<eControlState> mControlState = eControlState::Start;
    mutable std::mutex mInfoLock;  // guards writes of mInfo on the main thread against the worker's copy
    DownloadInfo mInfo;
    std::atomic<int> mDownloadedSize = 0;
    std::string mFileMd5;
    /// Main thread.
    std::shared_ptr<Engine::Coroutine> mStartWatch;

    static inline std::atomic<int> sThreadCount = 0;

private:
    std::atomic<bool> mHoldsClock = false;
    static Engine::Routine WatchStartRoutine(std::shared_ptr<DownloadBase> self, bool started);
};

}  // namespace Zentho::Asset::Update
