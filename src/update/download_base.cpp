#include "update/download_base.h"

#include "engine/core/clock.h"
#include "update/download_async.h"
#include "update/download_thread.h"

namespace Zentho::Asset::Update {

namespace {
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

void DownloadBase::HoldClock() {
    if (mInfo.downloadType != kBackDownload && !mHoldsClock.exchange(true)) Engine::BackgroundWork::Begin();
}

void DownloadBase::ReleaseClock() {
    if (mHoldsClock.exchange(false)) Engine::BackgroundWork::End();
}

void DownloadBase::Start(DownloadInfo info) {
    DoCancel();
    mInfo = std::move(info);
    DoStart();
}

}  // namespace Zentho::Asset::Update
