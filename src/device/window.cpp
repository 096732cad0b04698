/*
 * Opens an SDL window with an OpenGL ES context, on the screen or with SDL's offscreen driver, and
 * passes its events to the engine. The constructor tries Open up to twice and clears up between,
 * so Open may stop halfway and Close must cope with whatever is missing. Once constructed, the
 * window and context exist until the destructor. PumpEvents also writes the Screen size that the
 * engine reads.
 */
#include "device/window.h"

#include <utility>

#include <SDL.h>

#include "device/sdl_input.h"
#include "engine/core/exception.h"
#include "engine/core/log.h"

namespace Device {

using Engine::Log;
using Engine::Screen;

Window::Window(const std::string& title, int width, int height, bool offscreen) {
    if (!offscreen && Open(title, width, height)) return;

    Close();
    // SDL chooses its video driver while it starts, so it must shut down before another can be
    // asked for. The override priority puts the hint above the environment variable.
    SDL_Quit();
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (Open(title, width, height)) return;

    // Read before Close, whose SDL calls could replace the message.
    const std::string reason = SDL_GetError();
    Close();
    throw Engine::Exception(Engine::Format(
        "OpenGL ES 3 is not available ({0}). On Debian: apt-get install libegl1 libgles2 libgl1-mesa-dri", reason));
}

Window::~Window() {
    Close();
}

bool Window::Open(const std::string& title, int width, int height) {
    // Otherwise SDL would catch interrupt and terminate signals and turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The engine makes mouse and fingers stand in for each other itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    // Asks which driver SDL really took, so the answer also holds after the fallback.
    mOnScreen = std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen";
    // These attributes count only for windows and contexts made after them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // The driver stays loaded, and SDL running, until the process ends: unloading them leaks what they still hold.
    if (SDL_GL_LoadLibrary(nullptr) != 0) return false;
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    mContext = mWindow ? SDL_GL_CreateContext(mWindow) : nullptr;
    return mContext != nullptr;
}

void Window::Close() {
    // The context goes before its window. Each pointer is left null, so a second Close does
    // nothing.
    if (mContext) SDL_GL_DeleteContext(std::exchange(mContext, nullptr));
    if (mWindow) SDL_DestroyWindow(std::exchange(mWindow, nullptr));
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    return SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(mWindow), &mode) == 0 ? mode.refresh_rate : 0;
}

void Window::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) Engine::Application::Quit();
        FeedInput(event);
    }
    // Read after the events, so that a resize among them counts for the coming frame.
    SDL_GetWindowSize(mWindow, &Screen::width, &Screen::height);

    const bool maySleep = Screen::sleepTimeout != Screen::NeverSleep;
    if (maySleep != SDL_IsScreenSaverEnabled()) maySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

void Window::SetWaitsForDisplay(bool waits) {
    SDL_GL_SetSwapInterval(waits);
}

void Window::Swap() {
    SDL_GL_SwapWindow(mWindow);
}

void DesktopServices::OpenURL(const std::string& url) {
    // The opener would take a leading dash for one of its options.
    if (url.starts_with('-') || SDL_OpenURL(url.c_str()) != 0) Log::Warning("The address could not be opened");
}

std::string DesktopServices::Clipboard() {
    // SDL leaves it to the caller to release this string with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void DesktopServices::SetClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

}  // namespace Device
