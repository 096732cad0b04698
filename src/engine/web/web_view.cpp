/*
 * Loads pages without drawing them and reports progress through callbacks. LoadURL starts a
 * WebRequest that Update checks until it is done, while LoadHTML has its text at hand and finishes
 * within the call; both ways end in Finish, which picks the callback. `mLoading` is set just while
 * a request is pending. The calls that would show a page or run script throw.
 */
#include "engine/web/web_view.h"

#include "engine/core/exception.h"
#include "engine/web/web_request.h"

namespace Engine {

void WebViewResult::Describe(TypeBuilder<WebViewResult>& type) {
    type.Name("WebViewResult")
        .Static("New", [] { return WebViewResult(); })
        .Field("name", &WebViewResult::name)
        .Field("payload", &WebViewResult::payload);
}

void LitePageView::Describe(TypeBuilder<LitePageView>& type) {
    type.Name("Lite.Pages.LitePageView")
        .StaticProperty("isShowing", &LitePageView::isShowing)
        .Static("Show", &LitePageView::Show)
        .Static("Close", &LitePageView::Close);
}

void LitePageView::Show(const std::string&) {
    throw Exception("Showing a web page is not available on this platform");
}

void WebViewObject::Describe(TypeBuilder<WebViewObject>& type) {
    type.Name("WebViewObject")
        .Field("onPageStarted", &WebViewObject::onPageStarted)
        .Field("onPageFinished", &WebViewObject::onPageFinished)
        .Field("onPageErrorReceived", &WebViewObject::onPageErrorReceived)
        .Field("onMessageReceived", &WebViewObject::onMessageReceived)
        .Field("onShouldClose", &WebViewObject::onShouldClose)
        .Field("onKeyCodeReceived", &WebViewObject::onKeyCodeReceived)
        .Field("onOrientationChanged", &WebViewObject::onOrientationChanged)
        .Field("onWebContentProcessTerminated", &WebViewObject::onWebContentProcessTerminated)
        .Property("url", &WebViewObject::url)
        .Property("pageText", &WebViewObject::pageText)
        .Property("isLoading", &WebViewObject::isLoading)
        .Method("LoadURL", &WebViewObject::LoadURL)
        .Method("LoadHTML", &WebViewObject::LoadHTML)
        .Method("Close", &WebViewObject::Close)
        .Method("GetVisibility", &WebViewObject::GetVisibility)
        .Method("SetVisibility", &WebViewObject::SetVisibility)
        .Method("EvaluateJS", &WebViewObject::EvaluateJS);
}

void WebViewObject::LoadURL(std::string url) {
    mUrl = std::move(url);
    mPageText.clear();
    // Replacing `mLoading` lets go of an earlier request, so Update cannot take its answer for the
    // new page.
    mLoading = WebRequest::Get(mUrl)->Send();
    // Called after the fields are set, so a handler that reads `url` or `isLoading` sees the new
    // page.
    if (onPageStarted) onPageStarted(mUrl);
}

void WebViewObject::LoadHTML(std::string html, std::string baseUrl) {
    mLoading = nullptr;
    mUrl = std::move(baseUrl);
    mPageText = std::move(html);
    if (onPageStarted) onPageStarted(mUrl);
    // An empty error means success.
    Finish({});
}

bool WebViewObject::Close() {
    // Without a handler, closing goes ahead. A refusal returns before anything is cleared, so a
    // page still loading carries on.
    if (onShouldClose && !onShouldClose()) return false;
    mLoading = nullptr;
    mUrl.clear();
    mPageText.clear();
    return true;
}

void WebViewObject::SetVisibility(bool visible) {
    if (visible) throw Exception("Showing a web page is not available on this platform");
}

void WebViewObject::EvaluateJS(const std::string&) {
    throw Exception("Running script in a web page is not available on this platform");
}

void WebViewObject::Update() {
    if (!mLoading || !mLoading->isDone()) return;
    // Cleared before the callbacks run, so that a handler sees `isLoading` false and may start
    // another load. The local pointer meanwhile keeps the request alive, and with it the error
    // text that Finish refers to.
    const std::shared_ptr<WebRequest> loaded = std::exchange(mLoading, nullptr);
    // A status such as 404 also counts as failed, so the body of an error answer does not become
    // the page's text.
    if (!loaded->failed()) mPageText = loaded->text();
    Finish(loaded->error());
}

void WebViewObject::Finish(const std::string& error) {
    if (!error.empty()) {
        if (onPageErrorReceived) onPageErrorReceived(error);
    } else if (onPageFinished) {
        onPageFinished(mUrl);
    }
}

}  // namespace Engine
