#pragma once

#include <memory>
#include <string>

#include "engine/core/application.h"

struct SDL_Window;

namespace Device {

/// An OpenGL ES 3 context, current on the main thread, and the window that it draws in. One at a time.
class Window {
public:
    /// Where there is no display it is offscreen too. Throws, saying what to install, where there is no OpenGL.
    Window(const std::string& title, int width, int height, bool offscreen);
    Window(const Window&) = delete;
    ~Window();

    bool IsOnScreen() const { return mOnScreen; }
    /// Of its display, in frames a second; 0 when that is not known.
    int RefreshRate() const;

    /// Tells the engine what the player did, the size of the screen, and to quit when the window is closed.
    void PumpEvents();
    void SetWaitsForDisplay(bool waits);
    void Swap();

private:
    bool Open(const std::string& title, int width, int height);
    void Close();

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mOnScreen = false;
};

/// The desktop's browser and clipboard. They need a window that is on the screen.
class DesktopServices final : public Engine::SystemServices {
public:
    void OpenURL(const std::string& url) override;
    std::string Clipboard() override;
    void SetClipboard(const std::string& text) override;
};

}  // namespace Device
