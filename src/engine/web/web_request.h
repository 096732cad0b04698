#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/async_operation.h"
#include "engine/core/bytes.h"

namespace Engine {

struct Transfer;

/// A say in whether a secured server is trusted. It can only refuse: it is asked once the certificate's chain, dates
/// and host name have passed the standard check. Called on the transfer thread.
class CertificateHandler {
public:
    virtual ~CertificateHandler() = default;

    /// `certificateData` is the server's certificate in DER form.
    virtual bool ValidateCertificate(ByteView certificateData) = 0;
};

/// One request whose answer is held in memory. It runs on another thread and is done at the start of some later frame:
///
///     const auto request = WebRequest::Get(url);
///     co_yield request->Send();
///
/// Addresses are "http://", "https://", or "file://" and a plain path with an optional query that is ignored.
/// Dropping the last pointer to a request gives it up. Main thread only.
class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    /// A file of root certificates to trust in place of the system's.
    static inline std::string trustedRootsFile;

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, Bytes body);

    ~WebRequest() override;

    /// Seconds of real time for the whole exchange; no limit for 0 or less.
    int timeout = 0;
    std::shared_ptr<CertificateHandler> certificateHandler;

    /// Throws once the request is sent, and for text that would break out of its line.
    void SetRequestHeader(std::string_view name, std::string_view value);
    /// Answers the request itself. Only the first call sends.
    std::shared_ptr<WebRequest> Send();
    /// Sends if need be, and blocks until the request is done.
    void Wait();

    const std::string& url() const;
    /// It could not be completed: no connection, a time-out, a rejected certificate, a file that cannot be read.
    bool isNetworkError() const { return failed() && !isHttpError(); }
    /// The server answered with a status of 400 or more. The body of that answer is kept.
    bool isHttpError() const { return responseCode() >= 400; }
    bool failed() const { return !error().empty(); }

    /// These four are empty until the request is done. The error of an HTTP address never holds its query.
    const std::string& error() const { return mError; }
    int responseCode() const { return mResponseCode; }
    const Bytes& data() const { return mData; }
    /// The body without a byte-order mark.
    std::string text() const;
    /// Hands the body over without a copy.
    Bytes TakeData() { return std::exchange(mData, {}); }

private:
    explicit WebRequest(std::string url);

    static void CompleteFinished();
    void TakeOutcome();

    std::shared_ptr<Transfer> mTransfer;
    bool mSent = false;
    std::string mError;
    int mResponseCode = 0;
    Bytes mData;
};

}  // namespace Engine
