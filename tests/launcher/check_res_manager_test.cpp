/*
 * Runs the launcher scene from build configuration to game start, with a local file server
 * answering its requests. The fixture prepares a package, a server configuration and an update
 * with nothing to download, so by default the launcher goes straight through to the game. Each
 * test changes one of these inputs before opening the scene, or steps in while the launcher is
 * waiting. Outcomes are read from the dialog, the server's request list, the log, the opened
 * addresses and the requested exit code.
 */
#include "launcher/check_res_manager.h"

#include <filesystem>
#include <map>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/booted_world.h"
#include "engine/core/player_prefs.h"
#include "foundation/file_system.h"
#include "foundation/lzma.h"
#include "foundation/utf8_dictionary.h"
#include "launcher/update_panel.h"
#include "platform/sdk_callback.h"
#include "platform/sdk_system.h"
#include "ui/hyper_text_link_event.h"
#include "update/file_server.h"

using namespace Zentho;
using namespace Zentho::Launcher;
using Asset::Update::CommonDefine, Asset::Update::UpdateManager;
using testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;
using Result = UpdateManager::UpdateResult;
namespace fs = std::filesystem;

namespace {

/// Remembers each address that is opened in the browser.
struct Browser final : Engine::SystemServices {
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Falls back to the key itself when the dictionary has no entry, so the tests compare by key and
// do not fix the wording.
std::string Text(std::string_view key) {
    return Locale::UTF8Dictionary::Get(key).value_or(std::string(key));
}

/// The launcher scene of the built package, with its own build configuration, against a local resource server.
class Launch : public testing::Test {
protected:
    Launch() : world(false) {
        // The copy must come before BuildConfig, which replaces the package's own config.info; in
        // the other order the copy would overwrite it.
        fs::copy(BuildFolder() / "content/package", world.folder / "package",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Engine::Application::streamingAssetsPath = world.folder / "package";
        Engine::Application::system = browser;
        // Records the player's consent in advance. Without this entry the launcher stops at the
        // consent dialog.
        Engine::PlayerPrefs::SetInt(CheckResManager::GAME_POLICY_KEY, 1);
        BuildConfig("local");
        Configure();
        // Version 4.5.6 is newer than the 1.0.0 in the build configuration, so there is an update
        // to carry out.
        server.Put("/res/VersionData/ResVersion.info",
                   "<VersionInfo><Version><Big>4</Big><Small>5</Small><Tiny>6</Tiny>"
                   "<Platform>Android</Platform></Version></VersionInfo>");
        // The file list is served LZMA-encoded and is empty, so the update finishes without
        // fetching any resource.
        server.Put("/res/update.info",
                   std::string(Engine::AsText(IO::Lzma::Encode(Engine::AsBytes(std::string("<FileList/>"))))));
    }

    /// Names the server to use, or none; `more` goes into "BuildConfig/Config".
    void BuildConfig(const std::string& serverId, const std::string& more = "<BuildNo>7</BuildNo>") {
        world.folder.Write("package/config.info", fmt::format(R"(<?xml version="1.0" encoding="utf-8"?>
<BuildConfig>
  <Config><Version>1.0.0</Version><ResVersion>1.0.0</ResVersion><ResServerId>{0}</ResServerId>{1}
    <UserAgreement>{2}/agreement.html</UserAgreement><PrivacyPolicy>{2}/privacy.html</PrivacyPolicy></Config>
  <ServerInfo>
    <Server><Id>local</Id><Name>Local</Name><ResRootUrl>{2}</ResRootUrl></Server>
    <Server><Id>other</Id><Name>Other</Name><ResRootUrl>{2}/other</ResRootUrl></Server>
  </ServerInfo>
</BuildConfig>)",
                                                              serverId, more, server.Url("")));
    }
    /// The server's configuration, with more elements inside "zentho/server" and its "android".
    void Configure(const std::string& inServer = {}, const std::string& android = {},
                   const std::string& path = "/Servers/local.info") {
        server.Put(path, fmt::format("<zentho><server><android><res_url>{}</res_url>{}</android>{}</server></zentho>",
                                     server.Url("/res"), android, inServer));
    }

    // The single step brings the launcher to life, so CheckResManager::Instance() can be used
    // directly afterwards.
    void Open() {
        Engine::SceneManager::LoadScene("Launcher");
        world.Step();
    }
    /// Runs until the launcher shows its dialog.
    Engine::Ref<UpdatePanel> Dialog() {
        EXPECT_TRUE(world.RunUntil([] {
            const auto panel = UpdatePanel::Instance();
            return panel && panel->ConfirmPanel->activeInHierarchy();
        }));
        return UpdatePanel::Instance();
    }
    // Waits for an exact log line and returns whether it came, so that callers can assert on it
    // and stop there.
    bool GameStarted() {
        return world.RunUntil([&] { return std::ranges::count(world.Infos(), "GameMain.Start") > 0; });
    }
    size_t Requests(const std::string& path) const {
        return std::ranges::count(server.Requests(), path, &FileServer::Request::path);
    }
    // Looks at the whole hierarchy, so a button counts as hidden once the dialog around it is
    // closed.
    static bool IsShown(const auto& part) { return part->gameObject()->activeInHierarchy(); }

    // Members are destroyed in reverse order, so the world shuts down while its server and browser
    // still exist.
    const std::shared_ptr<Browser> browser = std::make_shared<Browser>();
    FileServer server;
    BootedWorld world;
};

TEST_F(Launch, UpdatesFromTheNamedServerAndStartsTheGame) {
    Open();
    ASSERT_TRUE(GameStarted());
    EXPECT_EQ(Requests("/Servers/local.info"), 1u);
    EXPECT_THAT(world.Infos(), Contains("update result UpdateSuccess"));
    EXPECT_FALSE(UpdatePanel::Instance() && IsShown(UpdatePanel::Instance()->ConfirmPanel));
}

TEST_F(Launch, WaitsForThePlayerToPickAServerAndUpdatesFromItOnce) {
    BuildConfig("");
    Configure({}, {}, "/other/Servers/other.info");
    Open();
    ASSERT_TRUE(world.RunUntil([] { return CommonDefine::BuildConfigInfo != nullptr; }));
    // With no server named, the launcher has read its configuration and now waits; the extra half
    // second shows that it sends nothing meanwhile.
    world.Run(0.5s);
    EXPECT_THAT(server.Requests(), IsEmpty());

    // What a click on the second button does.
    CommonDefine::BuildConfigInfo->res_server_id = "other";
    ASSERT_TRUE(GameStarted());
    // The address is built from the server's root and id: root "/other" and id "other" give
    // "/other/Servers/other.info".
    EXPECT_EQ(Requests("/other/Servers/other.info"), 1u);
    EXPECT_EQ(Requests("/Servers/local.info"), 0u);
}

TEST_F(Launch, ShowsTheServersOwnTextWhenLockedAndOnlyLetsThePlayerQuit) {
    Configure("<lock_msg>closed until noon</lock_msg>");
    Open();
    const auto panel = Dialog();
    EXPECT_EQ(panel->ConfirmDes->text(), "closed until noon");
    EXPECT_EQ(panel->FirstBtnDes->text(), Text("D_UPDATE_BTN_DES_01"));
    EXPECT_FALSE(IsShown(panel->SecondBtn));
    // Showing the dialog must not quit by itself; the exit code appears only after the click.
    EXPECT_FALSE(Engine::Application::requestedExitCode());
    panel->FirstBtn->onClick();
    EXPECT_EQ(Engine::Application::requestedExitCode(), 0);
}

TEST_F(Launch, OffersAnAppThatIsTooOldItsNewPackage) {
    // 1.2.9 is below the required 1.3.0, so the launcher offers the new package before it looks at
    // resource versions.
    Engine::Application::version = "1.2.9";
    Configure({},
              "<min_pkg_version>1.3.0</min_pkg_version><pkg_url>http://127.0.0.1:1/new.apk</pkg_url>"
              "<abi_filters>no-such-abi:pkg-none,default:pkg-any</abi_filters>");
    std::vector<std::string> asked;
    SDK::SDKSystem::callback()->updatePackageCallback.Add(
        [&](const std::optional<std::string>& answer) { asked.push_back(answer.value_or("")); });
    Open();
    const auto panel = Dialog();
    const std::string text = panel->ConfirmDes->text();
    EXPECT_THAT(text, HasSubstr("1.3.0"));
    EXPECT_THAT(text, HasSubstr("\n"));
    // The required version is named before the line break and the installed one after it.
    EXPECT_THAT(text.substr(text.find('\n')), HasSubstr("1.2.9"));
    EXPECT_EQ(panel->SecondBtnDes->text(), Text("D_UPDATE_BTN_DES_02"));

    panel->SecondBtn->onClick();
    ASSERT_TRUE(world.RunUntil([&] { return !asked.empty(); }));
    // The answer is parsed twice because its "request" field is a string that itself holds JSON.
    const auto request = nlohmann::json::parse(nlohmann::json::parse(asked[0]).at("request").get<std::string>());
    EXPECT_EQ(request, nlohmann::json({{"package_url", "http://127.0.0.1:1/new.apk"}, {"target_abi", "pkg-any"}}));
    // The update stays where it is: the player quits or installs.
    world.Run(0.5s);
    EXPECT_EQ(Requests("/res/VersionData/ResVersion.info"), 0u);
}

TEST_F(Launch, OpensTheAgreementAndThePolicyFromTheirLinks) {
    Open();
    ASSERT_TRUE(world.RunUntil([] { return CommonDefine::BuildConfigInfo != nullptr; }));
    // Id "1" opens the agreement and "2" the policy; an unknown or an empty id opens nothing. The
    // addresses come from the build configuration, hence the wait for it above.
    for (const char* id : {"1", "2", "3", ""}) UI::HyperTextLinkEvent::OnHyperlinkClicked("any", id, {});
    EXPECT_THAT(browser->opened, ElementsAre(server.Url("/agreement.html"), server.Url("/privacy.html")));

    // Destroying the launcher must also remove its link handler, so the click that follows leaves
    // the count at two.
    Engine::DestroyImmediate(CheckResManager::Instance()->gameObject());
    UI::HyperTextLinkEvent::OnHyperlinkClicked("any", "1", {});
    EXPECT_THAT(browser->opened, testing::SizeIs(2));
}

TEST_F(Launch, OpensTheAddressesOfTheLinksInTheConsentDialog) {
    Engine::PlayerPrefs::DeleteKey(CheckResManager::GAME_POLICY_KEY);
    Open();
    const auto panel = Dialog();
    ASSERT_TRUE(IsShown(panel->HyperConfirmDes));
    // The text's links are laid out, and its link event started, by the next frame.
    world.Step();
    // Keyed by the link's index, which keeps one entry per link even if it has several cells and
    // clicks them in index order.
    std::map<int, std::string> links;
    for (const auto& [link, cell] : panel->HyperConfirmDes->LinkCells()) links[link.index] = link.id;
    for (const auto& [index, id] : links) panel->HyperConfirmDes->onClick(id);
    EXPECT_THAT(browser->opened, ElementsAre(server.Url("/agreement.html"), server.Url("/privacy.html")));
    // Nothing is requested from the server while consent is still open.
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(Launch, SkipsTheUpdateOnlyInsideItsWindow) {
    Open();
    const auto launcher = CheckResManager::Instance();
    ASSERT_TRUE(launcher);
    // The window is compared in UTC+8, so the test shifts its clock by eight hours as well.
    const Engine::DateTime now = Engine::DateTime::UtcNow().AddSeconds(8 * 3600.0);
    struct Case {
        double startDays;
        int days;
        bool skips;
    };
    // The window runs from the start for the given number of days. Starting a day ago for 2 days,
    // it still has a day left; for 0 days it is empty; 3 days ago for 2 days ended yesterday; and
    // the last has yet to begin.
    const Case cases[] = {{-1, 2, true}, {-1, 0, false}, {-3, 2, false}, {1, 5, false}};
    for (const Case& each : cases) {
        launcher->mIgnoreDateTime = now.AddSeconds(each.startDays * 86400);
        launcher->mContinuousDay = each.days;
        EXPECT_EQ(launcher->IsIgnoreUpdate(), each.skips) << each.startDays << " " << each.days;
    }

    // Inside it, the game starts without asking the server anything.
    launcher->mIgnoreDateTime = now.AddSeconds(-3600);
    launcher->mContinuousDay = 1;
    ASSERT_TRUE(GameStarted());
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(Launch, RetriesFromTheStartWhenTheNetworkFails) {
    server.Remove("/Servers/local.info");
    Open();
    auto panel = Dialog();
    EXPECT_EQ(panel->ConfirmDes->text(), Text("D_UPDATE_HINT_06"));
    EXPECT_EQ(panel->FirstBtnDes->text(), Text("D_UPDATE_BTN_DES_06"));
    EXPECT_FALSE(IsShown(panel->SecondBtn));

    Configure();
    panel->FirstBtn->onClick();
    ASSERT_TRUE(GameStarted());
    // The failed attempt counts as well: one request before the retry and one after it.
    EXPECT_EQ(Requests("/Servers/local.info"), 2u);
}

TEST_F(Launch, ABuildConfigurationThatIsNotValidOnlyLetsThePlayerQuit) {
    // Leaves BuildNo out. The launcher notices this before contacting any server, and a retry
    // would not help, so quitting is the only choice.
    BuildConfig("local", "");
    Open();
    const auto panel = Dialog();
    EXPECT_EQ(panel->ConfirmDes->text(), Text("D_UPDATE_ERROR_BUILD_CONFIG"));
    EXPECT_FALSE(IsShown(panel->SecondBtn));
    panel->FirstBtn->onClick();
    EXPECT_EQ(Engine::Application::requestedExitCode(), 0);
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(Launch, AnswersEachFailureWithItsOwnTextAndAQuitButton) {
    // The lock's dialog holds the real update still, so the results passed in by hand below do not
    // compete with one of its own.
    Configure("<lock_msg>closed</lock_msg>");
    Open();
    Dialog();
    const auto launcher = CheckResManager::Instance();
    const std::pair<Result, std::string> cases[] = {
        {Result::NoMemory, "D_UPDATE_HINT_07"},
        {Result::BuildConfigError, "D_UPDATE_ERROR_BUILD_CONFIG"},
        {Result::OtherError, "D_UPDATE_HINT_08"},
        {Result::NONE, "D_UPDATE_HINT_08"},
    };
    for (const auto& [result, key] : cases) {
        SCOPED_TRACE(key);
        // NONE is not a real outcome, yet it is answered like OtherError, so the player is never
        // left without a dialog.
        launcher->OnUpdateResult(result);
        const auto panel = UpdatePanel::Instance();
        ASSERT_TRUE(panel && IsShown(panel->ConfirmPanel));
        EXPECT_EQ(panel->ConfirmDes->text(), Text(key));
        EXPECT_EQ(panel->FirstBtnDes->text(), Text("D_UPDATE_BTN_DES_01"));
        EXPECT_FALSE(IsShown(panel->SecondBtn));
        panel->FirstBtn->onClick();
        // A click closes the dialog, so the next round's check proves that it was opened anew.
        EXPECT_FALSE(IsShown(panel->ConfirmPanel));
    }
    EXPECT_EQ(Engine::Application::requestedExitCode(), 0);
}

TEST_F(Launch, CleansTheCacheFoldersWithoutAskingAndGoesOn) {
    // The update waits at the lock's dialog, and the answer lets it go on from there.
    Configure("<lock_msg>closed</lock_msg>");
    Open();
    // Closes the dialog without pressing its button, which would ask the application to quit.
    Dialog()->CloseConfirmPanel();
    world.folder.Write("files/Data/Lua/old.lua.bytes", "old");
    world.folder.Write("files/AssetBundles/old.vq", "old");
    world.folder.Write("files/keep.bytes", "kept");
    CheckResManager::Instance()->OnUpdateResult(Result::NeedCleanCache);
    // Checked without a step in between, so the folders must be gone when OnUpdateResult returns.
    // Files beside them have to survive.
    EXPECT_FALSE(fs::exists(world.folder / "files/Data"));
    EXPECT_FALSE(fs::exists(world.folder / "files/AssetBundles"));
    EXPECT_EQ(world.folder.Read("files/keep.bytes"), "kept");
    EXPECT_FALSE(IsShown(UpdatePanel::Instance()->ConfirmPanel));
    ASSERT_TRUE(GameStarted());
}

}  // namespace
