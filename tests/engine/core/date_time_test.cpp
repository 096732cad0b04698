/*
 * Checks dates as counts of 100 ns ticks, their text, and the refusal of values outside the
 * calendar.
 */
#include "engine/core/date_time.h"

#include "engine/core/exception.h"
#include "engine/core/maths.h"

using namespace Engine;

namespace {

TEST(DateTime, CountsTicksFromTheYearOne) {
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime().ToString(), "0001/1/1 00:00:00");

    // The fraction of 12.6 ms is rounded to 13 ms, so the result equals the date built from whole
    // parts.
    const DateTime leapDay = DateTime::UnixEpoch().AddSeconds(1'582'981'445.0126);
    EXPECT_EQ(leapDay.ToString("yyyy-MM-dd HH:mm:ss.fff, yy h"), "2020-02-29 13:04:05.013, 20 1");
    // Days count from Sunday as 0, so 6 is Saturday.
    EXPECT_EQ(leapDay.DayOfWeek(), 6);
    EXPECT_EQ(leapDay, DateTime(2020, 2, 29, 13, 4, 5, 13));
}

TEST(DateTime, RefusesWhatIsNoDate) {
    EXPECT_THROW(DateTime(2021, 2, 29), Exception);
    EXPECT_THROW(DateTime(2021, 257, 1), Exception);
    EXPECT_THROW(DateTime(2021, 1, 1, 24), Exception);
    // These fall after the year 9999, before the year 1, far beyond any tick count, and nowhere at
    // all.
    for (const double seconds : {1e12, -1e11, 1e300, std::nan("")}) {
        EXPECT_THROW(DateTime::UnixEpoch().AddSeconds(seconds), Exception);
    }
}

}  // namespace
