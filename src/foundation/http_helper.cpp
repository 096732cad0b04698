#include "foundation/http_helper.h"

#include "engine/core/log.h"
#include "engine/web/url.h"

using namespace Engine;

namespace Zentho {
namespace {

Routine Run(std::shared_ptr<WebRequest> request, HttpHelper::HttpCallBack callback, int timeout) {
    request->certificateHandler = std::make_shared<CertHandler>();
    request->timeout = timeout / 1000;
    co_yield request->Send();

    if (request->failed()) {
        Log::Warning("http request fail : {0}\n{1}", request->error(), WithoutQuery(request->url()));
        if (callback) callback(std::nullopt, request->error());
    } else if (callback) {
        callback(request->text(), std::nullopt);
    }
}

}  // namespace

void HttpHelper::Describe(TypeBuilder<HttpHelper>& type) {
    type.Static("Get", Get).Static("Post", Post).Static("GetAsync", GetAsync).Static("PostAsync", PostAsync);
}

Routine HttpHelper::Get(std::string url, HttpCallBack callback, int timeout) {
    return Run(WebRequest::Get(std::move(url)), std::move(callback), timeout);
}

Routine HttpHelper::Post(std::string url, std::string data, HttpCallBack callback, int timeout) {
    auto request = WebRequest::Post(std::move(url), ToBytes(data));
    request->SetRequestHeader("Content-Type", "application/json;charset=UTF-8");
    return Run(std::move(request), std::move(callback), timeout);
}

void HttpHelper::GetAsync(std::string url, HttpCallBack callback, int timeout) {
    sInstance->StartCoroutine(Get(std::move(url), std::move(callback), timeout));
}

void HttpHelper::PostAsync(std::string url, std::string data, HttpCallBack callback, int timeout) {
    sInstance->StartCoroutine(Post(std::move(url), std::move(data), std::move(callback), timeout));
}

}  // namespace Zentho
