#include "update/update_manager.h"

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
    int type = 0;
    /// Listed in place of the content's own MD5.
    std::string md5 = {};
};

std::string ListDocument(const std::vector<ServedFile>& files) {
    std::string document = "<FileList>";
    for (const ServedFile& file : files) {
        const std::string md5 = file.md5.empty() ? Md5(Engine::AsBytes(file.content)).Hex() : file.md5;
        document += fmt::format("<File><path>{}</path><md5>{}</md5><size>{}</size><type>{}</type></File>", file.path,
                                Engine::ToLower(md5), file.content.size(), file.type);
    }
    return document + "</FileList>";
}

std::string Packed(const std::string& text) {
    return std::string(Engine::AsText(IO::Lzma::Encode(Engine::AsBytes(text))));
}

/// The launcher's part, played by the test: it agrees to everything and deletes what it is told to.
class UpdateTest : public testing::Test {
protected:
    UpdateTest() {
        RegisterFoundationTypes();
        RegisterUpdateTypes();
        Utilities::SingletonInitializer::Initialize<DownloadManager>();
        Utilities::SingletonInitializer::Initialize<UpdateManager>();
        Utilities::SingletonInitializer::Initialize<DownloadLauncher>();
        manager = UpdateManager::Instance();
        manager->UpdateResultCallback = [this](Result result) { OnResult(result); };
        manager->UpdateProgressCallback = [this](const std::string&, float value) { progress.push_back(value); };
        server.Put("/Servers/local.info", fmt::format("<zentho><server><android><res_url>{}</res_url>"
                                                      "</android></server></zentho>",
                                                      server.Url("/res")));
        server.Put("/res/VersionData/ResVersion.info",
                   "<VersionInfo><Version><Big>1</Big><Small>2</Small><Tiny>3</Tiny>"
                   "<Platform>Android</Platform></Version></VersionInfo>");
        world.folder.Write("package/embed.info", Packed("<FileList/>"));
    }

    void Serve(const std::vector<ServedFile>& files) {
        for (const ServedFile& file : files) server.Put("/res/" + file.path, file.content);
        server.Put("/res/update.info", Packed(ListDocument(files)));
    }

    /// Runs an update to its first result that the launcher would show, or to success.
    Result Update() {
        results.clear();
        auto entry = std::make_shared<CommonDefine::BuildConfig::ServerInfo>();
        entry->id = "local";
        entry->res_root = server.Url("");
        manager->StartUpdate(entry);
        EXPECT_TRUE(world.RunUntil([&] { return finalResult != Result::NONE; }));
        return std::exchange(finalResult, Result::NONE);
    }

    void OnResult(Result result) {
        results.push_back(result);
        switch (result) {
            case Result::NeedRemoveFile:
                localListAtRemoval = IO::FileSystem::Exists(Local("update.info"));
                if (deletes) {
                    for (const std::string& file : manager->GetExpiredFiles()) IO::FileSystem::DeleteFile(file);
                }
                return manager->ResumeUpdate();
            case Result::NeedConfirmRequire: return manager->ResumeUpdate();
            default: manager->StopUpdate(); finalResult = result;
        }
    }

    std::string Local(const std::string& path) const { return world.folder / ("files/" + path); }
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
    Result finalResult = Result::NONE;
    std::optional<bool> localListAtRemoval;
    /// Off for files that cannot be deleted.
    bool deletes = true;
};

TEST(UpdateManager, WritesSizesInWholeKilobytesUpToAMegabyte) {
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
    EXPECT_THAT(progress, testing::IsSupersetOf({0.0f, 5.0f, 6.0f, 7.0f, 10.0f, 80.0f, 100.0f}));

    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_THAT(results, ElementsAre(Result::UpdateSuccess));
    EXPECT_EQ(FileRequests(), 2u);

    Serve({{"Data/a.bytes", "alpha, changed"}, first[1]});
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_THAT(results, ElementsAre(Result::NeedRemoveFile, Result::NeedConfirmRequire, Result::UpdateSuccess));
    EXPECT_EQ(localListAtRemoval, false);
    EXPECT_EQ(world.folder.Read("files/Data/a.bytes"), "alpha, changed");
    EXPECT_EQ(FileRequests(), 3u);
}

TEST_F(UpdateTest, HashesWhatNoLocalListVouchesFor) {
    const std::vector<ServedFile> files = {{"Data/a.bytes", "alpha"}, {"Data/b.bytes", "beta"}};
    Serve(files);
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
    world.folder.Write("package/embed.info", Packed(ListDocument(files)));
    Serve(files);
    world.folder.Write("files/Data/a.bytes", "stale");
    world.folder.Write("files/Data/b.bytes", "stale too");
    deletes = false;
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_THAT(results, ElementsAre(Result::NeedRemoveFile, Result::NeedConfirmRequire, Result::UpdateSuccess));
    EXPECT_EQ(world.folder.Read("files/Data/a.bytes"), "alpha");
    EXPECT_EQ(world.folder.Read("files/Data/b.bytes"), "beta");
    EXPECT_EQ(FileRequests(), 2u);
}

TEST_F(UpdateTest, FailsAfterThreePassesAndInstallsNothingThatIsWrong) {
    Serve({{"Data/a.bytes", "alpha", 0, std::string(32, '0')}});
    EXPECT_EQ(Update(), Result::OtherError);
    EXPECT_EQ(FileRequests(), 3u);
    EXPECT_FALSE(IO::FileSystem::Exists(Local("Data/a.bytes")));
    EXPECT_FALSE(IO::FileSystem::Exists(Local("update.info")));
    EXPECT_THAT(world.Warnings(), Contains(HasSubstr("md5 error")));
}

TEST_F(UpdateTest, LeavesDynamicFilesToTheOnDemandCheck) {
    Serve({{"Data/a.bytes", "alpha"}, {"AssetBundles/big.vq", "bundle", 2}});
    EXPECT_EQ(Update(), Result::UpdateSuccess);
    EXPECT_EQ(FileRequests(), 1u);
    EXPECT_FALSE(UpdateManager::CheckResourceExist("AssetBundles/big.vq", true));
    EXPECT_TRUE(UpdateManager::CheckResourceExist("AssetBundles/big.vq", false));

    std::vector<bool> heard;
    const auto record = [&](bool done) { heard.push_back(done); };
    EXPECT_FALSE(UpdateManager::CheckResourceExist({"AssetBundles/big.vq", "Unlisted"}, record, false));
    EXPECT_FALSE(UpdateManager::CheckResourceExist({"AssetBundles/big.vq"}, record, true));
    EXPECT_FALSE(UpdateManager::CheckResourceExist({"AssetBundles/big.vq"}, record, false));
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
            server.Remove(each.path);
        }
        EXPECT_EQ(Update(), each.result);
        EXPECT_FALSE(IO::FileSystem::Exists(Local("../escape")));
    }
}

}  // namespace
