/*
 * Runs downloads one attempt at a time on a worker thread, where curl_easy_perform blocks and
 * calls back into the attempt's control for each piece. The controlling side changes mControlState
 * or mAborted and signals mThreadLoadEvent; the worker looks at them between pieces and after each
 * attempt. Body owns a shared_ptr to its object, so the object outlives the loop even when the
 * thread is detached. The clock hold is released before each wait, so a parked worker does not
 * keep it.
 */
#include "update/download_thread.h"

#include <chrono>

#include <curl/curl.h>

#include "engine/core/log.h"
#include "update/file_transfer.h"

namespace Zentho::Asset::Update {

using namespace Engine;
using Clock = std::chrono::steady_clock;

void ManualResetEvent::Set() {
    {
        const std::scoped_lock lock(mMutex);
        mSet = true;
    }
    // Notified after the lock is gone, so a woken thread does not run straight into a held mutex.
    mChanged.notify_all();
}

void ManualResetEvent::Reset() {
    const std::scoped_lock lock(mMutex);
    mSet = false;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(mMutex);
    // The predicate covers a spurious wake-up as well as a Set that came before the wait, which
    // then returns at once.
    mChanged.wait(lock, [&] { return mSet; });
}

/// What the thread decides while the body arrives: suspending, the speed window and the reports.
class DownloadThread::Attempt final : public FileTransfer::Control {
public:
    Attempt(DownloadThread& worker, const DownloadInfo& info) : mWorker(worker), mInfo(info) {}

    // MakeAttempt fills this in once both objects exist, as FileTransfer takes the control in its
    // constructor. OnPiece dereferences it, so it must be set before the request runs.
    FileTransfer* transfer = nullptr;

    void OnBodyStart() override {
        mWorker.mDownloadState = eDownloadState::Downloading;
        mWindowStart = Clock::now();
        if (mWorker.mDownLoadDelegate.delegate_start) mWorker.mDownLoadDelegate.delegate_start(mInfo, mWorker);
    }

    void OnPiece(size_t count) override {
        mWorker.mDownloadedSize = static_cast<int>(transfer->position());
        // A suspend blocks here, inside curl's write callback, so the request stays in progress
        // while the thread is parked.
        if (mWorker.mControlState == eControlState::Suspend) {
            mWorker.mWorkState = eWorkState::Waiting;
            mWorker.ReleaseClock();
            mWorker.mThreadLoadEvent.Wait();
            mWorker.mThreadLoadEvent.Reset();
            mWorker.HoldClock();
            mWorker.mWorkState = eWorkState::Running;
        }
        // The wake may have come from a cancel or a stop, so this is asked before sleeping or
        // reporting.
        if (IsCancelled()) return;
        KeepToSpeed(count);
        if (mWorker.mDownLoadDelegate.delegate_loading) mWorker.mDownLoadDelegate.delegate_loading(mInfo, mWorker);
    }

    bool IsCancelled() override {
        const eControlState control = mWorker.mControlState;
        return control == eControlState::Cancel || control == eControlState::Stop || mWorker.mAborted;
    }

private:
    void KeepToSpeed(size_t count) {
        const int limit = mWorker.mLimitPerSecond;
        mWindowSum += static_cast<std::int64_t>(count);
        // With a limit of 2048, two pieces of 1024 fill the window; if they took 300 ms, the
        // thread sleeps 700 ms and a new window opens. A negative limit never waits.
        if (limit < 0 || mWindowSum < limit) return;
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - mWindowStart);
        if (elapsed < std::chrono::seconds(1)) std::this_thread::sleep_for(std::chrono::seconds(1) - elapsed);
        mWindowStart = Clock::now();
        mWindowSum = 0;
    }

    DownloadThread& mWorker;
    const DownloadInfo& mInfo;
    Clock::time_point mWindowStart = Clock::now();
    std::int64_t mWindowSum = 0;
};

// Destroying a std::thread that is still joinable would end the process through std::terminate.
DownloadThread::~DownloadThread() {
    // The thread may be the last owner, and end here; it is never joined.
    if (mThread.joinable()) mThread.detach();
}

void DownloadThread::SetSpeed(int speed) {
    {
        const std::scoped_lock lock(mInfoLock);
        mInfo.speed = speed;
    }
    // The speed counts units of 1024 bytes, so 200 becomes 204800. The value is atomic, and a
    // running attempt picks it up with its next piece.
    mLimitPerSecond = speed < 0 ? -1 : speed * 1024;
}

void DownloadThread::Body(std::shared_ptr<DownloadThread> self) {
    while (self->mControlState != eControlState::Stop && !self->mAborted) {
        // After a cancel the state is not Start, so a wake on its own parks the thread again
        // instead of downloading.
        if (self->mControlState == eControlState::Start) self->MakeAttempt();
        if (self->mControlState == eControlState::Stop || self->mAborted) break;
        self->mWorkState = eWorkState::Complete;
        self->ReleaseClock();
        self->mThreadLoadEvent.Wait();
        self->mThreadLoadEvent.Reset();
    }
    self->mWorkState = eWorkState::Stop;
    --sThreadCount;
    self->ReleaseClock();
}

void DownloadThread::MakeAttempt() {
    HoldClock();
    mWorkState = eWorkState::Running;
    mDownloadState = eDownloadState::Failed;
    mFileMd5.clear();

    const DownloadInfo info = CopyInfo();
    Attempt control(*this, info);
    FileTransfer transfer(info, true, control);
    control.transfer = &transfer;
    // Open gives a state when the attempt is already decided. The handle may then be null, so the
    // request must be skipped.
    std::optional<eDownloadState> state = transfer.Open();
    if (!state) state = transfer.Complete(curl_easy_perform(transfer.handle()));
    if (state == eDownloadState::Finish) mFileMd5 = transfer.md5();
    mDownloadedSize = static_cast<int>(transfer.position());
    mDownloadState = *state;
    if (!mAborted) ReportFinish(info);
}

void DownloadThread::DoStart() {
    if (mControlState == eControlState::Stop) return;
    SetSpeed(mInfo.speed);
    if (!mThread.joinable()) {
        mControlState = eControlState::Start;
        mThreadLoadEvent.Reset();
        ++sThreadCount;
        // Held from here, so that no frame passes before the thread begins.
        HoldClock();
        mThread = std::thread(Body, std::static_pointer_cast<DownloadThread>(shared_from_this()));
    } else if (mControlState != eControlState::Suspend) {
        DoCancel();
    }
    WatchStart(mControlState == eControlState::Start);
}

void DownloadThread::DoSuspend() {
    if (mControlState != eControlState::Start) return;
    DropStartWatch();
    mControlState = eControlState::Suspend;
    ReleaseClock();
}

void DownloadThread::DoCancel() {
    if (mControlState == eControlState::Stop) return;
    DropStartWatch();
    // Of the waits, only that of a suspended attempt must be ended by a cancel; a running attempt
    // notices the new state at its next piece or progress call. The exchange reads the old state
    // and writes the new one in one step.
    if (mControlState.exchange(eControlState::Cancel) == eControlState::Suspend) Wake();
}

void DownloadThread::DoStop() {
    if (mControlState == eControlState::Stop) return;
    DropStartWatch();
    mControlState = eControlState::Stop;
    Wake();
    if (mThread.joinable()) mThread.detach();
}

void DownloadThread::DoAbort() {
    DropStartWatch();
    // Set before the state changes, so that an attempt ending right now does not call
    // ReportFinish.
    mAborted = true;
    mControlState = eControlState::Stop;
    Wake();
    if (mThread.joinable()) mThread.detach();
}

// The event stays set until the waiting thread resets it, so a signal sent shortly before the
// thread reaches its Wait is not lost.
void DownloadThread::Wake() {
    mThreadLoadEvent.Reset();
    mThreadLoadEvent.Set();
}

}  // namespace Zentho::Asset::Update
