#pragma once

#include "engine/core/format.h"
#include "foundation/table_time.h"

/// Conversions by the device's clock and zone, or by the server's zone. `GameClock` plays no part in them.
namespace Zentho::Utils::TimeHelper {

inline Engine::DateTime ConvertIntDateTime(double d) {
    return Engine::DateTime::UnixEpoch().ToLocalTime().AddSeconds(d);
}

inline double ConvertDateTimeInt(Engine::DateTime time) {
    return time.SecondsSince(ConvertIntDateTime(0));
}

/// As written, in no zone; the start of 1970 for a text of the wrong length.
inline Engine::DateTime ConvertTableDateTime(std::string_view timestr) {
    return ReadTableTime(timestr).value_or(ConvertIntDateTime(0));
}

inline std::string toUrl(std::string_view url) {
    return Engine::Format("{0}?ts={1}", url, Engine::DateTime::Now().Ticks());
}

inline Engine::DateTime ConvertUnix2ServerLocal(std::int64_t timestamp) {
    return Engine::DateTime::UnixEpoch().AddSeconds(kServerTimezone + static_cast<double>(timestamp));
}

inline double ConvertServerLocal2Unix(Engine::DateTime time) {
    return time.SecondsSince(ConvertUnix2ServerLocal(0));
}

}  // namespace Zentho::Utils::TimeHelper
