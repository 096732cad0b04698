/*
 * Holds what all workers share whatever way they fetch bytes: the choice of worker class, the swap
 * of the information and the restart of an attempt already under way. A restart takes more than
 * one call: the control state changes on the main thread, then a coroutine watches the work state
 * frame by frame until the worker thread has answered.
 */
#include "update/download_base.h"

#include "engine/core/clock.h"
#include "update/download_async.h"
#include "update/download_thread.h"

namespace Zentho::Asset::Update {

namespace {
// Must equal the matching `DownloadManager::DownloadType` values, since the scheduler passes its
// type as a plain int.
constexpr int kBackDownload = 1;
constexpr int kDynamicDownload = 2;
}  // namespace

const DownloadBase::DownloadInfo& DownloadBase::defaultInfo() {
    static const DownloadInfo empty;
    return empty;
}

std::shared_ptr<DownloadBase> DownloadBase::StartDownload(DownloadInfo info, DownLoadDelegate delegates, bool start) {
    if (downloadType != eDownLoadType::tThread) return nullptr;
    std::shared_ptr<DownloadBase> worker;
    if (useSyncDownload && info.downloadType == kDynamicDownload) {
        worker = std::make_shared<DownloadAsync>(std::move(info), std::move(delegates));
    } else {
        worker = std::make_shared<DownloadThread>(std::move(info), std::move(delegates));
    }
    if (start) worker->Start();
    return worker;
}

// The type is tested first, so a background download leaves the flag clear and its release does
// nothing. The exchange pairs one `Begin` with one `End` however often either method is called.
void DownloadBase::HoldClock() {
    if (CopyInfo().downloadType != kBackDownload && !mHoldsClock.exchange(true)) Engine::BackgroundWork::Begin();
}

void DownloadBase::ReleaseClock() {
    if (mHoldsClock.exchange(false)) Engine::BackgroundWork::End();
}

void DownloadBase::Start(DownloadInfo info) {
    DoCancel();
    {
        const std::scoped_lock lock(mInfoLock);
        mInfo = std::move(info);
    }
    DoStart();
}

DownloadBase::DownloadInfo DownloadBase::CopyInfo() const {
    const std::scoped_lock lock(mInfoLock);
    return mInfo;
}

void DownloadBase::DropStartWatch() {
    if (!mStartWatch) return;
    if (downloadLauncher) downloadLauncher->StopCoroutine(mStartWatch);
    mStartWatch.reset();
}

void DownloadBase::WatchStart(bool started) {
    DropStartWatch();
    if (!downloadLauncher) return;
    mStartWatch = downloadLauncher->StartCoroutine(WatchStartRoutine(shared_from_this(), started));
}

Engine::Routine DownloadBase::WatchStartRoutine(std::shared_ptr<DownloadBase> self, bool started) {
    using Engine::NextFrame;
    const auto workIs = [&self](eWorkState a, eWorkState b) { return self->mWorkState == a || self->mWorkState == b; };
    if (!started) {
        while (!workIs(eWorkState::Waiting, eWorkState::Complete)) co_yield NextFrame;
        // A cancelled attempt must end before the next begins, as both use this object's states
        // and byte count. A parked one is woken first, because it cannot reach `Complete` while it
        // waits.
        if (self->mControlState == eControlState::Cancel) {
            if (self->mWorkState == eWorkState::Waiting) self->Wake();
            while (self->mWorkState != eWorkState::Complete) co_yield NextFrame;
            self->mControlState = eControlState::Start;
            // Held from here, so that no frame passes before the new attempt begins.
            self->HoldClock();
            self->Wake();
        } else if (self->mControlState == eControlState::Suspend) {
            self->mControlState = eControlState::Start;
            self->Resume();
        }
    }
    while (!workIs(eWorkState::Running, eWorkState::Complete)) co_yield NextFrame;
    self->mStartWatch.reset();
}

}  // namespace Zentho::Asset::Update
