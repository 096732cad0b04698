/*
 * Converts between a single tick count and calendar fields, using the proleptic Gregorian calendar
 * of `std::chrono`. Both constructors that take values check them, and arithmetic builds its
 * result through the tick constructor, so a sum outside the years 1 to 9999 throws there.
 */
#include "engine/core/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/exception.h"
#include "engine/core/format.h"

namespace Engine {
namespace {

namespace chrono = std::chrono;

using TickSpan = chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;

constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
constexpr TickSpan kWholeRange = chrono::sys_days(chrono::year(10'000) / 1 / 1) - kFirstDay;

[[noreturn]] void RefuseRange() {
    throw Exception("The date lies outside the years 1 to 9999");
}

chrono::sys_days DayOf(std::int64_t ticks) {
    return kFirstDay + chrono::floor<chrono::days>(TickSpan(ticks));
}

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks) : mTicks(ticks) {
    if (ticks < 0 || ticks >= kWholeRange.count()) RefuseRange();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const auto date = [&] { return chrono::year(year) / month / day; };
    // The range checks come first because chrono's month and day types hold only small numbers.
    // `ok()` then settles the length of the month: 2023-02-29 is refused, 2024-02-29 passes.
    const bool isDate = Within(year, 1, 9999) && Within(month, 1, 12) && Within(day, 1, 31) && date().ok();
    const bool isTime =
        Within(hour, 0, 23) && Within(minute, 0, 59) && Within(second, 0, 59) && Within(millisecond, 0, 999);
    if (!isDate || !isTime) {
        throw Exception(Format("There is no {0}-{1}-{2} {3}:{4:D2}:{5:D2}", year, month, day, hour, minute, second));
    }
    // At most 86,399,999, which fits an `int`.
    const chrono::milliseconds sinceMidnight(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
    mTicks = TickSpan(chrono::sys_days(date()) - kFirstDay + sinceMidnight).count();
}

DateTime DateTime::UtcNow() {
    const auto sinceEpoch = chrono::floor<TickSpan>(Clock::Current().Calendar().time_since_epoch());
    return DateTime(UnixEpoch().mTicks + sinceEpoch.count());
}

int DateTime::Year() const {
    return static_cast<int>(chrono::year_month_day(DayOf(mTicks)).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayOf(mTicks)).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayOf(mTicks)).day()));
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(DayOf(mTicks)).c_encoding());
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Written as a negated "less than" so that NaN is refused too. The bound also keeps the
    // rounding and the tick sum below within 64 bits.
    if (!(std::abs(seconds) < chrono::duration<double>(kWholeRange).count())) RefuseRange();
    return DateTime(mTicks + TickSpan(chrono::milliseconds(std::llround(seconds * 1000))).count());
}

double DateTime::SecondsSince(DateTime earlier) const {
    return chrono::duration<double>(TickSpan(mTicks - earlier.mTicks)).count();
}

int DateTime::LocalOffset() const {
    const std::time_t instant = (mTicks - UnixEpoch().mTicks) / kTicksPerSecond;
    std::tm local{};
    // `localtime_r` need not look at the zone settings again by itself, so they are reloaded on
    // each call. If the conversion fails, the offset is 0, as for UTC.
    tzset();
    return localtime_r(&instant, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

std::string DateTime::ToString(std::string_view pattern) const {
    return FormatOne(*this, pattern);
}

}  // namespace Engine
