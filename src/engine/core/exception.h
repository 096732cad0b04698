#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace Engine {

/// A failure that remembers where it was raised, so that the log can say so.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::source_location where = std::source_location::current());
    Exception(const std::string& message, std::string stackTrace);

    const std::string& stackTrace() const { return mStackTrace; }

private:
    std::string mStackTrace;
};

/// Something was used that is not there, or not there any more.
class NullReference final : public Exception {
public:
    using Exception::Exception;
};

/// One line of a stack trace, with its line feed.
std::string StackLine(const std::source_location& where);

}  // namespace Engine
