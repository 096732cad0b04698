/*
 * Runs web requests and file reads on one background thread and hands their outcome back through a
 * shared Transfer. Start queues a transfer and wakes the thread, whose loop reads files on the
 * spot and wraps the others in an Exchange driven by libcurl. An Exchange writes the outcome as it
 * is destroyed and then calls Finish. The outcome fields belong to the side that works on the
 * transfer until `finished` is set; only then may the waiting side read them.
 */
#include "engine/web/transfer.h"

#include <list>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <openssl/ssl.h>

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/immortal.h"
#include "engine/scene/frame_loop.h"
#include "engine/web/url.h"

namespace Engine {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr size_t kMaxBodySize = size_t{256} << 20;
constexpr int kIdleMilliseconds = 1000;

bool IsFile(const Transfer& transfer) {
    return transfer.url.starts_with(kFileScheme);
}

void ReadFileOnce(Transfer& transfer) {
    // The thread and Wait may both come here for the same file. The exchange lets one of them in,
    // and the other leaves the fields alone.
    if (transfer.claimed.exchange(true)) return;
    const std::string_view path = std::string_view(transfer.url).substr(kFileScheme.size());
    try {
        // The search for the query starts after the last slash, so a "?" in a folder name is kept:
        // "/a?b/c.txt?v=2" becomes "/a?b/c.txt".
        transfer.data = ReadWholeFile(path.substr(0, path.find('?', path.rfind('/') + 1)));
        transfer.responseCode = 200;
    } catch (const std::exception& failure) {
        transfer.error = failure.what();
    }
    transfer.Finish();
}

std::string HostsWithoutProxy() {
    const char* configured = std::getenv("no_proxy");
    if (!configured) configured = std::getenv("NO_PROXY");
    // libcurl takes "*" for all hosts only when it stands alone, so it must not be joined to the
    // local names.
    if (configured && std::string_view(configured) == "*") return configured;
    return Format("localhost,127.0.0.1,::1,{0}", configured ? configured : "");
}

/// A transfer while libcurl works on it. It is finished when this goes, one way or the other.
class Exchange {
public:
    Exchange(CURLM* multi, std::shared_ptr<Transfer> transfer) : mMulti(multi), mTransfer(std::move(transfer)) {
        Configure();
        curl_multi_add_handle(mMulti, mEasy);
    }
    Exchange(const Exchange&) = delete;

    ~Exchange() {
        long status = 0;
        // `mResult` is still empty when the exchange ends early, by abandonment or shutdown. An
        // empty optional differs from CURLE_OK, so the status is 0, the error is the text for an
        // aborted call and a partial body is dropped.
        if (mResult == CURLE_OK) curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &status);
        mTransfer->responseCode = static_cast<int>(status);
        if (status >= 400) mTransfer->error = Format("HTTP status {0}", status);
        if (mResult != CURLE_OK) {
            mTransfer->error = curl_easy_strerror(mResult.value_or(CURLE_ABORTED_BY_CALLBACK));
            mTransfer->data = {};
        }
        // First, since letting go of the handle waits for a name look-up that is still under way.
        mTransfer->Finish();
        // From here on the main thread may be moving the outcome out, so only libcurl's objects
        // are touched. The header list goes last, as the handle refers to it until it is cleaned
        // up.
        curl_multi_remove_handle(mMulti, mEasy);
        curl_easy_cleanup(mEasy);
        curl_slist_free_all(mHeaders);
    }

    void Note(const CURLMsg& message) {
        if (message.easy_handle == mEasy && message.msg == CURLMSG_DONE) mResult = message.data.result;
    }
    bool IsOver() const { return mResult || mTransfer->abandoned; }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(mEasy, option, value);
    }

    void Configure() {
        const Transfer& transfer = *mTransfer;
        // libcurl copies string options such as this one, so the temporary text may go at the end
        // of the line.
        Set(CURLOPT_URL, EscapeUrl(transfer.url).c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, 16L);
        Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_TIMEOUT, long{std::max(transfer.timeout, 0)});
        Set(CURLOPT_WRITEFUNCTION, Receive);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_PREREQFUNCTION, BeforeRequest);
        Set(CURLOPT_PREREQDATA, this);
        if (!transfer.trustedRootsFile.empty()) Set(CURLOPT_CAINFO, transfer.trustedRootsFile.c_str());

        for (const std::string& header : transfer.headers) mHeaders = curl_slist_append(mHeaders, header.c_str());
        Set(CURLOPT_HTTPHEADER, mHeaders);
        if (transfer.upload) {
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.upload->size()));
            // This body is not copied by libcurl; `mTransfer` keeps it alive. An empty upload
            // passes "" because a null pointer would make libcurl ask a read callback for the
            // body.
            Set(CURLOPT_POSTFIELDS, transfer.upload->empty() ? "" : AsText(*transfer.upload).data());
        }
    }

    static size_t Receive(char* bytes, size_t, size_t count, void* self) {
        Bytes& data = static_cast<Exchange*>(self)->mTransfer->data;
        // Returning less than the count offered makes libcurl fail the transfer with a write
        // error, so an oversized answer ends as an error and not as a cut-off body.
        if (data.size() + count > kMaxBodySize) return 0;
        data.insert(data.end(), bytes, bytes + count);
        return count;
    }

    // libcurl calls this once the connection and its TLS handshake are done but before the request
    // goes out, so a refused server receives neither headers nor body.
    static int BeforeRequest(void* self, char*, char*, int, int) {
        return static_cast<Exchange*>(self)->HandlerAccepts() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
    }

    bool HandlerAccepts() const {
        curl_tlssessioninfo* session = nullptr;
        curl_easy_getinfo(mEasy, CURLINFO_TLS_SSL_PTR, &session);
        if (!mTransfer->certificateHandler || !session || !session->internals) return true;

        const X509* certificate = SSL_get0_peer_certificate(static_cast<SSL*>(session->internals));
        // The first call only measures, and a negative length counts as 0. The second call writes
        // and moves the pointer it is given, hence the separate cursor.
        Bytes encoded(static_cast<size_t>(std::max(i2d_X509(certificate, nullptr), 0)));
        if (unsigned char* cursor = encoded.data()) i2d_X509(certificate, &cursor);
        return mTransfer->certificateHandler->ValidateCertificate(encoded);
    }

    CURLM* const mMulti;
    const std::shared_ptr<Transfer> mTransfer;
    CURL* const mEasy = curl_easy_init();
    curl_slist* mHeaders = nullptr;
    std::optional<CURLcode> mResult;
};

class TransferThread {
public:
    TransferThread() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        mMulti = curl_multi_init();
        FrameLoop::At(Stage::Shutdown).Add(this, &TransferThread::Stop);
    }

    void Add(std::shared_ptr<Transfer> transfer) {
        if (!mThread.joinable()) mThread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
        const std::scoped_lock lock(mLock);
        mArrivals.push_back(std::move(transfer));
        curl_multi_wakeup(mMulti);
    }

private:
    void Stop() {
        mThread.request_stop();
        curl_multi_wakeup(mMulti);
        // Assigning an empty thread joins the old one, so Run has ended and its exchanges are
        // destroyed before Stop returns.
        mThread = {};
    }

    std::vector<std::shared_ptr<Transfer>> TakeArrivals() {
        const std::scoped_lock lock(mLock);
        return std::exchange(mArrivals, {});
    }

    void Run(const std::stop_token& stop) {
        // A list, because libcurl holds the address of each Exchange, which must not move while
        // others come and go.
        std::list<Exchange> exchanges;
        while (!stop.stop_requested()) {
            for (const auto& transfer : TakeArrivals()) {
                if (IsFile(*transfer)) {
                    ReadFileOnce(*transfer);
                } else {
                    exchanges.emplace_back(mMulti, transfer);
                }
            }
            int count = 0;
            curl_multi_perform(mMulti, &count);
            while (const CURLMsg* message = curl_multi_info_read(mMulti, &count)) {
                for (Exchange& exchange : exchanges) exchange.Note(*message);
            }
            // Only after the messages are read, since destroying an exchange removes its handle
            // and would invalidate a message still in use.
            exchanges.remove_if(std::mem_fn(&Exchange::IsOver));
            // A wake-up sent before this call still ends it at once, so a transfer added just
            // after TakeArrivals is not delayed. Abandoning sends no wake-up and is noticed within
            // about a second.
            curl_multi_poll(mMulti, nullptr, 0, kIdleMilliseconds, nullptr);
        }
    }

    CURLM* mMulti = nullptr;
    std::jthread mThread;
    /// Guards `mArrivals`.
    std::mutex mLock;
    std::vector<std::shared_ptr<Transfer>> mArrivals;
};

}  // namespace

void Transfer::Start(std::shared_ptr<Transfer> transfer) {
    // Before Add, as the thread may finish the transfer, and so call End, before Add returns.
    BackgroundWork::Begin();
    Immortal<TransferThread>().Add(std::move(transfer));
}

void Transfer::Wait() {
    if (IsFile(*this)) ReadFileOnce(*this);
    finished.wait(false);
}

void Transfer::Finish() {
    if (!finished.exchange(true)) BackgroundWork::End();
    finished.notify_all();
}

}  // namespace Engine
