#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/behaviour.h"

namespace Engine {

class WebRequest;

/// What a page hands back to the game through the native side: a name that says what it is, and its text.
struct WebViewResult {
    static void Describe(TypeBuilder<WebViewResult>& type);

    std::string name;
    std::string payload;
};

/// A web page for the game to open. This platform has no browser to draw pages and run their scripts: it loads a
/// page and tells how that went, but showing the page and running script in it raise an error that says so. For the
/// same reason no message, key, orientation change or end of a page's process is ever reported here.
/// A page shown over the game with a way back, for notices and help. This platform has no browser, so showing one
/// raises an error that says so, and none is ever showing.
class LitePageView {
public:
    static void Describe(TypeBuilder<LitePageView>& type);

    static bool isShowing() { return false; }
    /// Throws.
    static void Show(const std::string& url);
    /// Closing what does not show does nothing.
    static void Close() {}
};

class WebViewObject final : public Behaviour {
public:
    static void Describe(TypeBuilder<WebViewObject>& type);

    std::function<void(std::string url)> onPageStarted;
    std::function<void(std::string url)> onPageFinished;
    std::function<void(std::string error)> onPageErrorReceived;
    std::function<void(std::string message)> onMessageReceived;
    /// Asked before the page closes itself; false keeps it.
    std::function<bool()> onShouldClose;
    std::function<void(int keyCode)> onKeyCodeReceived;
    std::function<void(std::string orientation)> onOrientationChanged;
    std::function<void()> onWebContentProcessTerminated;

    /// The page's address, and its text once it has loaded.
    const std::string& url() const { return mUrl; }
    const std::string& pageText() const { return mPageText; }
    bool isLoading() const { return mLoading != nullptr; }

    /// Gives up the page that is loading. An address is "http://", "https://" or "file://".
    void LoadURL(std::string url);
    /// A page of text, which is done at once.
    void LoadHTML(std::string html, std::string baseUrl);
    /// Goes back to nothing, and answers whether `onShouldClose` let it.
    bool Close();

    bool GetVisibility() const { return false; }
    /// Throws for true.
    void SetVisibility(bool visible);
    /// Throws.
    void EvaluateJS(const std::string& script);

private:
    void Update() override;
    void Finish(const std::string& error);

    std::string mUrl;
    std::string mPageText;
    std::shared_ptr<WebRequest> mLoading;
};

}  // namespace Engine
