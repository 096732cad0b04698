/*
 * Drives whole updates of UpdateManager against a local FileServer and a temporary folder, and
 * checks the results, the files installed and the requests made. The fixture plays the launcher:
 * Update() starts a run and pumps frames, OnResult answers the manager's questions and records the
 * result that ends the run. Server content, request log and installed files last for a whole test,
 * so a second Update() continues from what the first left behind, and request counts add up over
 * the runs.
 */
#include "update/update_manager.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "engine/core/application.h"
#include "engine/core/text.h"
#include "foundation/file_system.h"
#include "foundation/foundation_types.h"
#include "foundation/lzma.h"
#include "foundation/md5.h"
#include "foundation/singleton_initializer.h"
#include "support/test_world.h"
#include "update/file_server.h"
#include "update/update_types.h"

using namespace Zentho;
using namespace Zentho::Asset::Update;
using testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
using Result = UpdateManager::UpdateResult;

namespace {

struct ServedFile {
    std::string path;
    std::string content;
    // With type 0 the update itself fetches the file. Type 2 leaves it to the on-demand check or
    // the background download.
    int type = 0;
    /// Listed in place of the content's own MD5.
    std::string md5 = {};
};

// Sizes come from the real content, while the MD5 can be overridden to make the list disagree with
// the file. Paths are inserted without XML escaping, so they must not contain markup characters.
std::string ListDocument(const std::vector<ServedFile>& files) {
    std::string document = "<FileList>";
    for (const ServedFile& file : files) {
        const std::string md5 = file.md5.empty() ? Md5(Engine::AsBytes(file.content)).Hex() : file.md5;
        document += fmt::format("<File><path>{}</path><md5>{}</md5><size>{}</size><type>{}</type></File>", file.path,
                                Engine::ToLower(md5), file.content.size(), file.type);
    }
    return document + "</FileList>";
}

// Both the remote update.info and the package's embed.info are expected in this LZMA form; the
// installed update.info is plain text.
std::string Packed(const std::string& text) {
    return std::string(Engine::AsText(IO::Lzma::Encode(Engine::AsBytes(text))));
}

/// The launcher's part, played by the test: it agrees to everything and deletes what it is told to.
class UpdateTest : public testing::Test {
protected:
    // Sets up a baseline that tests then change in parts: a server configuration, remote version
    // 1.2.3 and a package that lists no files. The remote file list is not part of it and has to
    // come from Serve() or a direct Put.
    UpdateTest() {
        RegisterFoundationTypes();
        RegisterUpdateTypes();
        Utilities::SingletonInitializer::Initialize<DownloadManager>();
        Utilities::SingletonInitializer::Initialize<UpdateManager>();
        Utilities::SingletonInitializer::Initialize<DownloadLauncher>();
        manager = UpdateManager::Instance();
        manager->UpdateResultCallback = [this](Result result) { OnResult(result); };
        // Both vectors grow together, so the same index in each belongs to one report.
        manager->UpdateProgressCallback = [this](const std::string& tip, float value) {
            progress.push_back(value);
            tips.push_back(tip);
        };
        Configure();
        server.Put("/res/VersionData/ResVersion.info",
                   "<VersionInfo><Version><Big>1</Big><Small>2</Small><Tiny>3</Tiny>"
                   "<Platform>Android</Platform></Version></VersionInfo>");
        world.folder.Write("package/embed.info", Packed("<FileList/>"));
    }

    /// The server's configuration, with more elements inside "zentho/server", its "android" and "zentho" itself.
    void Configure(const std::string& inServer = {}, const std::string& android = {}, const std::string& root = {}) {
        // Replaces the whole document, so elements passed to an earlier call are gone unless they
        // are passed again.
        server.Put("/Servers/local.info",
                   fmt::format("<zentho><server><android><res_url>{}</res_url>{}</android>{}</server>{}</zentho>",
                               server.Url("/res"), android, inServer, root));
    }

    // Replaces the remote list, but files put by an earlier call stay on the server even when the
    // new list leaves them out.
    void Serve(const std::vector<ServedFile>& files) {
        for (const ServedFile& file : files) server.Put("/res/" + file.path, file.content);
        server.Put("/res/update.info", Packed(ListDocument(files)));
    }

    /// Runs an update to its first result that the launcher would show, or to success.
    Result Update() {
        results.clear();
        auto entry = std::make_shared<CommonDefine::BuildConfig::ServerInfo>();
        // Matches the name of the document that Configure puts at /Servers/local.info.
        entry->id = "local";
        entry->res_root = server.Url("");
        manager->StartUpdate(entry);
        // The condition doubles as the frame hook, so eachFrame runs before the result is looked
        // at. If the run never ends, the expectation fails and Update() returns NONE.
        EXPECT_TRUE(world.RunUntil([&] {
            if (eachFrame) eachFrame();
            return finalResult != Result::NONE;
        }));
        // Reset for the next call, which would otherwise stop at its first check with the old
        // result.
        return std::exchange(finalResult, Result::NONE);
    }

    // The three "Need" results handled here are questions, answered by resuming at once. Any other
    // result, NeedConfirmPackage included, stops the manager and ends the wait in Update().
    void OnResult(Result result) {
        results.push_back(result);
        switch (result) {
            case Result::NeedRemoveFile:
                // Sampled before the deletion, to show whether the old list was still there when
                // the manager asked.
                localListAtRemoval = IO::FileSystem::Exists(Local("update.info"));
                // With deletes off the manager is resumed all the same, as if the files were gone.
                if (deletes) {
                    for (const std::string& file : manager->GetExpiredFiles()) IO::FileSystem::DeleteFile(file);
                }
                return manager->ResumeUpdate();
            case Result::NeedConfirmRequire:
            case Result::NeedCleanCache: return manager->ResumeUpdate();
            default: manager->StopUpdate(); finalResult = result;
        }
    }

    std::string Local(const std::string& path) const { return world.folder / ("files/" + path); }
    // Counts requests, not distinct files, so a retry counts again. Lists, configuration and
    // anything outside Data/, such as AssetBundles/, are left out.
    size_t FileRequests() const {
        size_t count = 0;
        for (const auto& request : server.Requests()) count += request.path.starts_with("/res/Data/");
        return count;
    }

    TestWorld world;
    FileServer server;
    Engine::Ref<UpdateManager> manager;
    std::vector<Result> results;
    std::vector<float> progress;
    std::vector<std::string> tips;
    /// Called each frame while an update runs, as the launcher does.
    std::function<void()> eachFrame;
    Result finalResult = Result::NONE;
    // Stays empty unless a run asks for files to be removed, so comparing it with false also
    // proves that the question came.
    std::optional<bool> localListAtRemoval;
    /// Off for files that cannot be deleted.
    bool deletes = true;
};

TEST(UpdateManager, WritesSizesInWholeKilobytesUpToAMegabyte) {
    // Kilobytes round up: 1025 bytes make 2KB. A negative size counts as 0, and 1048576 is the
    // first size here shown in megabytes. INT64_MAX catches a round-up that adds before dividing,
    // which would overflow; the right answer is 2^53 KB.
    const std::pair<std::int64_t, bool> sizes[] = {{-5, false},      {1, false},        {1025, false},
                                                   {1048576, false}, {INT64_MAX, true}, {INT64_MAX, false}};
    std::vector<std::string> written;
    for (const auto& [size, onlyKb] : sizes) written.push_back(UpdateManager::CalcSizeReadable(size, onlyKb));
    EXPECT_THAT(written, ElementsAre("0KB", "1KB", "2KB", "1.0MB", "9007199254740992KB", "8796093022208.0MB"));
}

TEST_F(UpdateTest, InstallsOnceThenFetchesOnlyWhatChanged) {
    const std::vector<ServedFile> first = {{"Data/a.bytes", "alpha"}, {"Data/b.bytes", std::string(5000, 'b')}};
    Serve(first);
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_THAT(results, ElementsAre(Result::NeedConfirmRequire, Result::UpdateSuccess));
    EXPECT_EQ(world.folder.Read("files/Data/b.bytes"), first[1].content);
    EXPECT_EQ(world.folder.Read("files/update.info"), ListDocument(first));
    EXPECT_EQ(FileRequests(), 2u);
    EXPECT_EQ(UpdateManager::RemoteVersion->ToString(), "1.2.3");
    // The last fifth of the scale belongs to the two files: 80 + 20 * 1/2 = 90 goes with tip
    // "1/2", and 100 with "2/2". The closing 80 is a separate report without a tip.
    EXPECT_THAT(progress, ElementsAre(0, 5, 6, 7, 10, 80, 90, 100, 80));
    EXPECT_THAT(tips, ElementsAre("", "", "", "", "", "", "1/2", "2/2", ""));

    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_THAT(results, ElementsAre(Result::UpdateSuccess));
    // Still 2 in total: the second run fetched no file and, as the results show, asked nothing.
    EXPECT_EQ(FileRequests(), 2u);

    Serve({{"Data/a.bytes", "alpha, changed"}, first[1]});
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_THAT(results, ElementsAre(Result::NeedRemoveFile, Result::NeedConfirmRequire, Result::UpdateSuccess));
    // The old list is gone before any file is deleted, so a run broken off here leaves no list
    // that vouches for missing files.
    EXPECT_EQ(localListAtRemoval, false);
    EXPECT_EQ(world.folder.Read("files/Data/a.bytes"), "alpha, changed");
    // One more than before, for the changed file alone.
    EXPECT_EQ(FileRequests(), 3u);
}

TEST_F(UpdateTest, HashesWhatNoLocalListVouchesFor) {
    const std::vector<ServedFile> files = {{"Data/a.bytes", "alpha"}, {"Data/b.bytes", "beta"}};
    Serve(files);
    // Files are present but update.info is not, so their content has to be checked. The first
    // equals the served one and is kept without a request; the second differs, is offered for
    // removal and is fetched.
    world.folder.Write("files/Data/a.bytes", "alpha");
    world.folder.Write("files/Data/b.bytes", "stale");
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_THAT(results, ElementsAre(Result::NeedRemoveFile, Result::NeedConfirmRequire, Result::UpdateSuccess));
    EXPECT_EQ(FileRequests(), 1u);
    EXPECT_EQ(world.folder.Read("files/Data/b.bytes"), "beta");
}

TEST_F(UpdateTest, ReplacesAStaleFileThatCouldNotBeDeleted) {
    // The package's copy of one is current, so without the stale file nothing would be fetched for it.
    const std::vector<ServedFile> files = {{"Data/a.bytes", "alpha"}, {"Data/b.bytes", "beta"}};
    // Only the list is written; the package holds neither file. A manager that went by this list
    // alone would make no request.
    world.folder.Write("package/embed.info", Packed(ListDocument(files)));
    Serve(files);
    world.folder.Write("files/Data/a.bytes", "stale");
    world.folder.Write("files/Data/b.bytes", "stale too");
    deletes = false;
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_THAT(results, ElementsAre(Result::NeedRemoveFile, Result::NeedConfirmRequire, Result::UpdateSuccess));
    EXPECT_EQ(world.folder.Read("files/Data/a.bytes"), "alpha");
    EXPECT_EQ(world.folder.Read("files/Data/b.bytes"), "beta");
    // Both stale copies are still in place when the run resumes, and both have to be overwritten
    // by a download.
    EXPECT_EQ(FileRequests(), 2u);
}

TEST_F(UpdateTest, FailsAfterThreePassesAndInstallsNothingThatIsWrong) {
    // The listed MD5 does not fit "alpha", so every download of it is rejected. One request per
    // pass gives the 3 below.
    Serve({{"Data/a.bytes", "alpha", 0, std::string(32, '0')}});
    EXPECT_EQ(Update(), Result::OtherError);
    EXPECT_EQ(FileRequests(), 3u);
    EXPECT_FALSE(IO::FileSystem::Exists(Local("Data/a.bytes")));
    // Without a saved list the next run cannot take the failed install for a complete one.
    EXPECT_FALSE(IO::FileSystem::Exists(Local("update.info")));
    EXPECT_THAT(world.Warnings(), Contains(HasSubstr("md5 error")));
}

TEST_F(UpdateTest, LeavesDynamicFilesToTheOnDemandCheck) {
    Serve({{"Data/a.bytes", "alpha"}, {"AssetBundles/big.vq", "bundle", 2}});
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    // The bundle lies outside Data/ and would not show in this count. That it was not fetched is
    // shown by the next check, which finds no local copy.
    EXPECT_EQ(FileRequests(), 1u);
    EXPECT_FALSE(UpdateManager::CheckResourceExist("AssetBundles/big.vq", true));
    EXPECT_TRUE(UpdateManager::CheckResourceExist("AssetBundles/big.vq", false));

    std::vector<bool> heard;
    const auto record = [&](bool done) { heard.push_back(done); };
    // All three calls return false because the bundle is not there yet; the callbacks tell them
    // apart. The unlisted name and the call with true report false, while the last call fetches
    // the bundle and reports true.
    EXPECT_FALSE(UpdateManager::CheckResourceExist({"AssetBundles/big.vq", "Unlisted"}, record, false));
    EXPECT_FALSE(UpdateManager::CheckResourceExist({"AssetBundles/big.vq"}, record, true));
    EXPECT_FALSE(UpdateManager::CheckResourceExist({"AssetBundles/big.vq"}, record, false));
    // Reports may come in later frames, so the test pumps until all three are in. An ASSERT,
    // because the checks below rely on it.
    ASSERT_TRUE(world.RunUntil([&] { return heard.size() == 3; }));
    EXPECT_THAT(heard, ElementsAre(false, false, true));
    EXPECT_EQ(world.folder.Read("files/AssetBundles/big.vq"), "bundle");
    EXPECT_TRUE(UpdateManager::CheckResourceExist("AssetBundles/big.vq", true));
}

TEST_F(UpdateTest, NamesTheResultOfEachBrokenDocument) {
    struct Case {
        std::string name;
        std::string path;
        std::optional<std::string> content;
        Result result;
    };
    // A server document that is missing counts as no network, one that cannot be parsed as another
    // error, and a lock message has a result of its own.
    const Case cases[] = {
        {"no server document", "/Servers/local.info", std::nullopt, Result::NoNetWork},
        {"bad server document", "/Servers/local.info", "<zentho>", Result::OtherError},
        {"locked", "/Servers/local.info", "<zentho><server><lock_msg>closed</lock_msg></server></zentho>",
         Result::LockError},
        {"bad version", "/res/VersionData/ResVersion.info", "<VersionInfo/>", Result::OtherError},
        {"file list not packed", "/res/update.info", "<FileList/>", Result::OtherError},
        {"file list cut short", "/res/update.info", Packed("<FileList>").substr(0, 15), Result::OtherError},
        {"path leaves the folder", "/res/update.info", Packed(ListDocument({{"../escape", "x"}})), Result::OtherError},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Serve({{"Data/a.bytes", "alpha"}});
        server.Put("/Servers/local.info", fmt::format("<zentho><server><android><res_url>{}</res_url>"
                                                      "</android></server></zentho>",
                                                      server.Url("/res")));
        if (each.content) {
            server.Put(each.path, *each.content);
        } else {
            // The server then answers 404 for this path.
            server.Remove(each.path);
        }
        EXPECT_EQ(Update(), each.result);
        EXPECT_FALSE(IO::FileSystem::Exists(Local("../escape")));
    }
}

TEST_F(UpdateTest, ReportsTheDownloadEachFrameItIsAskedTo) {
    // No update has been started, so there is nothing to report.
    manager->StepUpate();
    EXPECT_THAT(progress, IsEmpty());

    Serve({{"Data/a.bytes", std::string(5000, 'a')}, {"Data/b.bytes", std::string(3000, 'b')}});
    std::vector<std::pair<float, std::string>> download;
    eachFrame = [&] {
        // Clearing first leaves just what StepUpate itself reports, without what the manager sent
        // between frames.
        progress.clear();
        tips.clear();
        manager->StepUpate();
        if (!progress.empty()) download.emplace_back(progress.back(), tips.back());
    };
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    ASSERT_THAT(download, testing::Not(IsEmpty()));
    // The files hold 5000 + 3000 = 8000 bytes, or 7.8 KB, rounded up to 8KB. The download takes
    // the range from 10 to 80 on the progress scale.
    EXPECT_EQ(download.front(), std::pair(10.0f, std::string("0KB/8KB")));
    for (size_t i = 1; i < download.size(); ++i) {
        EXPECT_GE(download[i].first, download[i - 1].first);
        EXPECT_LE(download[i].first, 80);
        EXPECT_THAT(download[i].second, testing::EndsWith("KB/8KB"));
    }
    progress.clear();
    manager->StepUpate();
    EXPECT_THAT(progress, IsEmpty());
}

TEST_F(UpdateTest, FinishesOnOddServerDocuments) {
    // No worker allowed at all, and a version that is not quite a number.
    Configure("<download><thread_num>0</thread_num><back_thread_num>-1</back_thread_num></download>");
    server.Put("/res/VersionData/ResVersion.info",
               "<VersionInfo><Version><Big>1x</Big><Small>2</Small><Tiny> 3 </Tiny>"
               "<Platform>Android</Platform></Version></VersionInfo>");
    Serve({{"Data/a.bytes", "alpha"}, {"Data/b.bytes", "beta"}, {"Data/c.bytes", "later", 2}});
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_EQ(world.folder.Read("files/Data/b.bytes"), "beta");
    ASSERT_TRUE(UpdateManager::RemoteVersion);
    // "1x" is read as 0, while " 3 " with its spaces is read as 3. The version still counts as
    // valid.
    EXPECT_EQ(UpdateManager::RemoteVersion->ToString(), "0.2.3");
    EXPECT_TRUE(UpdateManager::RemoteVersion->Valid);

    // The type 2 file is left for this call, which has to get by with a configured background
    // thread count of -1.
    manager->StartBackDownload();
    EXPECT_TRUE(world.RunUntil([&] { return IO::FileSystem::Exists(Local("Data/c.bytes")); }));
}

TEST_F(UpdateTest, TakesTheSpecialReviewAddressesForTheAppVersionUnderReview) {
    Engine::Application::version = "1.0.2";
    Configure("<regist_url>r0</regist_url><login_url>l0</login_url><http_service_url>h0</http_service_url>", "",
              fmt::format("<tishen><Android><versions>1.0.1;1.0.2</versions><regist_url>r1</regist_url>"
                          "<res_url>{}</res_url></Android></tishen>",
                          server.Url("/review")));
    // Version 9.0.0 exists only at this address, so it shows which one was used. At this point
    // /res has no update.info at all.
    server.Put("/review/VersionData/ResVersion.info",
               "<VersionInfo><Version><Big>9</Big><Small>0</Small><Tiny>0</Tiny>"
               "<Platform>Android</Platform></Version></VersionInfo>");
    server.Put("/review/update.info", Packed(ListDocument({})));
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_TRUE(UpdateManager::IsTishen);
    EXPECT_EQ(UpdateManager::ServerInfo->regist_url, "r1");
    // An address missing from the special section is not handled alike for all: login_url ends up
    // empty and l0 is dropped, whereas http_service_url keeps its normal h0.
    EXPECT_EQ(UpdateManager::ServerInfo->login_url, "");
    EXPECT_EQ(UpdateManager::ServerInfo->http_service_url, "h0");
    EXPECT_EQ(UpdateManager::ServerInfo->res_url, server.Url("/review"));
    EXPECT_EQ(UpdateManager::RemoteVersion->ToString(), "9.0.0");

    // A static flag that outlives the first run. Cleared here, it shows below whether the second
    // run, with a version not in the list, sets it again.
    UpdateManager::IsTishen = false;
    Engine::Application::version = "1.0.3";
    Serve({});
    Configure("", "",
              fmt::format("<tishen><Android><versions>1.0.1;1.0.2</versions><res_url>{}</res_url></Android></tishen>",
                          server.Url("/review")));
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_FALSE(UpdateManager::IsTishen);
    EXPECT_EQ(UpdateManager::RemoteVersion->ToString(), "1.2.3");
}

TEST_F(UpdateTest, StopsAnAppOlderThanTheLowestAllowed) {
    Engine::Application::version = "1.2.9";
    Serve({});
    // Parts compare as numbers: 1.2.10 is above 1.2.9, though it sorts below it as text. An equal
    // version passes, as does the shorter 1.2, and an empty limit stops nobody.
    const std::pair<std::string, Result> cases[] = {
        {"1.3.0", Result::NeedConfirmPackage}, {"1.2.10", Result::NeedConfirmPackage},
        {"1.2.9", Result::UpdateSuccess},      {"1.2", Result::UpdateSuccess},
        {"", Result::UpdateSuccess},
    };
    for (const auto& [lowest, result] : cases) {
        SCOPED_TRACE(lowest);
        Configure("", "<min_pkg_version>" + lowest + "</min_pkg_version>");
        EXPECT_EQ(Update(), result);
    }
}

TEST_F(UpdateTest, StopsWhenThePackagesOwnListFails) {
    const std::pair<std::optional<std::string>, Result> cases[] = {
        {std::nullopt, Result::NoNetWork},
        {"<FileList/>", Result::OtherError},
        {Packed("<NotAList/>"), Result::OtherError},
    };
    for (const auto& [content, result] : cases) {
        if (content) {
            world.folder.Write("package/embed.info", *content);
        } else {
            // The fixture has already written a valid list, so the missing case needs it removed.
            std::filesystem::remove(world.folder / "package/embed.info");
        }
        EXPECT_EQ(Update(), result);
        // Back at NONE after a failure, the same manager can start the next case.
        EXPECT_EQ(manager->CurrentUpdateStep, UpdateManager::UpdateStep::NONE);
    }
}

TEST_F(UpdateTest, CallsADownloadThatTimesOutNoNetwork) {
    Serve({{"Data/a.bytes", std::string(5000, 'a')}});
    eachFrame = [&] {
        // The switch affects every answer, so it is set only once the documents are through.
        // Setting it earlier would cut those longer than 100 bytes and fail the run before any
        // file is requested.
        if (manager->CurrentUpdateStep == UpdateManager::UpdateStep::DownloadRes) server.resetAfter = 100;
    };
    EXPECT_EQ(Update(), Result::NoNetWork);
    EXPECT_EQ(FileRequests(), 3u);
    EXPECT_THAT(world.Warnings(), Contains(HasSubstr("download res error Timeout")));
}

TEST_F(UpdateTest, SkipsTheFilesWhenToldTo) {
    UpdateManager::SkipUpdateFile = true;
    Serve({{"Data/a.bytes", "alpha"}, {"Data/b.bytes", "beta", 2}});
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    // With no local list the run asks about cleaning the cache instead of confirming a download.
    EXPECT_THAT(results, ElementsAre(Result::NeedCleanCache, Result::UpdateSuccess));
    EXPECT_EQ(FileRequests(), 0u);
    // The list is saved although no file was fetched, which is why the second run below asks
    // nothing.
    EXPECT_TRUE(IO::FileSystem::Exists(Local("update.info")));
    EXPECT_TRUE(UpdateManager::CheckResourceExist("Data/b.bytes", true));
    // While skipping, even a name in no list counts as present.
    EXPECT_TRUE(UpdateManager::CheckResourceExist("Unlisted", true));
    manager->StartBackDownload();
    std::int64_t total = -1, finished = -1;
    EXPECT_FALSE(manager->BackDownloadInfo(total, finished));
    // Starting at -1 shows that the call wrote the value: nothing was queued, though b.bytes is a
    // type 2 file.
    EXPECT_EQ(total, 0);

    // With a local list, the step goes on without asking, and still fetches nothing.
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_THAT(results, ElementsAre(Result::UpdateSuccess));
    EXPECT_EQ(FileRequests(), 0u);
}

TEST_F(UpdateTest, PausesAndResumesTheBackgroundDownload) {
    Configure("<download><back_speed_limit>-1</back_speed_limit></download>");
    const std::string later(20000, 'l');
    Serve({{"Data/a.bytes", "alpha"}, {"Data/later.bytes", later, 2}});
    std::int64_t total = -1, finished = -1;
    EXPECT_FALSE(manager->BackDownloadInfo(total, finished));
    EXPECT_EQ(total + finished, 0);
    manager->BackDownloadOnOff(true);

    EXPECT_EQ(Update(), Result::UpdateSuccess);
    manager->StartBackDownload();
    // Switched off before another frame runs, so the download has no chance to begin.
    manager->BackDownloadOnOff(false);
    // Gives a download that ignored the switch a second to show itself. The total is known even
    // while paused: 20000 bytes waiting, 0 finished.
    world.Run(1s);
    EXPECT_FALSE(manager->BackDownloadInfo(total, finished));
    EXPECT_EQ(total, 20000);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(IO::FileSystem::Exists(Local("Data/later.bytes")));

    manager->BackDownloadOnOff(true);
    EXPECT_TRUE(world.RunUntil([&] { return IO::FileSystem::Exists(Local("Data/later.bytes")); }));
    manager->BackDownloadInfo(total, finished);
    EXPECT_EQ(finished, 20000);
    EXPECT_TRUE(UpdateManager::CheckResourceExist("Data/later.bytes", true));
}

}  // namespace
