/*
 * Connects the engine to the machine and runs its frames. The constructor opens the window with
 * its sound and services, and installs a factory for graphics and an opener for video; the
 * destructor takes graphics, sound and services back. Each Step decides whether to draw, pumps
 * events, runs the engine's frame, saves the wanted pictures, presents and waits.
 */
#include "device/host.h"

#include <thread>
#include <utility>

#include "device/gl_device.h"
#include "device/openal_device.h"
#include "device/theora_decoder.h"
#include "engine/core/files.h"
#include "engine/core/guard.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_loop.h"

namespace Device {
namespace {

using namespace Engine;

constexpr int kUsualFrameRate = 60;

}  // namespace

Host::Host(HostOptions options) : mOptions(std::move(options)) {
    Picture::CheckSize(mOptions.width, mOptions.height);
    Screen::width = mOptions.width;
    Screen::height = mOptions.height;
    if (!mOptions.headless) OpenWindow();
    Graphics::Install([this] { return OpenGraphics(); });
    VideoDecoder::open = OpenTheora;
}

Host::~Host() {
    Graphics::Install(nullptr);
    // OpenWindow also sets headless when it finds no display, so sound and services are undone
    // only where they were installed.
    if (IsHeadless()) return;
    AudioDevice::Install(nullptr);
    Application::system = std::make_shared<SystemServices>();
}

void Host::OpenWindow() {
    mWindow = std::make_shared<Window>(mOptions.title, mOptions.width, mOptions.height, false);
    if (!mWindow->IsOnScreen()) {
        Log::Warning("No window can be opened, so the game runs headless");
        mOptions.headless = true;
        return;
    }
    mWindow->SetWaitsForDisplay(mOptions.paced);
    AudioDevice::Install(OpenSoundDevice());
    Application::system = std::make_shared<DesktopServices>();
}

std::shared_ptr<GlDevice> Host::OpenGraphics() {
    // Headless drawing needs a window only for its context; 1 by 1 is enough because the screen is
    // a texture of its own.
    if (!mWindow) mWindow = std::make_shared<Window>(mOptions.title, 1, 1, true);
    return mGraphics = std::make_shared<GlDevice>(mWindow);
}

void Host::Step() {
    // Taken out before the frame runs, so a picture asked for during it waits for the next whole
    // frame.
    const std::vector<WantedPicture> pictures = std::exchange(mWantedPictures, {});
    Graphics::drawsFrames = !IsHeadless() || !pictures.empty();
    if (!IsHeadless()) mWindow->PumpEvents();

    FrameLoop::Step();

    for (const WantedPicture& picture : pictures) Save(picture);
    if (!IsHeadless() && mGraphics) mGraphics->Present();
    if (mOptions.paced) WaitForNextFrame();
}

std::shared_ptr<AsyncOperation> Host::SavePicture(std::filesystem::path file) {
    mWantedPictures.push_back({std::move(file), std::make_shared<AsyncOperation>()});
    return mWantedPictures.back().saved;
}

void Host::Save(const WantedPicture& picture) const {
    if (mGraphics) {
        Guarded([&] { WriteFileAtomically(picture.file, EncodePng(Graphics::ReadScreen())); });
    } else {
        Log::Error("{0} cannot be drawn without OpenGL", picture.file.string());
    }
    // Completed after a failure too, or a step that waits for it would not go on.
    picture.saved->Complete();
}

void Host::WaitForNextFrame() {
    int rate = Application::targetFrameRate;
    if (rate < 1 && !IsHeadless()) rate = mWindow->RefreshRate();
    if (rate < 1) rate = kUsualFrameRate;
    // A late frame is not made up for by hurrying the next ones.
    mNextFrame =
        std::max(mNextFrame + std::chrono::nanoseconds(std::nano::den / rate), std::chrono::steady_clock::now());
    // At 60 frames a second the next one is due 16,666,666 ns after the last; if that time has
    // passed, it becomes now and there is no wait.
    std::this_thread::sleep_until(mNextFrame);
}

}  // namespace Device
