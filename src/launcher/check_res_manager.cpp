/*
 * Drives the launcher as a chain of callbacks that keep coming back to StartUpdate. Booting the
 * framework leads to fetching the build configuration, whose result is shared through
 * CommonDefine::BuildConfigInfo. StartUpdate then checks its conditions in turn, and when one is
 * not met it starts the step that is to satisfy it and returns. The update manager is stepped from
 * Update and reports through two callbacks, which become dialogs, clean-up work or the start of
 * the game.
 */
#include "launcher/check_res_manager.h"

#include <nlohmann/json.hpp>

#include "assets/asset_manager.h"
#include "assets/path_config_manager.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/text.h"
#include "engine/web/web_request.h"
#include "engine/widgets/gui.h"
#include "foundation/file_system.h"
#include "foundation/time_helper.h"
#include "foundation/utf8_dictionary.h"
#include "launcher/update_panel.h"
#include "platform/device_info.h"
#include "platform/sdk_callback.h"
#include "platform/sdk_config.h"
#include "platform/sdk_system.h"
#include "shell/initializer.h"
#include "ui/hyper_text_link_event.h"

namespace Zentho::Launcher {

using namespace Engine;
using Asset::PathConfigManager;
using Asset::Update::CommonDefine;
using Locale::UTF8Dictionary;
using SDK::SDKSystem;
using Result = CheckResManager::UpdateManager::UpdateResult;
using Step = CheckResManager::UpdateManager::UpdateStep;

namespace {

// Offset from UTC of the clock on which mIgnoreDateTime is given.
constexpr double kChinaHours = 8;

// A key without a translation is shown as it is, so a gap in the dictionary still leaves a
// readable dialog.
std::string Text(std::string_view key) {
    return UTF8Dictionary::Get(key).value_or(std::string(key));
}

/// The key's text with {0} filled in.
std::string TextWith(std::string_view key, const std::string& value) {
    // The pattern comes from the dictionary, so a malformed one can throw. The text is then shown
    // unfilled instead of losing the dialog.
    try {
        return Format(Text(key), value);
    } catch (const std::exception& e) {
        Log::Warning("{0}: {1}", key, e.what());
        return Text(key);
    }
}

void OpenAddress(const std::string& url) {
    if (!url.empty()) Application::system->OpenURL(url);
}

}  // namespace

float CheckResManager::screenScale() {
    const float longer = static_cast<float>(std::max(Screen::width, Screen::height));
    // Held at 1 or more so that a side of 0 cannot cause a division by zero. A screen of 1920 by
    // 1080 gives about 1.78, the same in either orientation.
    const float shorter = static_cast<float>(std::max(1, std::min(Screen::width, Screen::height)));
    return longer / shorter;
}

void CheckResManager::Start() {
    UI::HyperTextLinkEvent::AddClickListener(this, &CheckResManager::HandleHyperlinkClick);
    if (const Ref<Initializer> boot = Initializer::Instance()) {
        boot->Initialize([self = Ref(this)] { self->OnInitialize(); }, true);
    } else {
        Log::Error("the package has no boot object");
    }
}

// The update manager is advanced from here, so an update moves on only while this component
// receives frames.
void CheckResManager::Update() {
    if (const auto manager = UpdateManager::Instance()) manager->StepUpate();
}

void CheckResManager::OnDestroy() {
    // The start callback is added in OnInitialize, which may not have run yet when the component
    // is destroyed.
    if (mSubscribedToStart) SDKSystem::callback()->startCallBack.Remove(this, &CheckResManager::OnSDKStart);
    UI::HyperTextLinkEvent::RemoveClickListener(this, &CheckResManager::HandleHyperlinkClick);
}

// The order matters: the start callback is in place before anything here can start the SDK, and
// the dictionary is loaded before InitUpate can open a dialog with its texts.
void CheckResManager::OnInitialize() {
    SDKSystem::callback()->startCallBack.Add(this, &CheckResManager::OnSDKStart);
    mSubscribedToStart = true;
    if (const auto strings = Resources::Load<TextAsset>("UpdateRecourse/utf8_dictionary"))
        UTF8Dictionary::LoadCSV(*strings);
    StartCoroutine(InitUpate());
}

// Reads the configuration that ships inside the app, then connects the update manager and goes on
// to the server choice or straight to StartUpdate. On a failed request BuildConfigInfo is not
// assigned, so the retry button of the dialog finds it empty in StartUpdate and runs this routine
// again. A configuration that cannot be read offers only the way out.
Routine CheckResManager::InitUpate() {
    const auto request = WebRequest::Get(Utils::TimeHelper::toUrl(
        PathConfigManager::InAppStreamingAssetPathWithProtocol() + "/" + CommonDefine::BuildConfigFileName));
    co_yield request->Send();
    if (request->isNetworkError() || request->isHttpError()) {
        Log::Error(request->error());
        OnUpdateResult(Result::NoNetWork);
        co_return;
    }
    CommonDefine::BuildConfigInfo = CommonDefine::ReadBuildConfig(request->text());
    if (!CommonDefine::BuildConfigInfo) {
        OnUpdateResult(Result::BuildConfigError);
        co_return;
    }
    const auto manager = UpdateManager::Instance();
    // The manager keeps this callback, so self is tested on each call and a result that comes
    // after this component has gone is dropped.
    manager->UpdateResultCallback = [self = Ref(this)](Result result) {
        if (self) self->OnUpdateResult(result);
    };
    manager->UpdateProgressCallback = [self = Ref(this)](const std::string& tip, float value) {
        if (self) self->OnUpdateProgress(tip, value);
    };
    manager->Init(SDK::SDKConfig::GetChannelName());
    // Without a named server the update has no target yet, so Select waits for the player and
    // calls StartUpdate afterwards.
    if (CommonDefine::BuildConfigInfo->res_server_id.empty()) {
        StartCoroutine(Select(CommonDefine::BuildConfigInfo));
    } else {
        StartUpdate();
    }
}

// Works together with OnGUI through _selectBuildConfig. While it is set, OnGUI draws the server
// buttons, and a click writes res_server_id into the same shared object that this loop polls once
// a frame. Resetting it removes the buttons.
Routine CheckResManager::Select(std::shared_ptr<BuildConfig> config) {
    _selectBuildConfig = config;
    while (config->res_server_id.empty()) co_yield NextFrame;
    _selectBuildConfig = nullptr;
    StartUpdate();
}

void CheckResManager::OnGUI() {
    if (const auto boot = Initializer::Instance()) GUI::font = boot->guiFont;
    if (!_selectBuildConfig) return;
    const float s = screenScale();
    int i = 0;
    for (const auto& [id, server] : _selectBuildConfig->res_servers) {
        // For a screen of 1920 by 1080 the scale is about 1.78. Each button is then about 284 wide
        // and 53 high with its left edge near 818, and the rows begin at 440 and follow each other
        // about 71 apart.
        const Rect area{static_cast<float>(Screen::width / 2) - 80 * s,
                        static_cast<float>(Screen::height / 2 - 100) + 40 * static_cast<float>(i) * s, 160 * s, 30 * s};
        if (GUI::Button(area, server->name)) _selectBuildConfig->res_server_id = server->id;
        ++i;
    }
}

// Enters StartUpdate again, which had returned early while the SDK was not running.
void CheckResManager::OnSDKStart(const std::string&) {
    StartUpdate();
}

// Can be entered many times: from InitUpate, Select, the SDK's start callback and the retry
// buttons. Each entry repeats the checks from the top, so their order is the order in which the
// player meets them: configuration, consent, SDK, ignore window, server.
void CheckResManager::StartUpdate() {
    const auto& config = CommonDefine::BuildConfigInfo;
    // InitUpate calls back into this method once the configuration is there, so nothing else is
    // done now.
    if (!config) {
        StartCoroutine(InitUpate());
        return;
    }
    // Consent comes before the SDK, which must not be started until the player has agreed.
    // AgreePoclicy starts it, and the start callback leads back here.
    if (IsNeedShowPolicy()) return ShowPoclicy();
    if (!SDKSystem::HasSdkStarted()) {
        if (const auto sdk = SDKSystem::Instance()) sdk->StartSDK();
        return;
    }
    const Ref<UpdatePanel> panel = UpdatePanel::Instance();
    // Inside the ignore window the game starts at once, without contacting a resource server and
    // with the panel hidden.
    if (IsIgnoreUpdate()) {
        if (panel) panel->SetUpdatePanel(false);
        return OnUpdateFinish();
    }
    if (panel) panel->SetUpdatePanel(true);
    // The SDK may report its start while the player is still choosing. Select calls this method
    // again after the choice.
    if (config->res_server_id.empty()) return;
    const auto server = config->res_servers.find(config->res_server_id);
    const auto manager = UpdateManager::Instance();
    if (server != config->res_servers.end() && manager) manager->StartUpdate(server->second);
}

bool CheckResManager::IsNeedShowPolicy() {
    // Only a stored 1 counts as consent. A missing key reads as 0, so a fresh install is asked.
    return PlayerPrefs::GetInt(GAME_POLICY_KEY, 0) != 1;
}

// The first button declines and leads to AskAgreePoclicy, the second one agrees. The text is shown
// as hypertext so that its links reach HandleHyperlinkClick.
void CheckResManager::ShowPoclicy() {
    Dialog(
        Text("D_POLICY_TXT_01"), Text("D_POLICY_TXT_03"), [self = Ref(this)] { self->AskAgreePoclicy(); },
        Text("D_POLICY_TXT_04"), [self = Ref(this)] { self->AgreePoclicy(); }, true);
}

// The second question after a refusal: the first button quits and the second returns to
// ShowPoclicy. The two dialogs alternate until the player agrees or leaves.
void CheckResManager::AskAgreePoclicy() {
    Dialog(
        Text("D_POLICY_TXT_02"), Text("D_POLICY_TXT_05"), ExitApp, Text("D_POLICY_TXT_06"),
        [self = Ref(this)] { self->ShowPoclicy(); }, true);
}

// The answer is saved before the SDK starts, because its callback enters StartUpdate, which would
// ask again without the stored 1.
void CheckResManager::AgreePoclicy() {
    PlayerPrefs::SetInt(GAME_POLICY_KEY, 1);
    PlayerPrefs::Save();
    if (const auto sdk = SDKSystem::Instance()) sdk->StartSDK();
}

bool CheckResManager::IsIgnoreUpdate() const {
    const DateTime now = DateTime::UtcNow().AddSeconds(kChinaHours * 3600);
    // Both ends are exclusive, so a length of 0 days makes the window empty and updates always
    // run. A length of 2 days covers the 172800 seconds after the beginning.
    return now > mIgnoreDateTime && now < mIgnoreDateTime.AddSeconds(mContinuousDay * 86400.0);
}

std::string CheckResManager::GetUpdateStateInfo(Step step) {
    switch (step) {
        case Step::NONE: return Text("D_INIT");
        case Step::DownloadRes: return Text("D_DOWNLOAD_RES");
        case Step::CheckRes: return Text("D_CHECK_RES");
        // Other steps have no caption, so the label shows just the manager's own message.
        default: return "";
    }
}

// The step goes into the caption, but the panel is given NONE. That keeps SetProgressDes from
// appending its download speed to the message.
void CheckResManager::OnUpdateProgress(const std::string& extMsg, float value) {
    const Ref<UpdatePanel> panel = UpdatePanel::Instance();
    if (!panel) return;
    const auto manager = UpdateManager::Instance();
    panel->StateChange(GetUpdateStateInfo(manager ? manager->CurrentUpdateStep : Step::NONE) + extMsg, value,
                       Step::NONE);
}

// Without a panel nothing is shown, and the actions are dropped without being run.
void CheckResManager::Dialog(const std::string& text, const std::string& first, std::function<void()> firstAction,
                             const std::string& second, std::function<void()> secondAction, bool isHyper) {
    if (const Ref<UpdatePanel> panel = UpdatePanel::Instance())
        panel->ShowConfrim(text, first, std::move(firstAction), second, std::move(secondAction), isHyper);
}

// Each result ends in one of three ways: a dialog, a clean-up followed by ResumeUpdate, or the
// start of the game.
void CheckResManager::OnUpdateResult(Result result) {
    const auto manager = UpdateManager::Instance();
    const auto& server = UpdateManager::ServerInfo;
    const bool needsServer = result == Result::LockError || result == Result::NeedConfirmPackage;
    const bool needsManager =
        result == Result::NeedConfirmRequire || result == Result::NeedCleanCache || result == Result::NeedRemoveFile;
    // A result whose data is absent becomes OtherError, which lets the cases below use server and
    // manager without testing them again.
    if ((needsServer && !server) || (needsManager && !manager)) result = Result::OtherError;
    const auto retry = [self = Ref(this)] { self->StartUpdate(); };
    const std::string quit = Text("D_UPDATE_BTN_DES_01");
    const std::string goOn = Text("D_UPDATE_BTN_DES_02");
    Log::Info("update result {0}", Asset::Update::ToString(result));
    switch (result) {
        case Result::NoNetWork: return Dialog(Text("D_UPDATE_HINT_06"), Text("D_UPDATE_BTN_DES_06"), retry);
        case Result::NoMemory: return Dialog(Text("D_UPDATE_HINT_07"), quit, ExitApp);
        case Result::BuildConfigError: return Dialog(Text("D_UPDATE_ERROR_BUILD_CONFIG"), quit, ExitApp);
        case Result::ServerInfoError:
            return Dialog(Text("D_UPDATE_ERROR_SERVER_INFO"), Text("D_UPDATE_BTN_DES_06"), retry, quit, ExitApp);
        case Result::LockError: return Dialog(server->lock_msg, quit, ExitApp);
        case Result::NeedConfirmPackage:
            return Dialog(TextWith("D_UPDATE_HINT_03", server->min_pkg_version) + "\n" +
                              TextWith("D_UPDATE_HINT_04", Application::version),
                          quit, ExitApp, goOn, UpdatePackage);
        case Result::NeedConfirmRequire:
            // The manager goes on only when the player accepts. The size is asked for now, so the
            // text shows the total at this moment.
            return Dialog(Text("D_UPDATE_HINT_01") + "\n" + TextWith("D_UPDATE_HINT_02", manager->GetTotalUpdateSize()),
                          quit, ExitApp, goOn, [manager] { manager->ResumeUpdate(); });
        case Result::NeedCleanCache:
            // Both cache folders are emptied without asking the player, and the update goes on
            // from where it paused.
            IO::FileSystem::DeleteDirectory(PathConfigManager::DocumentCacheDataPath(), true, true);
            IO::FileSystem::DeleteDirectory(PathConfigManager::DocumentCacheAssetBundlePath(), true, true);
            return manager->ResumeUpdate();
        case Result::NeedRemoveFile:
            for (const std::string& file : manager->GetExpiredFiles()) {
                try {
                    IO::FileSystem::DeleteFile(file);
                } catch (const std::exception& e) {
                    // What stays is replaced by its download, which is verified first.
                    Log::Warning("cannot delete {0}: {1}", file, e.what());
                }
            }
            return manager->ResumeUpdate();
        case Result::UpdateSuccess: return OnUpdateFinish();
        // Takes OtherError, including the results turned into it above, and any value without a
        // case of its own.
        default: return Dialog(Text("D_UPDATE_HINT_08"), quit, ExitApp);
    }
}

// Reached after a successful update and also when the ignore window skips it. The foreground
// update is stopped before the background download begins.
void CheckResManager::OnUpdateFinish() {
    if (const Ref<UpdatePanel> panel = UpdatePanel::Instance()) panel->StateChange("", 100, Step::NONE);
    if (const auto manager = UpdateManager::Instance()) {
        manager->StopUpdate();
        manager->StartBackDownload();
    }
    // Run by the boot object instead of this component, so that the routine does not end with the
    // launcher scene. StartGame uses no member of this class for the same reason.
    if (const Ref<Initializer> boot = Initializer::Instance()) boot->StartCoroutine(StartGame());
}

Routine CheckResManager::StartGame() {
    // The scene is loaded only after the framework's own start routine has finished.
    co_yield Initializer::Instance()->StartGame();
    Asset::AssetManager::LoadScene(
        ReplaceAll(PathConfigManager::Join(PathConfigManager::SceneBundlePath(), "Game"), "\\", "/"));
}

// The ids are those of the links in the policy text: "1" opens the user agreement and "2" the
// privacy policy. Other ids do nothing, and neither does an empty address.
void CheckResManager::HandleHyperlinkClick(const std::string&, const std::string& id, const Value&) {
    const auto& config = CommonDefine::BuildConfigInfo;
    if (!config) return;
    if (id == "1") OpenAddress(config->user_agreement);
    if (id == "2") OpenAddress(config->privacy_policy);
}

void CheckResManager::UpdatePackage() {
    const auto& info = UpdateManager::ServerInfo;
    if (!info) return;
    // The platform side receives one JSON text with the package address and the ABI that FilterABI
    // picks for this device. A device that reports no ABI is passed on as an empty string.
    const nlohmann::json request = {{"package_url", info->pkg_url},
                                    {"target_abi", info->FilterABI(SDK::DeviceInfo::GetABI().value_or(""))}};
    SDKSystem::UpdatePackage(request.dump());
}

void CheckResManager::ExitApp() {
    Application::Quit();
}

// Quits in either case; the address is opened first, and only if the server information has
// arrived.
void CheckResManager::GotoBBS() {
    if (UpdateManager::ServerInfo) OpenAddress(UpdateManager::ServerInfo->bbs_url);
    Application::Quit();
}

void CheckResManager::Describe(TypeBuilder<CheckResManager>& type) {
    using T = CheckResManager;
    // The names are plain strings, so renaming a C++ member leaves the registered name as it was.
    type.StaticProperty("Instance", Instance)
        .StaticProperty("GAME_POLICY_KEY", [] { return std::string(GAME_POLICY_KEY); })
        .StaticProperty("screenScale", screenScale)
        .Field("mIgnoreDateTime", &T::mIgnoreDateTime)
        .Field("mContinuousDay", &T::mContinuousDay, Stored)
        .Method("StartUpdate", &T::StartUpdate)
        .Static("IsNeedShowPolicy", IsNeedShowPolicy)
        .Method("IsIgnoreUpdate", &T::IsIgnoreUpdate)
        .Method("OnUpdateFinish", &T::OnUpdateFinish)
        .Static("UpdatePackage", UpdatePackage)
        .Static("ExitApp", ExitApp)
        .Static("GotoBBS", GotoBBS);
}

}  // namespace Zentho::Launcher
