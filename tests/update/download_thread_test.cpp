/*
 * Runs single download workers against a local server that can stall, reset or ignore ranges, and
 * checks the reported state, the temporary file and the requests sent. Attempt drives one worker
 * without frames, and its promise carries the report from the worker to the test. Watched runs the
 * same checks on both kinds of worker while TestWorld steps the frames, which a restart depends
 * on. A finished thread lives on until it is stopped, so tests end with Stop or Abort.
 */
#include "update/download_thread.h"

#include <future>
#include <mutex>

#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "foundation/md5.h"
#include "foundation/singleton_initializer.h"
#include "support/captured_log.h"
#include "support/deadline.h"
#include "support/folders.h"
#include "support/test_world.h"
#include "update/download_async.h"
#include "update/download_manager.h"
#include "update/file_server.h"
#include "update/update_types.h"

using namespace Zentho::Asset::Update;
using namespace std::chrono_literals;
using State = DownloadBase::eDownloadState;
using testing::ElementsAre, testing::Field, testing::StartsWith;

namespace {

std::string Content(size_t size) {
    std::string content(size, '\0');
    // The letters step by 7 and repeat after 26 bytes, starting a, h, o. A piece written at a
    // wrong offset therefore shows, unless it is off by a multiple of 26.
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i * 7 % 26);
    return content;
}

/// One attempt at a file of a server, from start to its report.
struct Attempt {
    FileServer server;
    TempFolder folder;
    std::promise<State> reported;

    /// `type` is the download manager's: 0 for an update, 1 in the background, 2 on demand.
    std::shared_ptr<DownloadBase> Start(const std::string& path, std::int64_t size, int speed = -1, int type = 0) {
        DownloadBase::DownLoadDelegate delegates;
        // The callback holds this, so the attempt must stay in place and outlive the worker's
        // report. A promise takes one value, so a second report would throw.
        delegates.delegate_finish = [this](State state, const auto&, DownloadBase&) { reported.set_value(state); };
        return DownloadBase::StartDownload({path, server.Url(path), folder / "temp.bytes", "", size, speed, true, type},
                                           delegates, true);
    }
    /// A transfer of a file that the server stops sending after its first kilobyte, once those bytes have come.
    std::shared_ptr<DownloadBase> StartStalled(int type = 0) {
        server.Put("/f.bytes", Content(100000));
        server.stallAfter = 1000;
        auto worker = Start("/f.bytes", 100000, -1, type);
        // Waiting for the first bytes makes sure that the caller acts on a transfer under way and
        // not on one still connecting. A helper that returns a value cannot use ASSERT, so it
        // throws.
        if (!WaitFor([&] { return worker->downloadedSize() != 0; })) throw std::runtime_error("No bytes within 30 s");
        return worker;
    }
    State Wait() {
        // A promise hands out its future once, so Wait can be called once for an attempt.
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
    // The worker is told 1000 bytes in all cases. With 300 on disk it asks for the rest, and
    // starts over if the server sends everything. A temporary file of 1004 bytes is too long to
    // resume and is fetched anew. With 500 on disk and 400 on the server nothing can follow, which
    // counts as Finish with those 500 bytes. A body of 1004 bytes fails, with the file cut at
    // 1000. A reset is TimeOut, and the 500 bytes received stay.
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
        // Exactly one request is allowed: the worker does not retry by itself.
        EXPECT_THAT(attempt.server.Requests(), ElementsAre(Field(&FileServer::Request::range, each.range)));
        // The hash covers the whole file, including the 300 bytes that a resumed attempt found on
        // disk and did not fetch.
        if (each.state == State::Finish) EXPECT_EQ(worker->fileMd5(), Zentho::Md5(Engine::AsBytes(each.left)).Hex());
        worker->Stop();
    }
}

TEST(DownloadThread, SendsNoRequestForAWholeTemporaryFile) {
    Attempt attempt;
    attempt.folder.Write("temp.bytes", Content(1000));
    // The server has no such file, so Finish can come from the disk alone. The hash must still be
    // worked out from it.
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
    // On Linux, writing to /dev/full fails as if the disk had no space left. Attempt::Start fixes
    // the target inside its folder, so the download is started directly.
    const auto worker = DownloadBase::StartDownload(
        {"f.bytes", attempt.server.Url("/f.bytes"), "/dev/full", "", 5000, -1, true, 0}, delegates, true);
    EXPECT_EQ(attempt.Wait(), State::NoMemory);
    worker->Stop();
}

TEST(DownloadThread, EncodesWhatAnAddressCannotHold) {
    Attempt attempt;
    // Nothing is served at this path; what counts is the request. A bare # would cut the address
    // off as a fragment, and the accented letter is two UTF-8 bytes, encoded one by one. The
    // slashes stay.
    const auto worker = attempt.Start("/dir/a#b c\xC3\xA9.bytes", 10);
    EXPECT_EQ(attempt.Wait(), State::TimeOut);
    const auto requests = attempt.server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/dir/a%23b%20c%C3%A9.bytes");
    // The query is two digits ending in 0, such as t=30.
    EXPECT_THAT(requests[0].query, testing::MatchesRegex("t=[0-9]0"));
    worker->Stop();
}

TEST(DownloadThread, KeepsToItsSpeedByTheSecond) {
    Attempt attempt;
    attempt.server.Put("/f.bytes", Content(3 * 1024));
    const auto started = std::chrono::steady_clock::now();
    const auto worker = attempt.Start("/f.bytes", 3 * 1024, 1);
    EXPECT_EQ(attempt.Wait(), State::Finish);
    // At a speed of 1 the 3 KB go out as one kilobyte a second. The first needs no wait, so two
    // seconds is the least and not three.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 2s);
    worker->Stop();
}

TEST(DownloadThread, EndsItsThreadWhenStoppedOnce) {
    Attempt attempt;
    attempt.server.Put("/f.bytes", Content(100));
    const auto worker = attempt.Start("/f.bytes", 100);
    EXPECT_EQ(attempt.Wait(), State::Finish);
    ASSERT_TRUE(WaitFor([&] { return worker->IsComplete(); }));
    // The report does not end the thread: it is complete but still counted until Stop.
    EXPECT_EQ(DownloadBase::downloadThreadCount(), 1);

    worker->Stop();
    // A second Stop must change nothing, or the count could miss 0 below.
    worker->Stop();
    // The thread says that it has stopped just before it leaves the count.
    const auto patience = std::chrono::steady_clock::now() + 10s;
    // The deadline turns a thread that does not end into a failed check and not a hang.
    while ((!worker->IsStoped() || DownloadBase::downloadThreadCount() != 0) &&
           std::chrono::steady_clock::now() < patience)
        std::this_thread::yield();
    EXPECT_TRUE(worker->IsStoped());
    EXPECT_EQ(DownloadBase::downloadThreadCount(), 0);
}

TEST(DownloadThread, CancelsAStalledTransfer) {
    Attempt attempt;
    const auto worker = attempt.StartStalled();
    // The server sends nothing more, so the report can come from the cancellation alone.
    worker->Cancel();
    EXPECT_EQ(attempt.Wait(), State::Cancel);
    worker->Stop();
}

TEST(DownloadThread, HoldsASimulatedClockUntilItReportsUnlessInTheBackground) {
    struct Case {
        const char* name;
        int type;
        bool async;
        bool holds;
    };
    const Case cases[] = {
        {"an update's file", 0, false, true},
        {"a file that is needed now", 2, true, true},
        {"a file for later", 1, false, false},
    };
    for (const auto& [name, type, async, holds] : cases) {
        SCOPED_TRACE(name);
        // The worker's class is chosen when the download starts, so the switch is set first. True
        // gives DownloadAsync for type 2. The member is static and keeps its value after the test.
        DownloadBase::useSyncDownload = async;
        Attempt attempt;
        const auto worker = attempt.StartStalled(type);
        EXPECT_EQ(std::dynamic_pointer_cast<DownloadAsync>(worker) != nullptr, async);
        // WaitUntilNone answers true when no work is held, or becomes so within the time. A held
        // clock therefore costs the full 50 ms and answers false.
        EXPECT_EQ(Engine::BackgroundWork::WaitUntilNone(50ms), !holds);

        worker->Cancel();
        EXPECT_EQ(attempt.Wait(), State::Cancel);
        EXPECT_TRUE(Engine::BackgroundWork::WaitUntilNone(10s)) << "once its report is out";
        worker->Stop();
    }
}

TEST(DownloadThread, HoldsNoSimulatedClockWhileSuspended) {
    Attempt attempt;
    const auto worker = attempt.StartStalled();
    EXPECT_FALSE(Engine::BackgroundWork::WaitUntilNone(50ms));
    // Suspend itself lets go of the clock, so a paused worker cannot block simulated time. It can
    // still be cancelled, and then reports.
    worker->Suspend();
    EXPECT_TRUE(Engine::BackgroundWork::WaitUntilNone(50ms)) << "at once, even before the thread sees it";
    worker->Cancel();
    EXPECT_EQ(attempt.Wait(), State::Cancel);
    EXPECT_TRUE(Engine::BackgroundWork::WaitUntilNone(10s));
    worker->Stop();
}

}  // namespace

namespace {

TEST(DownloadAsync, FetchesDynamicFilesFromTheStartWhenSwitchedOn) {
    DownloadBase::useSyncDownload = true;
    Attempt attempt;
    const std::string whole = Content(5000);
    attempt.server.Put("/d.bytes", whole);
    // These 300 bytes would make the thread worker ask for a range. DownloadAsync ignores them,
    // sends no range and replaces the file.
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

namespace {

/// Workers whose starts are watched each frame, as the scheduler's host does.
class Watched : public testing::TestWithParam<bool> {
protected:
    struct Report {
        State state;
        std::string name;
        bool operator==(const Report&) const = default;
        // GoogleTest finds this function by the argument's type and prints a readable state and
        // name when a comparison fails.
        friend void PrintTo(const Report& report, std::ostream* out) {
            *out << static_cast<int>(report.state) << " " << report.name;
        }
    };

    Watched() {
        // The test parameter picks the worker: false the thread, true DownloadAsync. It takes
        // effect because Info asks for type 2, the on-demand kind.
        DownloadBase::useSyncDownload = GetParam();
        Zentho::RegisterUpdateTypes();
        Zentho::Utilities::SingletonInitializer::Initialize<DownloadManager>();
    }

    DownloadBase::DownloadInfo Info(const std::string& name, std::int64_t size, int speed = -1) {
        return {name, server.Url("/" + name), world.folder / ("cache/" + name), "", size, speed, true, 2};
    }
    std::shared_ptr<DownloadBase> Start(const std::string& name, std::int64_t size, int speed = -1) {
        DownloadBase::DownLoadDelegate delegates;
        delegates.delegate_finish = [this](State state, const DownloadBase::DownloadInfo& info, DownloadBase&) {
            // The report may come from a worker's thread while the test reads the list, so both
            // sides take the lock. Reports returns a copy for the same reason.
            const std::scoped_lock lock(mLock);
            mReports.push_back({state, info.name});
        };
        return DownloadBase::StartDownload(Info(name, size, speed), delegates, true);
    }
    std::vector<Report> Reports() {
        const std::scoped_lock lock(mLock);
        return mReports;
    }
    bool Reported(size_t count) {
        // Steps frames while it waits. A plain sleep would hold up a restart that is carried out
        // by a frame.
        return world.RunUntil([&] { return Reports().size() >= count; });
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests()) paths.push_back(request.path);
        return paths;
    }

    // Members are destroyed from the last to the first, so the lock and the list outlive the world
    // and the server, and a late report still finds them.
    std::mutex mLock;  // guards mReports
    std::vector<Report> mReports;
    FileServer server;
    TestWorld world;
};

INSTANTIATE_TEST_SUITE_P(BothWorkers, Watched, testing::Bool(),
                         [](const auto& kind) { return kind.param ? "Async" : "Thread"; });

// The attempt that is called off still reads its own information while the new one is handed in.
TEST_P(Watched, StartsAgainWithNewInformationOnceTheRunningAttemptHasEnded) {
    server.Put("/old.bytes", Content(100000));
    server.Put("/new.bytes", Content(3000));
    server.stallAfter = 1000;
    const auto worker = Start("old.bytes", 100000);
    ASSERT_TRUE(world.RunUntil([&] { return worker->downloadedSize() > 0; }));
    // Lifted before the restart, or new.bytes would stop after 1000 of its 3000 bytes.
    server.stallAfter = -1;

    // The running attempt is called off first and reports under its old name. The new one starts
    // after that, so the two reports and requests come in this order.
    worker->Start(Info("new.bytes", 3000));
    ASSERT_TRUE(Reported(2));
    EXPECT_THAT(Reports(), ElementsAre(Report{State::Cancel, "old.bytes"}, Report{State::Finish, "new.bytes"}));
    EXPECT_THAT(Paths(), ElementsAre("/old.bytes", "/new.bytes"));
    EXPECT_EQ(world.folder.Read("cache/new.bytes"), Content(3000));
    EXPECT_EQ(worker->Info().name, "new.bytes");
    ASSERT_TRUE(world.RunUntil([&] { return !worker->IsRunning(); }));
    // The cancellation that ended the old attempt must not stay behind in the control state.
    EXPECT_EQ(worker->controlState(), DownloadBase::eControlState::Start);
    worker->Stop();
}

TEST_P(Watched, SaysItIsSuspendedUntilStartedAgain) {
    server.Put("/f.bytes", Content(64 * 1024));
    // At 32 KB a second the 64 KB take long enough for the suspension to catch the transfer
    // midway.
    const auto worker = Start("f.bytes", 64 * 1024, 32);
    ASSERT_TRUE(world.RunUntil([&] { return worker->downloadedSize() > 0; }));
    worker->Suspend();
    EXPECT_TRUE(worker->IsSuspend());
    // Suspending again must not work as a switch and set the worker going.
    worker->Suspend();
    EXPECT_TRUE(worker->IsSuspend());

    // This is checked for the thread alone; whether DownloadAsync goes on receiving while
    // suspended is left open.
    if (!GetParam()) {
        // The thread waits at its next piece, and nothing more arrives.
        ASSERT_TRUE(world.RunUntil([&] { return worker->workState() == DownloadBase::eWorkState::Waiting; }));
        const int held = worker->downloadedSize();
        const auto until = std::chrono::steady_clock::now() + 300ms;
        ASSERT_TRUE(world.RunUntil([&] { return std::chrono::steady_clock::now() > until; }));
        EXPECT_EQ(worker->downloadedSize(), held);
        EXPECT_TRUE(Reports().empty());
    }

    // Start without information goes on with the same attempt, unlike the restart with new
    // information above.
    worker->Start();
    ASSERT_TRUE(Reported(1));
    ASSERT_TRUE(world.RunUntil([&] { return !worker->IsSuspend() && !worker->IsRunning(); }));
    // Going on is not starting over: one request and one report, whichever worker it is.
    const auto until = std::chrono::steady_clock::now() + 300ms;
    // Another 300 ms of frames give a second report or request the time to appear before both are
    // counted.
    ASSERT_TRUE(world.RunUntil([&] { return std::chrono::steady_clock::now() > until; }));
    EXPECT_THAT(Reports(), ElementsAre(Report{State::Finish, "f.bytes"}));
    EXPECT_EQ(world.folder.Read("cache/f.bytes"), Content(64 * 1024));
    EXPECT_EQ(server.Requests().size(), 1u);
    worker->Stop();
}

TEST(DownloadThread, EndsAStalledTransferWithoutAReportWhenAborted) {
    Attempt attempt;
    const auto worker = attempt.StartStalled();

    worker->Abort();
    // The thread has to be gone before the promise is looked at, so no report can follow the
    // check. Unlike Cancel, Abort leaves the promise unset and needs no Stop after it.
    EXPECT_TRUE(WaitFor([&] { return worker->IsStoped() && DownloadBase::downloadThreadCount() == 0; }, 10s));
    EXPECT_EQ(attempt.reported.get_future().wait_for(0s), std::future_status::timeout);
}

}  // namespace
