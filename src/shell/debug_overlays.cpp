/*
 * Draws two developer overlays with buttons and labels. ShowFPS counts ticks, turns them into a
 * rate about once a second, and feeds that rate to its label and, while recording, to the static
 * totals. DebugSelectZone pairs a coroutine with a GUI component on a temporary object: a button
 * writes the server id into the shared configuration, and the coroutine sees it there and removes
 * the object.
 */
#include "shell/debug_overlays.h"

#include <limits>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/widgets/gui.h"
#include "foundation/game_clock.h"
#include "platform/device_info.h"
#include "shell/switch_on_off_panel.h"
#include "update/common_define.h"

using namespace Engine;

namespace Zentho {

std::function<bool()> ShowFPS::hasChosenServer = [] {
    const auto& config = Asset::Update::CommonDefine::BuildConfigInfo;
    return config && !config->res_server_id.empty();
};

namespace {

// An empty std::function would throw when called, so it counts as no server chosen.
bool HasChosenServer() {
    return ShowFPS::hasChosenServer && ShowFPS::hasChosenServer();
}

}  // namespace

void ShowFPS::Describe(TypeBuilder<ShowFPS>& type) {
    type.StaticField("EnableGUI", &ShowFPS::EnableGUI);
}

float ShowFPS::screenScale() {
    const auto longer = static_cast<float>(std::max(Screen::width, Screen::height));
    // At least 1, so that a zero-sized screen does not divide by zero. Only the shape of the
    // screen counts: 1920 by 1080 and 1280 by 720 both give about 1.78.
    const auto shorter = static_cast<float>(std::max(std::min(Screen::width, Screen::height), 1));
    return std::max(longer / shorter, 1.0f);
}

void ShowFPS::UpdateTick() {
    ++mFrameCount;
    const auto now = static_cast<std::int64_t>(Base::GameClock::NowTS() * 1000);
    if (mLastFrameTime == 0) mLastFrameTime = now;
    const std::int64_t elapsed = now - mLastFrameTime;
    if (elapsed < 1000) return;
    if (!HasChosenServer()) {
        oaid = SDK::DeviceInfo::GetOaid().value_or("");
        imei = SDK::DeviceInfo::GetIMEI().value_or("");
        androidId = SDK::DeviceInfo::GetAndroidId().value_or("");
        idfa = SDK::DeviceInfo::GetIdfa().value_or("");
    }
    // Divides by the real length of the window, which can exceed a second: 45 frames in 1500 ms
    // make 30.
    mLastFps = ToInt(static_cast<float>(mFrameCount) / (static_cast<float>(elapsed) / 1000));
    mFrameCount = 0;
    mLastFrameTime = now;
    if (!isRecordingFps) return;
    TotalFps += mLastFps;
    ++RecordCount;
    MaxFps = std::max(MaxFps, mLastFps);
    MinFps = std::min(MinFps, mLastFps);
}

void ShowFPS::DrawFps() {
    const float s = screenScale();
    if (GUI::Button({20 * s, 14 * s, 80 * s, 26 * s}, "Debug")) {
        SwitchOnOffPanel::ShowPanel();
        Log::Info("DebugSwicthPanel");
    }
    const Color green{0, 1, 0, 1};
    if (!HasChosenServer()) {
        const std::pair<std::string_view, const std::string*> lines[] = {
            {"Oaid: ", &oaid}, {"IMEI: ", &imei}, {"AndroidId: ", &androidId}, {"Idfa: ", &idfa}, {"UUID: ", &uuid}};
        for (int line = 0; const auto& [label, value] : lines) {
            GUI::Label({20 * s, (50 + 25.0f * static_cast<float>(line++)) * s, 80 * s, 15 * s},
                       std::string(label) + *value, {20, UI::TextAnchor::UpperLeft, green});
        }
    }
    const Color color = mLastFps > 25 ? green : mLastFps <= 18 ? Color{1, 0, 0, 1} : Color{1, 1, 0, 1};
    GUI::Label({static_cast<float>(Screen::width) - 100 * s, 14 * s, 100 * s, 26 * s},
               "fps: " + std::to_string(mLastFps), {20, UI::TextAnchor::UpperRight, color});
}

void ShowFPS::StartRecordFPS() {
    if (isRecordingFps) return;
    TotalFps = RecordCount = MaxFps = 0;
    // The top of the range, so that the first sample becomes the minimum.
    MinFps = std::numeric_limits<int>::max();
    isRecordingFps = true;
}

ShowFPS::Record ShowFPS::StopRecordFPSWithResults() {
    isRecordingFps = false;
    // The average is taken over the windows' rates and cut to a whole number: 30 and 31 give 30.
    // The test avoids a division by zero when no window has ended.
    return {RecordCount > 0 ? TotalFps / RecordCount : 0, MinFps, MaxFps};
}

void DebugSelectZone::Describe(TypeBuilder<DebugSelectZone>&) {}

Routine DebugSelectZone::Select(std::shared_ptr<BuildConfig> config, std::function<void()> onSelected) {
    // Static, so a later call replaces the callback of an earlier one.
    _onSelected = std::move(onSelected);
    const Ref<GameObject> picker = GameObject::New("DebugSelectZone");
    picker->AddComponent<DebugSelectZone>()->buildConfig = config;
    while (picker) {
        // Tested before the first yield, so a missing configuration or a server already chosen
        // ends the routine at once.
        if (!config || !config->res_server_id.empty()) {
            Destroy(picker);
            co_return;
        }
        co_yield NextFrame;
    }
}

void DebugSelectZone::OnGUI() {
    if (!buildConfig || !buildConfig->res_server_id.empty()) return;
    // A copy, as the callback may change the table while the buttons are drawn.
    std::vector<std::pair<std::string, std::string>> servers;
    for (const auto& [id, server] : buildConfig->res_servers) servers.emplace_back(id, server ? server->name : "");
    const float s = ShowFPS::screenScale();
    const float left = static_cast<float>(Screen::width / 2) - 80 * s;
    for (int index = 0; const auto& [id, name] : servers) {
        const float top = static_cast<float>(Screen::height) / 2 - 100 + 40 * s * static_cast<float>(index++);
        // The configuration is tested again because a callback run for an earlier button may have
        // led to its reset.
        if (GUI::Button({left, top, 160 * s, 30 * s}, name) && buildConfig) {
            // Written before the callback runs, so that the callback already finds the choice in
            // place.
            buildConfig->res_server_id = id;
            if (_onSelected) _onSelected();
        }
    }
}

}  // namespace Zentho
