#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lua/reference.h"

namespace Scripting {

/// The text form of any script value; empty for nil.
std::string TextOf(const Engine::Value& value);

/// `Engine::Format` for script values. Whole numbers count as integers, so "{0:D3}" and "{0:X}" work on them.
std::string FormatValues(std::string_view pattern, std::span<const Engine::Value> values);

}  // namespace Scripting
