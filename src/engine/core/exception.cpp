#include "engine/core/exception.h"

#include <fmt/format.h>

namespace Engine {

Exception::Exception(const std::string& message, std::source_location where) : Exception(message, StackLine(where)) {}

Exception::Exception(const std::string& message, std::string stackTrace)
    : std::runtime_error(message), mStackTrace(std::move(stackTrace)) {}

std::string StackLine(const std::source_location& where) {
    return fmt::format("  at {} ({}:{})\n", where.function_name(), where.file_name(), where.line());
}

}  // namespace Engine
