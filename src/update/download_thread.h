#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "update/download_base.h"

namespace Zentho::Asset::Update {

/// A flag that stays set until it is reset, which threads wait on.
class ManualResetEvent {
public:
    void Set();
    void Reset();
    void Wait();

private:
    std::mutex mMutex;  // guards mSet
    std::condition_variable mChanged;
    bool mSet = false;
};

/// The worker that the system uses: a blocking loop on a thread of its own. After each attempt the thread parks until
/// the main thread starts it again or stops it; it resumes a partial file with a range request, and keeps a speed
/// limit by a one-second window.
class DownloadThread final : public DownloadBase {
public:
    DownloadThread(DownloadInfo info, DownLoadDelegate delegates)
        : DownloadBase(std::move(info), std::move(delegates)) {}
    ~DownloadThread() override;

    void SetSpeed(int speed) override;

protected:
    void DoStart() override;
    void DoSuspend() override;
    void DoCancel() override;
    void DoStop() override;
    void DoAbort() override;

private:
    class Attempt;

    static void Body(std::shared_ptr<DownloadThread> self);
    void MakeAttempt();
    void Wake() override;

    std::atomic<bool> mAborted = false;
    std::thread mThread;
    ManualResetEvent mThreadLoadEvent;
    /// Bytes a second; -1 is no limit.
    std::atomic<int> mLimitPerSecond = -1;
};

}  // namespace Zentho::Asset::Update
