#pragma once

#include <thread>

#include "update/download_base.h"

namespace Zentho::Asset::Update {

/// A second worker, driven by completions instead of a blocking loop: its thread starts the request and then only
/// reacts as the answer and each piece of the body arrive. It starts from byte 0, keeps no speed and cannot be
/// suspended; the response must begin within `WebRequest_Timeout`. Only `DynamicDownload` files get it, and only
/// while `useSyncDownload` is set.
class DownloadAsync final : public DownloadBase {
public:
    DownloadAsync(DownloadInfo info, DownLoadDelegate delegates)
        : DownloadBase(std::move(info), std::move(delegates)) {}
    ~DownloadAsync() override;

    bool IsRunning() const override { return mWorkState == eWorkState::Running; }
    bool IsSuspend() const override { return false; }
    /// Stored, not kept to.
    void SetSpeed(int speed) override { mCurLimitSizePerUnit = speed * 1024; }

protected:
    void DoStart() override;
    void DoSuspend() override {}
    void DoCancel() override;
    void DoStop() override;
    void DoAbort() override {}

private:
    class Completions;

    static void Run(std::shared_ptr<DownloadAsync> self);

    std::thread mThread;
    std::atomic<int> mCurLimitSizePerUnit = 0;
    std::atomic<eControlState> mControlState = eControlState::Start;
};

}  // namespace Zentho::Asset::Update
