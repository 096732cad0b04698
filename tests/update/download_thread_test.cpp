#include "update/download_thread.h"

#include <future>

#include <gmock/gmock.h>

#include "foundation/md5.h"
#include "support/captured_log.h"
#include "support/deadline.h"
#include "support/folders.h"
#include "update/download_async.h"
#include "update/file_server.h"

using namespace Zentho::Asset::Update;
using namespace std::chrono_literals;
using State = DownloadBase::eDownloadState;
using testing::ElementsAre, testing::Field, testing::StartsWith;

namespace {

std::string Content(size_t size) {
    std::string content(size, '\0');
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i * 7 % 26);
    return content;
}

/// One attempt at a file of a server, from start to its report.
struct Attempt {
    FileServer server;
    TempFolder folder;
    std::promise<State> reported;

    std::shared_ptr<DownloadBase> Start(const std::string& path, std::int64_t size, int speed = -1) {
        DownloadBase::DownLoadDelegate delegates;
        delegates.delegate_finish = [this](State state, const auto&, DownloadBase&) { reported.set_value(state); };
        return DownloadBase::StartDownload({path, server.Url(path), folder / "temp.bytes", "", size, speed, true, 0},
                                           delegates, true);
    }
    State Wait() {
        auto report = reported.get_future();
        if (report.wait_for(20s) != std::future_status::ready) throw std::runtime_error("No report within 20 s");
        return report.get();
    }
};

TEST(DownloadThread, EndsEachAttemptAsTheServerAnswers) {
    const std::string whole = Content(1000);
    struct Case {
        std::string name;
        std::string served;
        std::string prefix;
        bool ignoreRanges;
        long resetAfter;
        State state;
        std::string left;
        std::string range;
    };
    const Case cases[] = {
        {"fresh", whole, "", false, -1, State::Finish, whole, ""},
        {"resumed", whole, whole.substr(0, 300), false, -1, State::Finish, whole, "bytes=300-"},
        {"range refused", whole, whole.substr(0, 300), true, -1, State::Finish, whole, "bytes=300-"},
        {"longer temporary file", whole, whole + "junk", false, -1, State::Finish, whole, ""},
        {"nothing left to send", whole.substr(0, 400), whole.substr(0, 500), false, -1, State::Finish,
         whole.substr(0, 500), "bytes=500-"},
        {"short body", whole.substr(0, 900), "", false, -1, State::Failed, whole.substr(0, 900), ""},
        {"long body", whole + "more", "", false, -1, State::Failed, whole, ""},
        {"reset connection", whole, "", false, 500, State::TimeOut, whole.substr(0, 500), ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        CapturedLog log;
        Attempt attempt;
        attempt.server.Put("/f.bytes", each.served);
        attempt.server.ignoreRanges = each.ignoreRanges;
        attempt.server.resetAfter = each.resetAfter;
        if (!each.prefix.empty()) attempt.folder.Write("temp.bytes", each.prefix);

        const auto worker = attempt.Start("/f.bytes", 1000);
        EXPECT_EQ(attempt.Wait(), each.state);
        EXPECT_EQ(attempt.folder.Read("temp.bytes"), each.left);
        EXPECT_THAT(attempt.server.Requests(), ElementsAre(Field(&FileServer::Request::range, each.range)));
        if (each.state == State::Finish) EXPECT_EQ(worker->fileMd5(), Zentho::Md5(Engine::AsBytes(each.left)).Hex());
        worker->Stop();
    }
}

TEST(DownloadThread, SendsNoRequestForAWholeTemporaryFile) {
    Attempt attempt;
    attempt.folder.Write("temp.bytes", Content(1000));
    const auto worker = attempt.Start("/f.bytes", 1000);
    EXPECT_EQ(attempt.Wait(), State::Finish);
    EXPECT_TRUE(attempt.server.Requests().empty());
    EXPECT_EQ(worker->fileMd5(), Zentho::Md5(Engine::AsBytes(Content(1000))).Hex());
    worker->Stop();
}

TEST(DownloadThread, CallsAFullDiskNoMemory) {
    Attempt attempt;
    attempt.server.Put("/f.bytes", Content(5000));
    DownloadBase::DownLoadDelegate delegates;
    delegates.delegate_finish = [&](State state, const auto&, DownloadBase&) { attempt.reported.set_value(state); };
    const auto worker = DownloadBase::StartDownload(
        {"f.bytes", attempt.server.Url("/f.bytes"), "/dev/full", "", 5000, -1, true, 0}, delegates, true);
    EXPECT_EQ(attempt.Wait(), State::NoMemory);
    worker->Stop();
}

TEST(DownloadThread, EncodesWhatAnAddressCannotHold) {
    Attempt attempt;
    const auto worker = attempt.Start("/dir/a#b c\xC3\xA9.bytes", 10);
    EXPECT_EQ(attempt.Wait(), State::TimeOut);
    const auto requests = attempt.server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/dir/a%23b%20c%C3%A9.bytes");
    EXPECT_THAT(requests[0].query, testing::MatchesRegex("t=[0-9]0"));
    worker->Stop();
}

TEST(DownloadThread, KeepsToItsSpeedByTheSecond) {
    Attempt attempt;
    attempt.server.Put("/f.bytes", Content(3 * 1024));
    const auto started = std::chrono::steady_clock::now();
    const auto worker = attempt.Start("/f.bytes", 3 * 1024, 1);
    EXPECT_EQ(attempt.Wait(), State::Finish);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 2s);
    worker->Stop();
}

TEST(DownloadThread, EndsItsThreadWhenStoppedOnce) {
    Attempt attempt;
    attempt.server.Put("/f.bytes", Content(100));
    const auto worker = attempt.Start("/f.bytes", 100);
    EXPECT_EQ(attempt.Wait(), State::Finish);
    ASSERT_TRUE(WaitFor([&] { return worker->IsComplete(); }));
    EXPECT_EQ(DownloadBase::downloadThreadCount(), 1);

    worker->Stop();
    worker->Stop();
    // The thread says that it has stopped just before it leaves the count.
    const auto patience = std::chrono::steady_clock::now() + 10s;
    while ((!worker->IsStoped() || DownloadBase::downloadThreadCount() != 0) &&
           std::chrono::steady_clock::now() < patience)
        std::this_thread::yield();
    EXPECT_TRUE(worker->IsStoped());
    EXPECT_EQ(DownloadBase::downloadThreadCount(), 0);
}

TEST(DownloadThread, CancelsAStalledTransfer) {
    Attempt attempt;
    attempt.server.Put("/f.bytes", Content(100000));
    attempt.server.stallAfter = 1000;
    const auto worker = std::static_pointer_cast<DownloadThread>(attempt.Start("/f.bytes", 100000));
    while (worker->downloadedSize() == 0) std::this_thread::sleep_for(10ms);
    worker->Cancel();
    EXPECT_EQ(attempt.Wait(), State::Cancel);
    worker->Stop();
}

}  // namespace

namespace {

TEST(DownloadAsync, FetchesDynamicFilesFromTheStartWhenSwitchedOn) {
    DownloadBase::useSyncDownload = true;
    Attempt attempt;
    const std::string whole = Content(5000);
    attempt.server.Put("/d.bytes", whole);
    attempt.folder.Write("temp.bytes", whole.substr(0, 300));
    DownloadBase::DownLoadDelegate delegates;
    delegates.delegate_finish = [&](State state, const auto&, DownloadBase&) { attempt.reported.set_value(state); };
    const auto worker = DownloadBase::StartDownload(
        {"d.bytes", attempt.server.Url("/d.bytes"), attempt.folder / "temp.bytes", "", 5000, -1, true, 2}, delegates,
        true);
    ASSERT_TRUE(std::dynamic_pointer_cast<DownloadAsync>(worker));
    EXPECT_EQ(attempt.Wait(), State::Finish);
    EXPECT_EQ(attempt.folder.Read("temp.bytes"), whole);
    EXPECT_THAT(attempt.server.Requests(), ElementsAre(Field(&FileServer::Request::range, "")));
    EXPECT_EQ(worker->fileMd5(), Zentho::Md5(Engine::AsBytes(whole)).Hex());
    worker->Stop();
}

}  // namespace
