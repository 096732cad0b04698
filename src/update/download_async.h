#pragma once

#include <thread>

#include "update/download_base.h"

namespace Zentho::Asset::Update {

/// A second worker, driven by completions instead of a blocking loop: each transfer runs on a thread that starts the
/// request and then only reacts as the answer and each piece of the body arrive, and ends with the transfer. It starts
/// from byte 0, keeps no speed and has no point inside a transfer where it could wait, so a suspended transfer runs to
/// its end and is not fetched again when started once more; the response must begin within `WebRequest_Timeout`.
/// Starting, cancelling and restarting with new information mean what they mean for `DownloadThread`. Only
/// `DynamicDownload` files get it, and only while `useSyncDownload` is set.
class DownloadAsync final : public DownloadBase {
public:
    DownloadAsync(DownloadInfo info, DownLoadDelegate delegates)
        : DownloadBase(std::move(info), std::move(delegates)) {}
    ~DownloadAsync() override;

    /// Stored, not kept to.
    void SetSpeed(int speed) override { mCurLimitSizePerUnit = speed * 1024; }

protected:
    void DoStart() override;
    void DoSuspend() override;
    void DoCancel() override;
    void DoStop() override;
    void DoAbort() override {}

private:
    class Completions;

    static void Run(std::shared_ptr<DownloadAsync> self);
    /// Begins a transfer on a new thread.
    void Begin();
    /// A transfer that has ended is followed by a new one once the control state says `Start`.
    void Wake() override;
    /// A suspended transfer has gone on all the while; going on asks for nothing more.
    void Resume() override {}

    /// Main thread.
    std::thread mThread;
    std::atomic<int> mCurLimitSizePerUnit = 0;
};

}  // namespace Zentho::Asset::Update
