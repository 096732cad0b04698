/*
 * Runs a real download worker against the development server's resource tree, to check that a
 * partial file is completed and that a path cannot climb out of the tree. Fetch turns the worker's
 * asynchronous report into a return value.
 */
#include <future>

#include <gmock/gmock.h>

#include "support/dev_server.h"
#include "support/folders.h"
#include "update/download_thread.h"

using namespace Zentho::Asset::Update;
using namespace std::chrono_literals;
using State = DownloadBase::eDownloadState;

namespace {

/// What a worker makes of one file of the local resource server.
State Fetch(const std::string& url, const std::string& temporary, std::int64_t size) {
    std::promise<State> reported;
    DownloadBase::DownLoadDelegate delegates;
    // Refers to the local promise, so the worker has to be aborted or stopped before Fetch
    // returns.
    delegates.delegate_finish = [&](State state, const auto&, DownloadBase&) { reported.set_value(state); };
    const auto worker = DownloadBase::StartDownload({"f", url, temporary, "", size, -1, true, 0}, delegates, true);
    auto report = reported.get_future();
    if (report.wait_for(20s) != std::future_status::ready) {
        // Aborted, it reports nothing to what is about to go.
        worker->Abort();
        ADD_FAILURE() << "No report within 20 s";
        return State::Failed;
    }
    const State state = report.get();
    worker->Stop();
    return state;
}

TEST(ResourceServer, ResumesWithRangesAndKeepsToItsTree) {
    TempFolder tree;
    tree.Write("tree/Data/a b.bytes", std::string(5000, 'a') + std::string(5000, 'b'));
    tree.Write("secret.txt", "outside");
    const DevServer server({"--resources", tree / "tree"});
    const std::string root = server.Address("resources");

    tree.Write("partial", std::string(5000, 'a'));
    EXPECT_EQ(Fetch(root + "/Data/a b.bytes", tree / "partial", 10000), State::Finish);
    EXPECT_EQ(tree.Read("partial"), std::string(5000, 'a') + std::string(5000, 'b'));

    // Decoded, the path climbs from tree/Data to the folder holding secret.txt. Size 7 is that
    // file's true length, so a wrong size cannot explain the failure.
    EXPECT_EQ(Fetch(root + "/Data/%2e%2e/%2e%2e/secret.txt", tree / "stolen", 7), State::TimeOut);
    EXPECT_EQ(tree.Read("stolen"), "");
}

}  // namespace
