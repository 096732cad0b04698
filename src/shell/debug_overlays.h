#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/behaviour.h"
#include "update/common_define.h"

namespace Zentho {

/// The frame-rate overlay of developer builds: frames per second, the device's identifiers and a button that opens
/// the debug switch panel. Its own hooks are empty, so nothing is measured or drawn until a build calls `UpdateTick`
/// and `DrawFps`.
class ShowFPS final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<ShowFPS>& type);

    /// Follows the debug switch DEBUG_LOG_LEVEL: on for 0 or more.
    static inline bool EnableGUI = true;
    static inline int mLastFps = 0;
    static inline int TotalFps = 0, RecordCount = 0, MinFps = 0, MaxFps = 0;
    static inline bool isRecordingFps = false;
    /// Whether the loaded build configuration has chosen its resource server. Tests may stand in for it.
    static std::function<bool()> hasChosenServer;

    std::string oaid, imei, androidId, idfa, uuid;
    int mFrameCount = 0;
    std::int64_t mLastFrameTime = 0;

    struct Record {
        int average = 0, minimum = 0, maximum = 0;
    };

    /// Counts a frame; once a second works out the rate.
    void UpdateTick();
    void DrawFps();
    static void StartRecordFPS();
    static void StopRecordFPS() { isRecordingFps = false; }
    static Record StopRecordFPSWithResults();
    static std::int64_t TickToMilliSec(std::int64_t ticks) { return ticks / 10000; }
    /// The longer side of the screen over the shorter.
    static float screenScale();
};

/// A developer's pick of the resource server of a build configuration, drawn as one button a server, in the
/// configuration's order, until one is chosen. The choice is written into the configuration itself.
class DebugSelectZone final : public Engine::Behaviour {
public:
    using BuildConfig = Asset::Update::CommonDefine::BuildConfig;
    static void Describe(Engine::TypeBuilder<DebugSelectZone>& type);

    std::shared_ptr<BuildConfig> buildConfig;
    static inline std::function<void()> _onSelected;

    /// Runs until a server is chosen; with one chosen already it ends without drawing.
    static Engine::Routine Select(std::shared_ptr<BuildConfig> config, std::function<void()> onSelected);

private:
    void OnGUI() override;
    void OnDestroy() override { buildConfig.reset(); }
};

}  // namespace Zentho
