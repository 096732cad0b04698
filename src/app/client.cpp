#include "app/client.h"

#include <atomic>
#include <csignal>

#include "app/registries.h"
#include "app/stand_ins/stand_ins.h"
#include "device/input_script.h"
#include "engine/content/resources.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "script_host/lua_manager.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Zentho::App {
namespace {

std::atomic<bool> gInterrupted = false;
/// How long a simulated frame waits, in real time, for the loads and requests under way.
constexpr std::chrono::seconds kBackgroundPatience{10};

/// The first signal asks for a shutdown after this frame. A second one ends a client that is stuck.
void CatchSignals() {
    struct sigaction action = {};
    action.sa_handler = [](int) { gInterrupted = true; };
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

std::string MakeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    return fs::canonical(folder);
}

void SetUpApplication(const Options& options) {
    if (!fs::exists(options.package / Resources::kFileName)) {
        throw Exception(Format("There is no app package in {0}", options.package.string()));
    }
    Application::streamingAssetsPath = fs::canonical(options.package);
    Application::persistentDataPath = MakeFolder(options.data / "files");
    Application::temporaryCachePath = MakeFolder(options.data / "cache");
    Application::systemLanguage = options.language;
    PlayerPrefs::Open(options.data / "prefs.json");
}

void LoadFirstScene(const std::string& name) {
    if (!Resources::Open() || !SceneManager::CanLoad(name)) {
        throw Exception(Format("The app package has no built-in scene {0}", name));
    }
    SceneManager::LoadScene(name);
}

bool HasHadItsFrames(const Options& options) {
    return options.frames && Time::frameCount() >= *options.frames;
}

bool IsOver(const Options& options) {
    return gInterrupted || Application::requestedExitCode() || HasHadItsFrames(options);
}

/// Whether the Lua host has run the entry script's "Main".
bool ScriptsHaveStarted() {
    const Ref<LuaManager> host = LuaManager::Instance();
    return host && host->GetMainState();
}

}  // namespace

int RunClient(const Options& options) {
    CatchSignals();
    const auto simulated = std::make_shared<ManualClock>();
    if (options.fixedFrameTime) Clock::Install(simulated);
    SetUpApplication(options);
    InstallRegistries();
    StandIns::Install();

    Device::Host host(options.host);
    std::optional<Device::InputScript> input;
    if (!options.input.empty()) input.emplace(AsText(ReadWholeFile(options.input)), options.input, host);
    LoadFirstScene(options.scene);
    bool scriptsStarted = false;
    while (!IsOver(options)) {
        if (input) input->Advance();
        // Simulated time stands still while the game waits for another thread, so that a run takes the same frames
        // every time; a frame waits for what the last ones started until its outcome is there to be delivered.
        if (options.fixedFrameTime && !BackgroundWork::WaitUntilNone(kBackgroundPatience)) {
            Log::Warning("Loads or requests are still under way after {0} s; the simulated clock goes on",
                         kBackgroundPatience.count());
        }
        simulated->Advance(options.fixedFrameTime.value_or(0));
        host.Step();
        scriptsStarted = scriptsStarted || ScriptsHaveStarted();
    }
    if (HasHadItsFrames(options) && !scriptsStarted && !Application::requestedExitCode() && !gInterrupted) {
        Log::Error("The run ended after its {0} frames, before the game's scripts started", *options.frames);
    }
    FrameLoop::Shutdown();

    const int exitCode = Application::requestedExitCode().value_or(0);
    return exitCode == 0 && options.strict && Log::errorCount() > 0 ? 1 : exitCode;
}

}  // namespace Zentho::App
