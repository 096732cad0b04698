#pragma once

#include <memory>
#include <string>

#include "engine/core/date_time.h"
#include "engine/scene/behaviour.h"
#include "update/update_manager.h"

namespace Zentho::Launcher {

/// The launcher scene's controller. It brings the app from its first frame to the game scene: it boots the framework,
/// reads the build configuration, lets the player pick a server when none is named, asks for consent once, starts
/// the platform SDK, runs the update and turns each of its results into a dialog or an action, and on success starts
/// the game. Main thread only.
class CheckResManager final : public Engine::Behaviour {
public:
    using UpdateManager = Asset::Update::UpdateManager;
    using BuildConfig = Asset::Update::CommonDefine::BuildConfig;

    static void Describe(Engine::TypeBuilder<CheckResManager>& type);

    static constexpr std::string_view GAME_POLICY_KEY = "GamePolicy";
    static Engine::Ref<CheckResManager> Instance() { return sInstance; }

    /// Where the window in which no update runs begins, on a clock of UTC + 8 hours.
    Engine::DateTime mIgnoreDateTime{2019, 7, 3, 10, 0, 0};
    /// The window's length in days.
    int mContinuousDay = 0;

    /// The longer side of the screen over the shorter.
    static float screenScale();

    void OnInitialize();
    void OnSDKStart(const std::string& jsonData);
    /// Also the retry of the dialogs. Fetches the build configuration again when that is what failed.
    void StartUpdate();
    static bool IsNeedShowPolicy();
    void ShowPoclicy();
    void AskAgreePoclicy();
    void AgreePoclicy();
    bool IsIgnoreUpdate() const;
    void OnUpdateProgress(const std::string& extMsg, float value);
    static std::string GetUpdateStateInfo(UpdateManager::UpdateStep step);
    void OnUpdateResult(UpdateManager::UpdateResult result);
    void OnUpdateFinish();
    void HandleHyperlinkClick(const std::string& key, const std::string& id, const Engine::Value& data);
    static void UpdatePackage();
    static void ExitApp();
    static void GotoBBS();

private:
    void Awake() override { sInstance = this; }
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    Engine::Routine InitUpate();
    Engine::Routine StartGame();
    Engine::Routine Select(std::shared_ptr<BuildConfig> config);
    void Dialog(const std::string& text, const std::string& first, std::function<void()> firstAction,
                const std::string& second = {}, std::function<void()> secondAction = {}, bool isHyper = false);

    static inline Engine::Ref<CheckResManager> sInstance;

    std::shared_ptr<BuildConfig> _selectBuildConfig;
    bool mSubscribedToStart = false;
};

}  // namespace Zentho::Launcher
