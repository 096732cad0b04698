#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "device/host.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"

namespace Device {

/// Plays the player, from a text with one step on each line. A line that starts with "#" is a comment.
///
///   wait NAME          until an active object of that name, or at that path, exists
///   click NAME         waits until a pointer would hit it, then presses and releases there
///   drag NAME DX DY    the same, moving that many pixels meanwhile; y is up
///   tap X Y            in pixels from the bottom left
///   type NAME TEXT     clicks, then types
///   log TEXT           until a log line holds the text; each line serves once, and in order
///   frames N,  shot FILE,  quit
///
/// An immediate-mode button goes by its text. A step that takes over a minute quits the program with 1.
class InputScript {
public:
    /// Throws for a line that is no step, naming `source` and the line. It hears the log from here on.
    InputScript(std::string_view text, std::string source, Host& host);
    InputScript(const InputScript&) = delete;
    ~InputScript();

    /// Call before each frame.
    void Advance();
    bool IsFinished() const { return mNext == mSteps.size(); }

    /// In real time, since a simulated clock runs far ahead of servers and disks.
    std::chrono::duration<double> patience = std::chrono::minutes(1);

private:
    struct Step {
        /// "file:line: text", for messages.
        std::string place;
        Engine::Routine routine;
    };

    Engine::Routine Parse(std::string_view line);
    Engine::Routine WaitForLog(std::string text);
    Engine::Routine Shoot(std::string file);
    void Hear(const std::string& message, const std::string& stackTrace, Engine::LogType type);

    Host& mHost;
    std::vector<Step> mSteps;
    size_t mNext = 0;
    std::chrono::steady_clock::time_point mStepStart = std::chrono::steady_clock::now();
    std::deque<std::string> mUnreadLines;
};

}  // namespace Device
