#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/described.h"

namespace Engine {

/// A calendar date and time of day in no particular zone, counted in ticks of 100 ns from 0001-01-01.
/// Whatever would give a date that does not exist, or one outside the years 1 to 9999, throws.
class DateTime {
public:
    static void Describe(TypeBuilder<DateTime>& type);

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime UnixEpoch() { return {1970, 1, 1}; }
    /// These two read `Clock::Current()`; `Now` is in the device's zone.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }

    std::int64_t Ticks() const { return mTicks; }
    int Year() const;
    int Month() const;
    int Day() const;
    /// 0 for Sunday.
    int DayOfWeek() const;
    int Hour() const { return static_cast<int>(mTicks / (3600 * kTicksPerSecond) % 24); }
    int Minute() const { return static_cast<int>(mTicks / (60 * kTicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(mTicks / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(mTicks % kTicksPerSecond / 10'000); }

    /// The amount is rounded to whole milliseconds.
    DateTime AddSeconds(double seconds) const;
    double SecondsSince(DateTime earlier) const;

    /// How many seconds east of UTC the device's zone is at this UTC time.
    int LocalOffset() const;
    DateTime ToLocalTime() const { return AddSeconds(LocalOffset()); }

    /// As "{0:pattern}" formats it in the current culture: a standard date style such as "d" or "G", or a picture
    /// such as "yyyy/MM/dd HH:mm:ss.fff".
    std::string ToString(std::string_view pattern = kDefaultPattern) const;

    auto operator<=>(const DateTime&) const = default;

private:
    static constexpr std::string_view kDefaultPattern = "G";

    std::int64_t mTicks = 0;
};

}  // namespace Engine
