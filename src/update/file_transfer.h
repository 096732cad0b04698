#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/md5.h"
#include "update/download_base.h"

using CURL = void;

namespace Zentho::Asset::Update {

/// One attempt at one file, as both workers make it: the temporary file, the request, the bytes written and hashed as
/// they arrive. The worker drives the request, blocking or not, and answers the questions below from the callbacks.
/// Belongs to the worker's thread.
class FileTransfer {
public:
    using State = DownloadBase::eDownloadState;

    /// What the worker decides while bytes arrive.
    class Control {
    public:
        virtual ~Control() = default;
        /// Once the first bytes of the body have come.
        virtual void OnBodyStart() {}
        /// After each piece has been written: suspend, keep to a speed, report progress. `count` bytes came.
        virtual void OnPiece(size_t count) { (void)count; }
        /// The attempt is to end now as cancelled.
        virtual bool IsCancelled() = 0;
    };

    /// `resume` picks up what a temporary file holds with a range request; otherwise it starts again from byte 0.
    /// Without a speed limit the pieces may be larger than `kPieceSize`.
    FileTransfer(const DownloadBase::DownloadInfo& info, bool resume, Control& control);
    ~FileTransfer();
    FileTransfer(const FileTransfer&) = delete;
    FileTransfer& operator=(const FileTransfer&) = delete;

    static constexpr size_t kPieceSize = 1024;

    /// Opens the temporary file. A state when the attempt ends here: the file is whole already, or cannot be opened.
    std::optional<State> Open();
    /// The request, ready to run. Valid from a successful `Open` to the end.
    CURL* handle() const { return mHandle; }
    /// The outcome, once the request has ended with `code`; the file has been synced when it is `Finish`.
    State Complete(int code);

    /// Bytes of the file so far, a resumed prefix included.
    std::int64_t position() const { return mPosition; }
    /// Of the whole file in upper-case hexadecimal, when the outcome is `Finish`.
    const std::string& md5() const { return mMd5Hex; }

    /// `url` with "#", spaces and bytes beyond ASCII percent-encoded, and a cache-busting suffix.
    static std::string Address(const std::string& url);

private:
    enum class Halt { None, Cancelled, DiskFull, TooLong };

    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t);
    size_t Write(const std::uint8_t* data, size_t count);
    bool Restart();
    State Finish();
    State Fail(State state, std::string_view reason);

    const DownloadBase::DownloadInfo& mInfo;
    const bool mResume;
    Control& mControl;
    CURL* mHandle = nullptr;
    void* mHeaders = nullptr;
    int mFile = -1;
    std::int64_t mPosition = 0;
    std::int64_t mRequestedFrom = 0;
    Md5 mMd5;
    std::string mMd5Hex;
    bool mBodyStarted = false;
    Halt mHalt = Halt::None;
    std::string mCurlError;
};

}  // namespace Zentho::Asset::Update
