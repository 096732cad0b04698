#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"

namespace Device {

class GlDevice;
class Window;

struct HostOptions {
    std::string title = "Zentho";
    int width = 1280;
    int height = 720;
    /// No window and no sound. Frames are drawn only for pictures, and OpenGL is not needed before the first.
    bool headless = false;
    /// Whether `Step` waits, to keep to `Application::targetFrameRate` or else to the display's rate.
    bool paced = true;
};

/// Gives the engine this machine's window, graphics, sound, video and input, for as long as it lives. One at a time,
/// on the main thread. Without a display it is headless, after a warning.
class Host {
public:
    /// Throws, saying what to install, when it needs OpenGL and there is none.
    explicit Host(HostOptions options);
    Host(const Host&) = delete;
    ~Host();

    bool IsHeadless() const { return mOptions.headless; }

    /// One frame: input, `FrameLoop::Step`, showing it, and the wait for the next.
    void Step();

    /// Saves the next whole frame as a PNG file. The operation completes then, also after a failure, which is logged.
    std::shared_ptr<Engine::AsyncOperation> SavePicture(std::filesystem::path file);

private:
    struct WantedPicture {
        std::filesystem::path file;
        std::shared_ptr<Engine::AsyncOperation> saved;
    };

    void OpenWindow();
    std::shared_ptr<GlDevice> OpenGraphics();
    void Save(const WantedPicture& picture) const;
    void WaitForNextFrame();

    HostOptions mOptions;
    std::shared_ptr<Window> mWindow;
    std::shared_ptr<GlDevice> mGraphics;
    std::vector<WantedPicture> mWantedPictures;
    std::chrono::steady_clock::time_point mNextFrame;
};

}  // namespace Device
