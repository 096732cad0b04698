/*
 * Runs the debug panel from its loading to its buttons. `ShowPanel` makes it under the debug
 * layer, `Awake` publishes it in `Instance` and wires the buttons, and `Start` builds the rows
 * from the switches' values. An edited row goes back through the panel to
 * `SwitchOnOffElements::SetValue`. Commands, whether typed, read from a local file or fetched from
 * the server, end in the same `SendGM`, which drops them while no game script is listening.
 */
#include "shell/switch_on_off_panel.h"

#include "engine/content/resources.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/text.h"
#include "engine/scene/instantiate.h"
#include "engine/widgets/canvas.h"
#include "foundation/engine_extensions.h"
#include "foundation/file_system.h"
#include "script_host/asset_proxy.h"
#include "shell/watch_dog.h"
#include "update/common_define.h"

using namespace Engine;

namespace {

// The height reserved for a row; `UpdateInfo` sizes the scrolled content with it.
constexpr float kRowHeight = 100;
constexpr std::string_view kKeptPreferences[] = {"gmchangyong", "gmhistory"};

void SendGM(const std::string& command) {
    if (const auto& send = SwitchOnOffElements::Instance().SendGM) send(command);
}

/// The object the panel hangs under: the scene's "DebugLayer", or an overlay canvas of that name made for it.
Ref<GameObject> DebugLayer() {
    if (const Ref<GameObject> layer = GameObject::Find("DebugLayer")) return layer;
    const Ref<GameObject> layer = GameObject::New("DebugLayer");
    const Ref<Canvas> canvas = layer->AddComponent<Canvas>();
    // A high order draws this canvas over those with a lower one.
    canvas->sortingOrder = 30000;
    layer->AddComponent<Engine::UI::CanvasScaler>();
    return layer;
}

}  // namespace

std::function<std::optional<std::string>()> SwitchOnOffPanel::chosenServerRoot = []() -> std::optional<std::string> {
    using Zentho::Asset::Update::CommonDefine;
    const auto& config = CommonDefine::BuildConfigInfo;
    // No configuration, a server id that is not in the list and an entry without a server all give
    // no address, which `OnGMFileLoad` takes as nothing to fetch.
    if (!config) return std::nullopt;
    const auto server = config->res_servers.find(config->res_server_id);
    if (server == config->res_servers.end() || !server->second) return std::nullopt;
    return server->second->res_root;
};

void SwitchOnOffItem::Describe(TypeBuilder<SwitchOnOffItem>& type) {
    using T = SwitchOnOffItem;
    type.Field("ItemDes", &T::ItemDes, Stored)
        .Field("Input", &T::Input, Stored)
        .Field("mKey", &T::mKey)
        .Method("Refresh", &T::Refresh)
        .Method("NotifySubmit", &T::NotifySubmit);
}

void SwitchOnOffItem::Awake() {
    if (Input) Input->onEndEdit.Add(this, [this](const std::string&) { NotifySubmit(); });
}

void SwitchOnOffItem::Refresh(const std::string& label, int value, SwitchOnoffKey key) {
    mKey = key;
    if (ItemDes) ItemDes->SetText(label);
    if (Input) Input->SetText(std::to_string(value));
}

void SwitchOnOffItem::NotifySubmit() {
    if (!Input) return;
    // As a 32-bit parse reads it: a sign and blanks around the digits are allowed.
    const auto value = ParseInteger<std::int32_t>(Input->text());
    // "12" is taken, while "1.5" and "3000000000" are not, the latter being above the 32-bit
    // maximum of 2147483647. A row that sits under no panel changes nothing either.
    if (value && GetComponentInParent<SwitchOnOffPanel>(true)) SwitchOnOffPanel::setSwitchOnoffValue(mKey, *value);
}

void SwitchOnOffPanel::Describe(TypeBuilder<SwitchOnOffPanel>& type) {
    using T = SwitchOnOffPanel;
    type.Field("ItemRoot", &T::ItemRoot, Stored)
        .Field("ItemPrefab", &T::ItemPrefab, Stored)
        .Field("gcLoader", &T::gcLoader, Stored)
        .Field("gcUnusedAsset", &T::gcUnusedAsset, Stored)
        .Field("gcForced", &T::gcForced, Stored)
        .Field("closeButton", &T::closeButton, Stored)
        .Field("clearButton", &T::clearButton, Stored)
        .Field("fileButton", &T::fileButton, Stored)
        .Field("commandButton", &T::commandButton, Stored)
        .Field("gcButton", &T::gcButton, Stored)
        .Field("fileInput", &T::fileInput, Stored)
        .Field("commandInput", &T::commandInput, Stored)
        .StaticProperty("Instance", [] { return Instance; })
        .Static("ShowPanel", &T::ShowPanel)
        .Static("ClearLocalCacheData", &T::ClearLocalCacheData)
        .Method("UpdateInfo", &T::UpdateInfo)
        .Method("OnClosePanle", &T::OnClosePanle)
        .Method("OnGMFileLoad", &T::OnGMFileLoad)
        .Method("OnGMCommandExe", &T::OnGMCommandExe)
        .Method("GC", &T::GC);
}

void SwitchOnOffPanel::ShowPanel() {
    if (Instance) {
        // Showing it again does not run `Start` a second time, so the rows are not rebuilt here.
        Instance->gameObject()->SetActive(true);
        return;
    }
    const auto resource = Resources::Load(kResource).As<GameObject>();
    if (!resource) return;
    // `Instance` is not assigned here: the new panel's `Awake` does that.
    const Ref<GameObject> panel = Instantiate(Ref<GameObject>(resource), {DebugLayer()->transform()});
    Zentho::Utilities::EngineExtensions::Reset(*panel->transform());
    // The size delta is measured against the anchors, so with stretched anchors zero makes the
    // panel exactly as large as its layer.
    if (const Ref<RectTransform> rect = panel->transform().As<RectTransform>()) rect->SetSizeDelta({});
}

void SwitchOnOffPanel::Awake() {
    Instance = this;
    Zentho::WatchDog::switchPanel = this;
    // Skips a button that the prefab leaves unset, so a panel with fewer controls still works.
    const auto bind = [this](const Ref<Engine::UI::Button>& button, void (SwitchOnOffPanel::*handler)()) {
        if (button) button->onClick.Add(this, handler);
    };
    bind(closeButton, &SwitchOnOffPanel::OnClosePanle);
    bind(gcButton, &SwitchOnOffPanel::GC);
    if (clearButton) clearButton->onClick.Add(&SwitchOnOffPanel::ClearLocalCacheData);
    // The lambda reads `fileInput` at the click, not at the time of binding.
    if (fileButton) fileButton->onClick.Add(this, [this] { OnGMFileLoad(fileInput); });
    if (commandButton) commandButton->onClick.Add(this, [this] { OnGMCommandExe(commandInput); });
}

void SwitchOnOffPanel::OnDestroy() {
    // The comparison keeps an older panel's end from clearing the handle to a newer one.
    if (Instance == this) Instance = nullptr;
}

void SwitchOnOffPanel::UpdateInfo() {
    if (!ItemRoot || !ItemRoot->content || !ItemPrefab) return;
    const Ref<RectTransform> content = ItemRoot->content;
    int rows = 0;
    for (int number = 0; number < kSwitchCount; ++number) {
        const auto key = static_cast<SwitchOnoffKey>(number);
        // Each row has its own `try`, so a switch that fails is logged and the rest still get
        // their rows.
        try {
            const std::string name = getSwitchOnoffName(key);
            const int value = getSwitchOnoffValue(key);
            const Ref<SwitchOnOffItem> row = Instantiate(ItemPrefab, {content});
            Zentho::Utilities::EngineExtensions::Reset(*row->transform());
            // Counted as soon as the row exists, because it takes up space even if filling it
            // fails below.
            ++rows;
            row->gameObject()->SetActive(true);
            row->Refresh(name, value, key);
        } catch (const std::exception& failure) {
            Log::Error("UpdateInfo<{0}> Error", NameOf(key));
            Log::Exception(failure);
        }
    }
    // Eight rows give 100 * 8 + 70 = 870.
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, kRowHeight * static_cast<float>(rows) + 70);
}

void SwitchOnOffPanel::OnClosePanle() {
    gameObject()->SetActive(false);
}

void SwitchOnOffPanel::ClearLocalCacheData() {
    std::vector<std::pair<std::string_view, std::string>> kept;
    // Read before `DeleteAll`, which wipes these too. A missing key reads as empty and is not
    // written back, so the clear creates no empty entries.
    for (const std::string_view key : kKeptPreferences) kept.emplace_back(key, PlayerPrefs::GetString(key, ""));
    PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : kept) {
        if (!value.empty()) PlayerPrefs::SetString(key, value);
    }
}

void SwitchOnOffPanel::OnGMFileLoad(Ref<Engine::UI::InputField> input) {
    if (!input || input->text().empty()) return;
    const std::string name = input->text();
    // The name is one file of the command folder, never a way out of it.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..") {
        Log::Warning("Not a command file name: {0}", name);
        return;
    }
    const std::string local = Application::persistentDataPath + "/GM/" + name;
    // A local file wins over the server's. Once it exists the server is not asked, even if reading
    // it fails.
    if (Zentho::IO::FileSystem::Exists(local)) {
        if (const auto bytes = Zentho::IO::FileSystem::ReadFileBytes(local)) {
            SendGM(Zentho::IO::FileSystem::UTF8GetString(*bytes, true));
        }
        return;
    }
    const std::optional<std::string> root = chosenServerRoot ? chosenServerRoot() : std::nullopt;
    if (!root) return;
    // The name is escaped because it becomes part of an address; a space in it, for example, could
    // not stand there as it is.
    StartCoroutine(Fetch(*root + "/GM/" + EscapeUrl(name)));
}

// Takes the address by value, so the routine owns it across the yield. A failed request, including
// one that runs out of time, is logged and sends no command.
Routine SwitchOnOffPanel::Fetch(std::string url) {
    const auto request = WebRequest::Get(std::move(url));
    request->timeout = kFetchSeconds;
    co_yield request->Send();
    if (request->failed()) {
        Log::Warning("{0}", request->error());
        co_return;
    }
    SendGM(request->text());
}

void SwitchOnOffPanel::OnGMCommandExe(Ref<Engine::UI::InputField> input) {
    if (input && !input->text().empty()) SendGM(input->text());
}

// A toggle that is not set counts as off.
void SwitchOnOffPanel::GC() {
    Zentho::Lua::AssetProxy::GC(gcLoader && gcLoader->isOn(), gcUnusedAsset && gcUnusedAsset->isOn(),
                                gcForced && gcForced->isOn());
}
