#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/format.h"

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };
void Describe(TypeBuilder<LogType>& type);
std::string_view NameOf(LogType type);

/// The engine log. Any thread may write. Given arguments, the text is a pattern for `Format`; alone, it is literal.
class Log {
public:
    static void Describe(TypeBuilder<Log>& type);

    /// A text and the place it was written from.
    struct Text {
        template <std::convertible_to<std::string_view> T>
        Text(const T& text, std::source_location where = std::source_location::current()) : text(text), where(where) {}

        std::string_view text;
        std::source_location where;
    };

    template <class... Args>
    static void Info(Text text, const Args&... args) {
        WriteFormatted(LogType::Log, text, args...);
    }
    template <class... Args>
    static void Warning(Text text, const Args&... args) {
        WriteFormatted(LogType::Warning, text, args...);
    }
    /// For what would otherwise be said every frame: a line that this has written before is not written again.
    template <class... Args>
    static void WarningOnce(Text text, const Args&... args) {
        const std::string line = sizeof...(Args) == 0 ? std::string(text.text) : Format(text.text, args...);
        if (IsFirstMention(line)) WriteFrom(LogType::Warning, line, text.where);
    }
    template <class... Args>
    static void Error(Text text, const Args&... args) {
        WriteFormatted(LogType::Error, text, args...);
    }
    static void Exception(const std::exception& failure, std::source_location where = std::source_location::current());
    static void Write(LogType type, std::string_view message, std::string_view stackTrace);

    /// Raised on the main thread with a message, its stack trace and its type. Lines from other threads arrive at the
    /// start of the next frame. What a listener logs itself is written but not raised.
    static Event<const std::string&, const std::string&, LogType>& messageReceived();
    /// Raises `messageReceived` for what other threads wrote. The frame loop calls it.
    static void DeliverPending();

    /// Where lines go, one call at a time; standard output unless replaced. An empty sink discards them.
    using Sink = std::function<void(LogType type, std::string_view message, std::string_view stackTrace)>;
    static void SetSink(Sink sink);

    /// Errors, asserts and exceptions written so far.
    static int errorCount();

private:
    template <class... Args>
    static void WriteFormatted(LogType type, Text text, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            WriteFrom(type, text.text, text.where);
        } else {
            WriteFrom(type, Format(text.text, args...), text.where);
        }
    }
    static void WriteFrom(LogType type, std::string_view message, const std::source_location& where);
    static bool IsFirstMention(const std::string& line);
};

/// Whether a line of this type reports a fault.
constexpr bool IsFault(LogType type) {
    return type != LogType::Log && type != LogType::Warning;
}

}  // namespace Engine
