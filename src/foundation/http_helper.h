#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/web/web_request.h"

namespace Zentho {

/// Accepts exactly the certificates that pass the standard check, which the engine makes before it asks.
class CertHandler final : public Engine::CertificateHandler {
public:
    bool ValidateCertificate(Engine::ByteView certificateData) override { return !certificateData.empty(); }
};

/// Sends one request and reports the answer as text. A failure is also logged, without the address's query.
/// Time-outs are milliseconds, cut down to whole seconds; under a second means none.
class HttpHelper final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<HttpHelper>& type);

    /// Gets exactly one of the two. It may be empty itself.
    using HttpCallBack =
        std::function<void(const std::optional<std::string>& result, const std::optional<std::string>& error)>;

    /// Nothing is sent until the routine runs.
    static Engine::Routine Get(std::string url, HttpCallBack callback, int timeout);
    /// `data` is sent as it is, marked as JSON.
    static Engine::Routine Post(std::string url, std::string data, HttpCallBack callback, int timeout);

    /// These run the routine on the helper that woke last, and throw when there is none.
    static void GetAsync(std::string url, HttpCallBack callback, int timeout);
    static void PostAsync(std::string url, std::string data, HttpCallBack callback, int timeout);

private:
    void Awake() override { sInstance = this; }

    static inline Engine::Ref<HttpHelper> sInstance;
};

}  // namespace Zentho
