#pragma once

#include "engine/core/format.h"
#include "engine/reflect/value.h"

namespace Engine {

/// How a value from a script or a file fills a placeholder of `Format`: whole numbers as integers, so that "{0:D3}"
/// and "{0:X}" suit them; dates as dates, so that "{0:yyyy/MM/dd}" does; vectors, records and objects by their text
/// form; none as empty.
FormatArg FormatArgOf(const Value& value);

}  // namespace Engine
