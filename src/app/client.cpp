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

using namespace Engine;
namespace fs = std::filesystem;

namespace Zentho::App {
namespace {

std::atomic<bool> gInterrupted = false;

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

bool IsOver(const Options& options) {
    return gInterrupted || Application::requestedExitCode() ||
           (options.frames && Time::frameCount() >= *options.frames);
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
    while (!IsOver(options)) {
        if (input) input->Advance();
        simulated->Advance(options.fixedFrameTime.value_or(0));
        host.Step();
    }
    FrameLoop::Shutdown();

    const int exitCode = Application::requestedExitCode().value_or(0);
    return exitCode == 0 && options.strict && Log::errorCount() > 0 ? 1 : exitCode;
}

}  // namespace Zentho::App
