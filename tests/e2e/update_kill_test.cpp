#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gmock/gmock.h>

#include "e2e/update_site.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using Files = std::map<std::string, UpdateSite::Extra>;

/// Large enough that kills land in the middle of transfers.
constexpr size_t kFileSize = size_t{4} << 20;

Files Version(unsigned seed) {
    Files files;
    for (unsigned i = 0; i < 8; ++i)
        files["Data/Extra/file" + std::to_string(i) + ".bytes"] = {Filler(kFileSize, seed * 100 + i)};
    return files;
}

class KilledUpdates : public UpdateSite {
protected:
    /// Every file of the persistent folder is one that the server or the package holds, whole: of this version or
    /// of the one before.
    void ExpectNothingPartial(const Files& current, const Files& previous) const {
        for (const auto& entry : fs::recursive_directory_iterator(data / "files")) {
            if (!entry.is_regular_file()) continue;
            const std::string path = fs::relative(entry.path(), data / "files").string();
            // What is being written beside its place is never read as content.
            if (path.ends_with(".draft") || path.ends_with(".part")) continue;
            if (const auto extra = current.find(path); extra != current.end()) {
                const std::string content = Installed(path);
                EXPECT_TRUE(content == extra->second.content || content == previous.at(path).content) << path;
            } else if (path != "update.info") {
                EXPECT_TRUE(fs::exists(BuildFolder() / "content/server" / path)) << path;
            }
        }
    }
};

TEST_F(KilledUpdates, NeverLeaveAPartialFileAndEndEqualToTheServer) {
    unsigned version = 1;
    Files previous = Version(version);
    Files current = previous;
    Publish(current);

    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> moment(0, 400);
    int interrupted = 0;
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        Process& client = Update(true);
        const bool downloading = client.WaitFor("update result NeedConfirmRequire", 20s);
        if (downloading) std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        client.Signal(SIGKILL);
        client.Wait();
        const bool done = client.Output().find("update result UpdateSuccess") != std::string::npos;
        ExpectNothingPartial(current, previous);
        if (!done) {
            interrupted += downloading;
            continue;
        }
        // An update that got through is followed by the next version.
        previous = std::exchange(current, Version(++version));
        Publish(current);
    }
    EXPECT_GT(interrupted, 10);

    Process& client = Update(true);
    ASSERT_TRUE(client.WaitFor("GameMain.Start"));
    client.Signal(SIGTERM);
    client.Wait();
    for (const auto& [path, extra] : current) EXPECT_TRUE(Installed(path) == extra.content) << path;
    const auto requests = server->Requests();
    EXPECT_TRUE(std::ranges::any_of(requests, [](const auto& request) {
        return request.path.starts_with("/Data/Extra/") && request.range != "-" && request.status == 206;
    }));
}

}  // namespace
