#pragma once

#include "engine/web/url.h"
#include "engine/web/web_request.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/toggle.h"
#include "shell/switch_on_off_elements.h"

class SwitchOnOffPanel;

/// One row of the debug panel: a switch's name and its value, which a developer edits.
class SwitchOnOffItem final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<SwitchOnOffItem>& type);

    Engine::Ref<Engine::UI::Text> ItemDes;
    Engine::Ref<Engine::UI::InputField> Input;
    SwitchOnoffKey mKey = SwitchOnoffKey::NONE;

    void Refresh(const std::string& label, int value, SwitchOnoffKey key);
    /// Sets the switch to the typed number; text that is no 32-bit integer changes nothing.
    void NotifySubmit();

private:
    void Awake() override;
};

/// The debug switch panel: a row for each switch, debug commands typed or read from a file, a clear of the stored
/// preferences and an asset collection. It is loaded once, from the built-in resources, and then hidden and shown.
class SwitchOnOffPanel final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<SwitchOnOffPanel>& type);

    static constexpr std::string_view kResource = "DebugTools/switch_onoff_panel";
    /// How long a command file may take to arrive from the server.
    static constexpr int kFetchSeconds = 10;

    Engine::Ref<Engine::UI::ScrollRect> ItemRoot;
    Engine::Ref<SwitchOnOffItem> ItemPrefab;
    Engine::Ref<Engine::UI::Toggle> gcLoader, gcUnusedAsset, gcForced;
    Engine::Ref<Engine::UI::Button> closeButton, clearButton, fileButton, commandButton, gcButton;
    Engine::Ref<Engine::UI::InputField> fileInput, commandInput;

    static inline Engine::Ref<SwitchOnOffPanel> Instance;
    /// The address of the chosen resource server's root, while the loaded build configuration names one of its
    /// servers. Tests may stand in for it.
    static std::function<std::optional<std::string>()> chosenServerRoot;

    static void ShowPanel();
    void UpdateInfo();
    static std::string getSwitchOnoffName(SwitchOnoffKey key) { return std::string(NameOf(key)); }
    static int getSwitchOnoffValue(SwitchOnoffKey key) { return SwitchOnOffElements::Instance().GetValue(key); }
    static void setSwitchOnoffValue(SwitchOnoffKey key, int value) {
        SwitchOnOffElements::Instance().SetValue(key, value);
    }

    void OnClosePanle();
    /// Deletes every stored preference but the two of the debug commands.
    static void ClearLocalCacheData();
    void OnGMFileLoad(Engine::Ref<Engine::UI::InputField> input);
    void OnGMCommandExe(Engine::Ref<Engine::UI::InputField> input);
    void GC();
    void OnSwitchClick(const Engine::Value&) {}

private:
    void Awake() override;
    void Start() override { UpdateInfo(); }
    void OnDestroy() override;
    static Engine::Routine Fetch(std::string url);
};
