/*
 * Requests are sent to local servers and files, and the tests check how the outcome is sorted into
 * answers, HTTP errors and network errors. Most go through a helper that blocks until the request
 * is done; the others send it and let frames of the world deliver the result. Handlers that wait
 * on a latch keep an answer back for as long as a test needs.
 */
#include "engine/web/web_request.h"

#include <latch>

#include "engine/core/clock.h"
#include "engine/web/server/loopback_server.h"
#include "support/test_world.h"

using namespace Engine;
using namespace testing;

namespace {

// Sending the target back as the body shows exactly what the client put on the wire. The special
// paths give an error status, a redirect on the same server, and one that leaves HTTP for a local
// file.
LoopbackServer::Answer Echo(const LoopbackServer::Request& request) {
    if (request.target == "/gone") return {"sorry", 404};
    if (request.target == "/moved") return {.status = 302, .location = "/here"};
    if (request.target == "/sly") return {.status = 302, .location = "file:///etc/passwd"};
    return {request.target};
}

std::shared_ptr<WebRequest> Fetch(std::string url, std::shared_ptr<CertificateHandler> handler = nullptr) {
    auto request = WebRequest::Get(std::move(url));
    request->certificateHandler = std::move(handler);
    request->Wait();
    return request;
}

TEST(WebRequest, TellsAnswersFromHttpAndNetworkErrors) {
    TestWorld world;
    const LoopbackServer server(Echo);
    // The space and the non-ASCII character are percent-encoded, the latter as its three UTF-8
    // bytes, while the query keeps its form.
    EXPECT_EQ(Fetch(server.Url("/a b/中?q=1"))->text(), "/a%20b/%E4%B8%AD?q=1");
    EXPECT_EQ(Fetch(server.Url("/moved"))->text(), "/here");

    const auto gone = Fetch(server.Url("/gone"));
    EXPECT_TRUE(gone->isHttpError() && !gone->isNetworkError());
    EXPECT_EQ(gone->text(), "sorry");

    for (const std::string& url : {server.Url("/sly"), std::string("ftp://127.0.0.1/?secret"), std::string()}) {
        const auto request = Fetch(url);
        EXPECT_TRUE(request->isNetworkError() && request->data().empty()) << url;
        // Error texts must not repeat the query of the address.
        EXPECT_THAT(request->error(), Not(HasSubstr("secret")));
    }
}

TEST(WebRequest, ReadsFilesWhateverTheirNamesAndIgnoresTheQuery) {
    TestWorld world;
    const std::string url = "file://" + world.folder.Write("a?b 100%/中 #1.txt", "content");
    // The file name itself contains a question mark, so the query cannot be found by cutting at
    // the first one.
    EXPECT_EQ(Fetch(url + "?ts=1")->text(), "content");
    EXPECT_TRUE(Fetch(url + "x")->isNetworkError());
    EXPECT_TRUE(Fetch("file://" + world.folder / "files")->isNetworkError());

    const auto request = WebRequest::Get(url)->Send();
    // Even a local file is not done on return from Send(); frames have to run first.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(world.RunUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->text(), "content");
}

TEST(WebRequest, ASilentServerHoldsUpNeitherFramesNorOtherRequests) {
    // The latch is declared before the server, whose threads wait on it, and so outlives them.
    std::latch release(1);
    const LoopbackServer silent([&](const auto& request) { return release.wait(), Echo(request); });
    const LoopbackServer prompt(Echo);
    {
        TestWorld world;
        const auto patient = WebRequest::Get(silent.Url())->Send();
        const auto hasty = WebRequest::Get(silent.Url());
        hasty->timeout = 1;
        hasty->Send();
        // No handle to this request is kept, so its callback must not run.
        WebRequest::Get(silent.Url())->Send()->completed = [] { ADD_FAILURE() << "A dropped request completed"; };

        EXPECT_EQ(Fetch(prompt.Url("/x"))->text(), "/x");
        EXPECT_TRUE(world.RunUntil([&] { return hasty->isDone(); }));
        EXPECT_TRUE(hasty->isNetworkError());
        EXPECT_FALSE(patient->isDone());
    }
    // The handlers must be let go before the server is destroyed, as its destructor joins their
    // thread. The checks above do not return early, so this line is reached.
    release.count_down();
}

TEST(WebRequest, TrustsOnlyAKnownRootForTheRightHost) {
    struct Verdict final : CertificateHandler {
        explicit Verdict(bool accepts) : accepts(accepts) {}
        // The size check shows that real certificate bytes are passed in.
        bool ValidateCertificate(ByteView certificate) override { return accepts && certificate.size() > 100; }
        const bool accepts;
    };
    TestWorld world;
    const LoopbackServer server(Echo, "IP:127.0.0.1");
    const LoopbackServer impostor(Echo, "DNS:elsewhere.test");
    const auto lenient = std::make_shared<Verdict>(true);

    // A handler that accepts cannot replace a known root, nor, two lines on, a certificate made
    // for another host.
    EXPECT_TRUE(Fetch(server.Url(), lenient)->isNetworkError());
    WebRequest::trustedRootsFile = impostor.CertificateFile();
    EXPECT_TRUE(Fetch(impostor.Url(), lenient)->isNetworkError());
    WebRequest::trustedRootsFile = server.CertificateFile();
    EXPECT_TRUE(Fetch(server.Url(), std::make_shared<Verdict>(false))->isNetworkError());
    // The three refusals came before any request was sent.
    EXPECT_THAT(server.Requests(), IsEmpty());

    EXPECT_EQ(Fetch(server.Url("/ok"), lenient)->text(), "/ok");
}

TEST(WebRequest, ARequestUnderWayHoldsASimulatedClockUntilItsAnswerIsThere) {
    std::latch release(1);
    const LoopbackServer slow([&](const auto& request) { return release.wait(), Echo(request); });
    TestWorld world;
    const auto request = WebRequest::Get(slow.Url("/late"))->Send();
    // The held answer keeps the work pending, so this short wait times out.
    EXPECT_FALSE(BackgroundWork::WaitUntilNone(std::chrono::milliseconds(50)));
    release.count_down();
    EXPECT_TRUE(BackgroundWork::WaitUntilNone(std::chrono::seconds(30)));
    world.Step();
    EXPECT_TRUE(request->isDone()) << "the next frame delivers it";
    EXPECT_EQ(request->text(), "/late");
}

TEST(WebRequest, RefusesAHeaderThatWouldAddALine) {
    // The line break in the value would begin a second header, so it is refused when set, before
    // anything is sent.
    EXPECT_THROW(WebRequest::Get("")->SetRequestHeader("A", "b\r\nC: d"), Exception);
}

}  // namespace
