/*
 * Runs one download on a thread of its own. Begin() starts Run(), which opens a FileTransfer,
 * drives it with a curl multi handle, stores and reports the outcome and last marks the work
 * complete. The control methods do not interrupt the thread: they set mControlState, which the
 * transfer reads through Completions::IsCancelled(). The thread holds a shared pointer to its
 * worker, so the worker outlives the run even if its owner lets go.
 */
#include "update/download_async.h"

#include <chrono>

#include <curl/curl.h>

#include "engine/core/log.h"
#include "update/file_transfer.h"

namespace Zentho::Asset::Update {

using namespace Engine;

/// The read completions: each piece is appended, then the transfer goes on unless it has been called off.
class DownloadAsync::Completions final : public FileTransfer::Control {
public:
    Completions(DownloadAsync& worker, const DownloadInfo& info) : mWorker(worker), mInfo(info) {}

    // Set after construction, because FileTransfer takes this object in its own constructor.
    FileTransfer* transfer = nullptr;
    bool bodyStarted = false;

    void OnBodyStart() override { bodyStarted = true; }
    void OnPiece(size_t) override {
        mWorker.mDownloadedSize = static_cast<int>(transfer->position());
        Log::Info("<color=green>{0}</color>", "DownloadAsyncReadCallBack()");
        if (!IsCancelled() && mWorker.mDownLoadDelegate.delegate_loading)
            mWorker.mDownLoadDelegate.delegate_loading(mInfo, mWorker);
    }
    bool IsCancelled() override {
        // Read once, so both comparisons see the same value even if another thread changes the
        // state between them. Suspend does not count as calling off.
        const eControlState control = mWorker.mControlState;
        return control == eControlState::Cancel || control == eControlState::Stop;
    }

private:
    DownloadAsync& mWorker;
    const DownloadInfo& mInfo;
};

DownloadAsync::~DownloadAsync() {
    // Destroying a joinable std::thread ends the process. Joining is no option, since the last
    // reference may be released by that very thread.
    if (mThread.joinable()) mThread.detach();
}

void DownloadAsync::DoStart() {
    if (mControlState == eControlState::Stop) return;
    Log::Info("<color=green>{0}</color>", "DownloadAsyncDoStart");
    SetSpeed(mInfo.speed);
    if (!mThread.joinable()) {
        // Set before the thread exists; otherwise its first check could still see an earlier
        // Cancel.
        mControlState = eControlState::Start;
        Begin();
    } else if (mControlState != eControlState::Suspend) {
        DoCancel();
    }
    WatchStart(mControlState == eControlState::Start);
}

void DownloadAsync::DoSuspend() {
    if (mControlState != eControlState::Start) return;
    DropStartWatch();
    mControlState = eControlState::Suspend;
    ReleaseClock();
}

void DownloadAsync::DoCancel() {
    if (mControlState == eControlState::Stop) return;
    DropStartWatch();
    mControlState = eControlState::Cancel;
}

void DownloadAsync::DoStop() {
    if (mControlState == eControlState::Stop) return;
    DropStartWatch();
    mControlState = eControlState::Stop;
    // Lets the thread wind down by itself instead of blocking the caller. Stop is final here: the
    // other control methods and Wake() do nothing to leave it.
    if (mThread.joinable()) mThread.detach();
}

void DownloadAsync::Begin() {
    // The thread before has said that its transfer is complete; it has only to leave.
    if (mThread.joinable()) mThread.join();
    // Marked before the thread starts, so Wake() cannot begin a second one. The count raised next
    // is lowered at the end of Run().
    mWorkState = eWorkState::Running;
    ++sThreadCount;
    HoldClock();
    mThread = std::thread(Run, std::static_pointer_cast<DownloadAsync>(shared_from_this()));
}

void DownloadAsync::Wake() {
    if (mControlState == eControlState::Start && mWorkState == eWorkState::Complete) Begin();
}

void DownloadAsync::Run(std::shared_ptr<DownloadAsync> self) {
    using namespace std::chrono;
    self->mDownloadState = eDownloadState::Failed;
    const DownloadInfo info = self->CopyInfo();
    Completions completions(*self, info);
    FileTransfer transfer(info, false, completions);
    completions.transfer = &transfer;

    // A state means the outcome is already settled and no request is made; an empty answer means
    // the transfer has to run.
    std::optional<eDownloadState> state = transfer.Open();
    if (!state) {
        if (self->mDownLoadDelegate.delegate_start) self->mDownLoadDelegate.delegate_start(info, *self);
        self->mDownloadState = eDownloadState::Downloading;
        CURLM* requests = curl_multi_init();
        curl_multi_add_handle(requests, transfer.handle());
        const auto deadline = steady_clock::now() + milliseconds(WebRequest_Timeout);
        int running = 1;
        bool expired = false;
        while (running > 0) {
            curl_multi_perform(requests, &running);
            if (running == 0) break;
            // The deadline covers only the wait for the body. The poll below returns after at most
            // 100 ms, so it is noticed soon after it passes.
            if (!completions.bodyStarted && steady_clock::now() > deadline) {
                expired = true;
                break;
            }
            curl_multi_poll(requests, nullptr, 0, 100, nullptr);
        }
        int code = CURLE_OPERATION_TIMEDOUT;
        int left = 0;
        // Results are read before the handle is removed, because curl's messages do not survive
        // that.
        while (CURLMsg* message = curl_multi_info_read(requests, &left)) {
            if (message->msg == CURLMSG_DONE) code = message->data.result;
        }
        curl_multi_remove_handle(requests, transfer.handle());
        curl_multi_cleanup(requests);
        state = expired ? eDownloadState::TimeOut : transfer.Complete(code);
    }
    if (state == eDownloadState::Finish) self->mFileMd5 = transfer.md5();
    self->mDownloadState = *state;
    self->ReportFinish(info);
    // Comes after the report, since Wake() may begin the next run as soon as it sees Complete; the
    // join in Begin() then waits for the lines that remain.
    self->mWorkState = eWorkState::Complete;
    --sThreadCount;
    self->ReleaseClock();
}

}  // namespace Zentho::Asset::Update
