/*
 * Builds a request, passes it to the transfer thread once and brings the outcome back to the main
 * thread. Send fills in the shared Transfer, starts it and lists the request; CompleteFinished,
 * hooked to the input stage of the frame loop, then has TakeOutcome move over the results of
 * finished transfers. Wait reaches the same TakeOutcome by blocking.
 */
#include "engine/web/web_request.h"

#include "engine/core/exception.h"
#include "engine/core/format.h"
#include "engine/core/immortal.h"
#include "engine/core/text.h"
#include "engine/scene/frame_loop.h"
#include "engine/web/transfer.h"

namespace Engine {
namespace {

struct InFlight {
    std::vector<std::weak_ptr<WebRequest>> requests;
    bool hooked = false;
};

}  // namespace

WebRequest::WebRequest(std::string url) : mTransfer(std::make_shared<Transfer>()) {
    mTransfer->url = std::move(url);
}

WebRequest::~WebRequest() {
    mTransfer->abandoned = true;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, Bytes body) {
    auto request = Get(std::move(url));
    request->mTransfer->upload = std::move(body);
    return request;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    std::string line = Format("{0}: {1}", name, value);
    // A line break in the text would start a header of its own. After sending, the transfer thread
    // may be reading the list.
    if (mSent || line.find_first_of("\r\n") != line.npos) throw Exception(Format("Cannot set the header {0}", name));
    mTransfer->headers.push_back(std::move(line));
}

std::shared_ptr<WebRequest> WebRequest::Send() {
    if (!std::exchange(mSent, true)) {
        mTransfer->timeout = timeout;
        mTransfer->trustedRootsFile = trustedRootsFile;
        mTransfer->certificateHandler = certificateHandler;
        Transfer::Start(mTransfer);

        auto& inFlight = Immortal<InFlight>();
        if (!std::exchange(inFlight.hooked, true)) FrameLoop::At(Stage::Input).Add(&CompleteFinished);
        // Held weakly, so that the list does not keep a dropped request alive and its destructor
        // can mark the transfer abandoned.
        inFlight.requests.push_back(weak_from_this());
    }
    return shared_from_this();
}

void WebRequest::Wait() {
    // Keeps the request alive while TakeOutcome completes it.
    const auto self = Send();
    mTransfer->Wait();
    TakeOutcome();
}

const std::string& WebRequest::url() const {
    return mTransfer->url;
}

std::string WebRequest::text() const {
    return std::string(WithoutByteOrderMark(AsText(mData)));
}

void WebRequest::CompleteFinished() {
    auto& requests = Immortal<InFlight>().requests;
    // The end is fixed beforehand and items are reached by index, so a request sent during
    // Complete may grow the vector and simply waits for a later pass.
    for (size_t index = 0, end = requests.size(); index < end; ++index) {
        const auto request = requests[index].lock();
        if (request && request->mTransfer->finished) request->TakeOutcome();
    }
    std::erase_if(requests, [](const auto& request) { return request.expired() || request.lock()->isDone(); });
}

void WebRequest::TakeOutcome() {
    // Wait may have taken the outcome already; a second pass would overwrite it with moved-from
    // fields.
    if (isDone()) return;
    mError = std::move(mTransfer->error);
    mResponseCode = mTransfer->responseCode;
    mData = std::move(mTransfer->data);
    Complete();
}

}  // namespace Engine
