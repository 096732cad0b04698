#pragma once

#include <optional>
#include <string_view>

#include "engine/core/date_time.h"

namespace Zentho {

/// The zone that the game's tables and its server keep, in seconds east of UTC.
inline constexpr double kServerTimezone = 8 * 3600;

/// Reads "20200131 235959", with any character in the middle. None unless the text is 15 characters long; throws for a
/// field that is no number and for a date that does not exist.
std::optional<Engine::DateTime> ReadTableTime(std::string_view text);

}  // namespace Zentho
