/*
 * Fetches one file over HTTP into a file on disk, continuing behind the bytes already there and
 * hashing the whole. Open prepares the file and the curl handle, the worker runs the handle, curl
 * calls back into Write and OnProgress, and Complete turns the end of the request into a state.
 * The file offset, mPosition and mMd5 move in step, so the length check and the hash describe what
 * is on disk. A callback that ends the request early leaves its reason in mHalt, which Complete
 * looks at before curl's own code.
 */
#include "update/file_transfer.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/web/url.h"
#include "foundation/file_system.h"

namespace Zentho::Asset::Update {

using namespace Engine;

namespace {

constexpr long kHttpRangeNotSatisfiable = 416;
constexpr long kHttpPartialContent = 206;
/// Large pieces where no speed is kept: fewer calls, fewer writes.
constexpr long kLargePiece = 256 * 1024;

void InitialiseCurl() {
    // Workers on several threads can arrive here together; call_once lets one of them initialise
    // curl while the others wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string SystemError() {
    return std::strerror(errno);
}

}  // namespace

std::string FileTransfer::Address(const std::string& url) {
    using namespace std::chrono;
    // The tenths of a second and a literal 0: one of ten values, enough to get past a cache.
    const auto tenths = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 100 % 10;
    // A clock reading of 1234567 ms is 12345 tenths, whose last digit 5 gives the suffix "?t=50".
    return EscapeUrl(url, "#") + "?t=" + std::to_string(tenths) + "0";
}

FileTransfer::FileTransfer(const DownloadBase::DownloadInfo& info, bool resume, Control& control)
    : mInfo(info), mResume(resume), mControl(control) {}

FileTransfer::~FileTransfer() {
    if (mHandle) curl_easy_cleanup(mHandle);
    if (mHeaders) curl_slist_free_all(static_cast<curl_slist*>(mHeaders));
    if (mFile >= 0) close(mFile);
}

std::optional<FileTransfer::State> FileTransfer::Open() {
    try {
        IO::FileSystem::CheckTargetPath(mInfo.path, true);
    } catch (const std::exception& e) {
        return Fail(State::NoMemory, e.what());
    }
    // There is no O_TRUNC, because the bytes already in the file are the prefix to resume from.
    mFile = open(mInfo.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (mFile < 0) return Fail(State::NoMemory, SystemError());

    struct stat status {};
    if (fstat(mFile, &status) != 0) return Fail(State::NoMemory, SystemError());
    if (!mResume || status.st_size > mInfo.size) {
        // What lies beyond the expected length can only be wrong, and resuming behind it would never end.
        if (ftruncate(mFile, 0) != 0) return Fail(State::NoMemory, SystemError());
    } else if (status.st_size > 0) {
        try {
            // The final hash covers the whole file, so the prefix is read back before new bytes
            // are added.
            mMd5.AddFile(mInfo.path);
        } catch (const std::exception& e) {
            return Fail(State::NoMemory, e.what());
        }
        mPosition = status.st_size;
    }
    if (lseek(mFile, mPosition, SEEK_SET) < 0) return Fail(State::NoMemory, SystemError());
    // A file that is already whole needs no request, and a range starting at its end could not be
    // satisfied. mHandle is still null on this path.
    if (mPosition == mInfo.size) return Finish();

    InitialiseCurl();
    mHandle = curl_easy_init();
    if (!mHandle) return Fail(State::TimeOut, "no transfer handle");
    // libcurl copies string options, so this local and the range below may go when Open returns.
    const std::string address = Address(mInfo.url);
    curl_easy_setopt(mHandle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(mHandle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(mHandle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(mHandle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(mHandle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(mHandle, CURLOPT_CONNECTTIMEOUT_MS, long{DownloadBase::WebRequest_Timeout});
    // A read that brings nothing for this long ends the attempt.
    curl_easy_setopt(mHandle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(mHandle, CURLOPT_LOW_SPEED_TIME, long{DownloadBase::WebRequest_ReadWriteTimeout / 1000});
    curl_easy_setopt(mHandle, CURLOPT_BUFFERSIZE, mInfo.speed >= 0 ? static_cast<long>(kPieceSize) : kLargePiece);
    curl_easy_setopt(mHandle, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(mHandle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(mHandle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(mHandle, CURLOPT_XFERINFODATA, this);
    // curl calls OnProgress only with this switched off. Without it a cancel would go unnoticed
    // while no bytes arrive.
    curl_easy_setopt(mHandle, CURLOPT_NOPROGRESS, 0L);
    if (mPosition > 0) {
        mRequestedFrom = mPosition;
        // With 4096 bytes on disk this is "4096-", from that offset to the end.
        const std::string range = std::to_string(mPosition) + "-";
        curl_easy_setopt(mHandle, CURLOPT_RANGE, range.c_str());
    }
    return std::nullopt;
}

size_t FileTransfer::OnWrite(char* data, size_t size, size_t count, void* self) {
    return static_cast<FileTransfer*>(self)->Write(reinterpret_cast<const std::uint8_t*>(data), size * count);
}

int FileTransfer::OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
    auto& transfer = *static_cast<FileTransfer*>(self);
    // A non-zero return makes curl abort the request.
    if (!transfer.mControl.IsCancelled()) return 0;
    transfer.mHalt = Halt::Cancelled;
    return 1;
}

// Returning anything but the count received makes curl end the request. The paths that return 0
// have set mHalt first, so that Complete can tell them apart.
size_t FileTransfer::Write(const std::uint8_t* data, size_t count) {
    long status = 0;
    curl_easy_getinfo(mHandle, CURLINFO_RESPONSE_CODE, &status);
    // The body of an error answer is no part of the file.
    if (status >= 400) return count;
    if (!mBodyStarted) {
        mBodyStarted = true;
        // Decided once, before the first byte is written. An answer other than 206 begins at byte
        // 0, and appending it to the prefix would spoil the file.
        if (mRequestedFrom > 0 && status != kHttpPartialContent && !Restart()) return 0;
        mControl.OnBodyStart();
    }
    const size_t room = static_cast<size_t>(mInfo.size - mPosition);
    // With a size of 5000, a position of 4608 and a piece of 1024, the room is 392: those bytes
    // are written, and the rest ends the attempt as TooLong.
    const size_t taken = std::min(count, room);
    for (size_t written = 0; written < taken;) {
        const ssize_t n = write(mFile, data + written, taken - written);
        // A signal can interrupt the write, and a write can take fewer bytes than offered; the
        // loop carries on from what was written.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            mHalt = Halt::DiskFull;
            mCurlError = SystemError();
            return 0;
        }
        written += static_cast<size_t>(n);
    }
    mMd5.Add({data, taken});
    mPosition += static_cast<std::int64_t>(taken);
    if (taken < count) {
        mHalt = Halt::TooLong;
        return 0;
    }
    mControl.OnPiece(count);
    // OnPiece may have blocked through a suspend, so the question is asked afresh after it.
    if (mControl.IsCancelled()) {
        mHalt = Halt::Cancelled;
        return 0;
    }
    return count;
}

/// The server sent the whole file in answer to a range request: what the file holds goes.
bool FileTransfer::Restart() {
    if (ftruncate(mFile, 0) != 0 || lseek(mFile, 0, SEEK_SET) != 0) {
        mHalt = Halt::DiskFull;
        mCurlError = SystemError();
        return false;
    }
    mMd5 = Md5();
    mPosition = 0;
    return true;
}

FileTransfer::State FileTransfer::Complete(int code) {
    long status = 0;
    curl_easy_getinfo(mHandle, CURLINFO_RESPONSE_CODE, &status);
    // Stops caused by the callbacks come first, since curl reports them only as a write error or
    // an abort.
    switch (mHalt) {
        case Halt::Cancelled: return State::Cancel;
        case Halt::DiskFull: return Fail(State::NoMemory, mCurlError);
        case Halt::TooLong: return Fail(State::Failed, "the body is longer than the file");
        case Halt::None: break;
    }
    if (status == kHttpRangeNotSatisfiable) return Finish();
    if (status >= 400) return Fail(State::TimeOut, "HTTP status " + std::to_string(status));
    if (code != CURLE_OK) return Fail(State::TimeOut, curl_easy_strerror(static_cast<CURLcode>(code)));
    // A request can end without an error and still be short, for example when the server's copy is
    // smaller than the listed size.
    if (mPosition != mInfo.size) return Fail(State::Failed, "the body is shorter than the file");
    return Finish();
}

FileTransfer::State FileTransfer::Finish() {
    // The bytes are forced to disk before success is reported, so a finished file does not rest on
    // data still in the system's cache.
    if (fsync(mFile) != 0) return Fail(State::NoMemory, SystemError());
    mMd5Hex = mMd5.Hex();
    return State::Finish;
}

FileTransfer::State FileTransfer::Fail(State state, std::string_view reason) {
    Log::Warning("download {0} failed: {1}", WithoutQuery(mInfo.url), reason);
    return state;
}

}  // namespace Zentho::Asset::Update
