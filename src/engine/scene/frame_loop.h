#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace Engine {

/// The points of a frame at which the engine's other systems do their work.
enum class Stage {
    /// First: devices and finished requests report.
    Input,
    /// After the updates and routines, before the late updates: tweens, then animators and particles.
    Tweens,
    Animation,
    /// After the late updates: layout and interface meshes.
    Layout,
    Draw,
    /// After the `OnGUI` callbacks. The picture is complete when the end-of-frame routines run.
    Overlay,
    /// After the end-of-frame routines.
    Present,
    /// Once, at shutdown, after every scene object has been destroyed.
    Shutdown,
};

/// Drives the engine. The host, or a test, calls `Step` once a frame and `Shutdown` at the end, on the main thread.
class FrameLoop {
public:
    /// Runs one frame, as long as the clock says has passed since the last.
    static void Step();
    /// Calls `OnApplicationQuit` on every behaviour of an active object, destroys all scene objects, saves preferences.
    static void Shutdown();

    /// A listener's failure is logged and does not keep the others from running.
    static Event<>& At(Stage stage);

    /// Runs `action` on the main thread at the start of the next frame. Any thread may call this and the next.
    static void Post(std::function<void()> action);
    /// Sends a message to the active object of that name at the start of the next frame; an error line if none takes
    /// it.
    static void PostMessage(std::string objectName, std::string method, std::string argument);
};

}  // namespace Engine
