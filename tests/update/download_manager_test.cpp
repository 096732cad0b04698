/*
 * Runs the real DownloadManager against a local FileServer, with TestWorld stepping the frames
 * that move the scheduler on. A test serves files, adds groups and steps until the manager holds
 * none. It then judges the run by three traces: the callback lines in heard, the requests the
 * server saw, and the files left on disk.
 */
#include "update/download_manager.h"

#include <gmock/gmock.h>

#include "foundation/md5.h"
#include "foundation/singleton_initializer.h"
#include "support/test_world.h"
#include "update/file_server.h"
#include "update/update_types.h"

using namespace Zentho;
using namespace Zentho::Asset::Update;
using testing::ElementsAre, testing::UnorderedElementsAre;
using State = DownloadManager::DownloadFileState;
using Type = DownloadManager::DownloadType;

namespace {

class Scheduler : public testing::Test {
protected:
    // The members are built before this body runs, so the world and the server already exist when
    // the types are registered and the singletons created.
    Scheduler() {
        RegisterUpdateTypes();
        Utilities::SingletonInitializer::Initialize<DownloadManager>();
        Utilities::SingletonInitializer::Initialize<DownloadLauncher>();
        manager = DownloadManager::Instance();
    }

    // The record matches the served content in size and hash. It is returned by value, so a test
    // can spoil one field before handing it to a group.
    DownloadManager::DownloadFileInfo Serve(const std::string& path, const std::string& content) {
        server.Put("/" + path, content);
        return {server.Url("/" + path), path, Md5(Engine::AsBytes(content)).Hex(),
                static_cast<std::int64_t>(content.size())};
    }

    /// A group that records its files and its end under `name`.
    DownloadManager::Group Group(const std::string& name, Type type,
                                 const std::vector<DownloadManager::DownloadFileInfo>& files) {
        return std::make_shared<DownloadManager::DownloadFileGroup>(
            type, files,
            [this, name](State state, const auto&, const std::string& file) {
                heard.push_back(name + " " + file + (state == State::Finish ? "" : " failed"));
            },
            [this, name](const DownloadManager::Group& group) {
                heard.push_back(name + " ended " + std::string(ToString(group->downloadingStatus())));
            });
    }

    /// Steps until no group is left, and answers the most live workers seen.
    int RunToEnd() {
        int most = 0;
        EXPECT_TRUE(world.RunUntil([&] {
            // The count is sampled when RunUntil asks its condition, so the result is the highest
            // sample, not a proven peak. The check around it is an EXPECT because an ASSERT cannot
            // stand in a function that returns a value.
            most = std::max(most, DownloadBase::downloadThreadCount());
            return manager->groups().empty();
        }));
        return most;
    }

    TestWorld world;
    FileServer server;
    Engine::Ref<DownloadManager> manager;
    std::vector<std::string> heard;
};

TEST_F(Scheduler, FetchesAFileThatTwoGroupsWantOnce) {
    const auto shared = Serve("Data/shared.bytes", "both");
    manager->AddDownloadGroup(Group("first", Type::Update, {shared}));
    // Both groups are added before a step is taken, so the second finds the file still wanted by
    // the first. Both must hear of it although one request is sent.
    manager->AddDownloadGroup(Group("second", Type::DynamicDownload, {shared}));
    RunToEnd();
    EXPECT_THAT(heard, UnorderedElementsAre("first Data/shared.bytes", "second Data/shared.bytes", "first ended Finish",
                                            "second ended Finish"));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(world.folder.Read("files/Data/shared.bytes"), "both");
}

TEST_F(Scheduler, KeepsToTheCapAndServesTheLastGroupFirst) {
    for (const std::string name : {"a", "b", "c"}) {
        std::vector<DownloadManager::DownloadFileInfo> files;
        for (int i = 0; i < 20; ++i) files.push_back(Serve(name + "/" + std::to_string(i), std::string(20000, 'x')));
        manager->AddDownloadGroup(Group(name, Type::Update, files));
    }
    // Sixty files compete for ten workers. Group c was added last, and the first request is
    // already one of its files.
    EXPECT_LE(RunToEnd(), 10);
    EXPECT_TRUE(server.Requests().front().path.starts_with("/c/"));
    EXPECT_EQ(std::ranges::count_if(heard, [](const std::string& line) { return line.ends_with("ended Finish"); }), 3);
}

TEST_F(Scheduler, DownloadsInTheBackgroundOnlyWhenNothingElseDoes) {
    // Under these parameters the background group has at most one worker, though four files wait.
    // It is also added last, which would put it first among equal groups; /now must still be
    // requested before it.
    manager->SetParameters(1, 10);
    std::vector<DownloadManager::DownloadFileInfo> later;
    for (int i = 0; i < 4; ++i) later.push_back(Serve("later/" + std::to_string(i), "deferred"));
    const auto background = Group("background", Type::BackDownload, later);
    manager->AddDownloadGroup(Group("update", Type::Update, {Serve("now", "needed")}));
    manager->AddDownloadGroup(background);
    int mostInBackground = 0;
    ASSERT_TRUE(world.RunUntil([&] {
        mostInBackground = std::max(mostInBackground, static_cast<int>(background->workerList().size()));
        return manager->groups().empty();
    }));
    EXPECT_EQ(server.Requests().front().path, "/now");
    EXPECT_EQ(mostInBackground, 1);
    EXPECT_EQ(heard.back(), "background ended Finish");
}

TEST_F(Scheduler, ReplacesAStaleTargetWithTheVerifiedFile) {
    world.folder.Write("files/Data/a.bytes", "stale");
    manager->AddDownloadGroup(Group("update", Type::Update, {Serve("Data/a.bytes", "fresh")}));
    RunToEnd();
    EXPECT_THAT(heard, ElementsAre("update Data/a.bytes", "update ended Finish"));
    EXPECT_EQ(world.folder.Read("files/Data/a.bytes"), "fresh");
    // The temporary copy under cache is gone once the file is in place.
    EXPECT_FALSE(std::filesystem::exists(world.folder / "cache/Data/a.bytes"));
}

TEST_F(Scheduler, ClosesAStoppedGroupWithoutItsFinishCallback) {
    const auto group = Group("update", Type::Update, {Serve("Data/a.bytes", "fresh")});
    manager->AddDownloadGroup(group);
    // The group is stopped before the first step, yet the manager still has to drop it, or
    // RunToEnd would not see an empty list.
    group->Stop();
    RunToEnd();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(group->downloadingStatus(), State::Cancel);
}

TEST_F(Scheduler, GivesAFailingFileThreePasses) {
    auto wrong = Serve("Data/a.bytes", "served");
    // The content arrives whole but its hash cannot match, so each pass ends in a new request.
    // After the third the group fails, and nothing is put under files.
    wrong.md5 = std::string(32, '0');
    manager->AddDownloadGroup(Group("update", Type::Update, {wrong}));
    RunToEnd();
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(heard.back(), "update ended Failed");
    EXPECT_FALSE(std::filesystem::exists(world.folder / "files/Data/a.bytes"));
}

}  // namespace
