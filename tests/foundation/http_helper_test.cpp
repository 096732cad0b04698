/*
 * Sends real requests to a loopback server and checks what HttpHelper hands to its callback. A
 * test starts a request with Keep, then Await steps the world until the callback has stored its
 * pair of result and error. The server echoes the body, so a GET answers with an empty text.
 */
#include "foundation/http_helper.h"

#include <thread>

#include "engine/web/server/loopback_server.h"
#include "support/test_world.h"

using namespace testing;
using Zentho::HttpHelper;

namespace {

LoopbackServer::Answer Serve(const LoopbackServer::Request& request) {
    return {request.body, request.target.starts_with("/{gone}") ? 404 : 200};
}

struct Http : Test {
    using Outcome = std::pair<std::optional<std::string>, std::optional<std::string>>;

    Http() { world.Add<HttpHelper>(); }

    HttpHelper::HttpCallBack Keep() {
        return [this](const auto& result, const auto& error) { outcome.emplace(result, error); };
    }
    Outcome Await() {
        EXPECT_TRUE(world.RunUntil([&] { return outcome.has_value(); }));
        // Taking the outcome empties the member, so the next Await cannot return an old answer.
        return std::exchange(outcome, {}).value();
    }

    // Declared before world and so destroyed after it, which keeps it alive for a callback that
    // comes while the world is torn down.
    std::optional<Outcome> outcome;
    TestWorld world;
};

TEST_F(Http, GivesEitherAResultOrAnErrorAndNeverLogsTheQuery) {
    const LoopbackServer server(Serve);
    // Get returns a routine that sends nothing until it is started, so the server counts two
    // requests at the end.
    const Engine::Routine neverRun = HttpHelper::Get(server.Url("/unsent"), Keep(), 5000);
    HttpHelper::GetAsync(server.Url("/empty"), Keep(), 500);
    EXPECT_THAT(Await(), Pair("", std::nullopt));

    HttpHelper::GetAsync(server.Url("/{gone}?password=1"), Keep(), 5000);
    EXPECT_THAT(Await(), Pair(std::nullopt, "HTTP status 404"));
    EXPECT_THAT(world.Lines(), ElementsAre("http request fail : HTTP status 404\n" + server.Url("/{gone}")));
    EXPECT_THAT(server.Requests(), SizeIs(2));
}

TEST_F(Http, CountsTheTimeOutInWholeSecondsAndUnderOneAsNone) {
    const LoopbackServer server([](const LoopbackServer::Request& request) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return Serve(request);
    });
    // 999 ms is cut to 0 seconds, which means no limit, so the answer after 1.5 seconds still
    // arrives. 1999 ms is cut to 1 second and runs out first; rounded up to 2 it would succeed.
    HttpHelper::GetAsync(server.Url("/slow"), Keep(), 999);
    EXPECT_THAT(Await(), Pair("", std::nullopt));
    HttpHelper::GetAsync(server.Url("/slow"), Keep(), 1999);
    EXPECT_THAT(Await(), Pair(std::nullopt, Optional(_)));
}

TEST_F(Http, PostsTheExactBytesAsJson) {
    const LoopbackServer server(Serve);
    for (const std::string body : {R"({"名": "a&b c"})", ""}) {
        HttpHelper::PostAsync(server.Url("/post"), body, Keep(), 5000);
        EXPECT_THAT(Await(), Pair(body, std::nullopt));
        EXPECT_THAT(server.Requests().back(), FieldsAre("POST", "/post", "application/json;charset=UTF-8", body));
    }
}

TEST_F(Http, SendsNothingToAServerWithAnUntrustedCertificate) {
    const LoopbackServer server(Serve, "IP:127.0.0.1");
    HttpHelper::GetAsync(server.Url(), Keep(), 5000);
    EXPECT_THAT(Await(), Pair(std::nullopt, Optional(HasSubstr("certificate"))));
    // The handshake fails before any request is written, so the server sees none.
    EXPECT_THAT(server.Requests(), IsEmpty());

    // The setting is static and affects later requests. With the server's own certificate as a
    // root, the same call succeeds.
    Engine::WebRequest::trustedRootsFile = server.CertificateFile();
    HttpHelper::GetAsync(server.Url(), Keep(), 5000);
    EXPECT_THAT(Await(), Pair("", std::nullopt));
}

}  // namespace
