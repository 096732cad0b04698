/*
 * Checks game time, lag, table dates and timers on a device whose clock and time zone are fixed.
 * The fixture sets both before each test, and the tests move time on through the world, so the
 * expected values are exact or nearly so. GameClock is static, so a test calls Init where it needs
 * a known start.
 */
#include "foundation/game_clock.h"
#include "foundation/time_helper.h"
#include "foundation/timer.h"
#include "support/test_world.h"

using namespace Engine;
using namespace Zentho::Utils;
using namespace testing;
using Zentho::Base::GameClock;

namespace {

/// The device is two hours east of UTC and thinks that it is 2001-09-09 01:46:40 UTC.
struct Clocks : Test {
    Clocks() {
        // POSIX counts zones westwards, so -2 means two hours ahead of UTC.
        setenv("TZ", "EET-2", 1);
        world.clock->start = std::chrono::system_clock::from_time_t(1'000'000'000);
    }
    TestWorld world;
};

TEST_F(Clocks, TheGameClockFollowsTheServerAndFallsBackOnTheDevice) {
    // Init must discard both of these values and take the zone and time of the device.
    GameClock::SetTimezone(0);
    GameClock::UpdateUtcTimestamp(5);
    GameClock::Init();
    EXPECT_EQ(GameClock::Now(), DateTime(2001, 9, 9, 3, 46, 40));
    EXPECT_EQ(GameClock::ToUrl("u"), "u?ts=631356040000000000");
    EXPECT_THAT(world.Infos(), ElementsAre("<color=green>GameClock> default time zone: 7200.00</color>"));

    GameClock::UpdateUtcTimestamp(1000);
    world.clock->Advance(2.5);
    EXPECT_EQ(GameClock::NowTS(), 1002.5);
    EXPECT_EQ(GameClock::ToTimestamp(GameClock::Now()), 1002.5);
    // Zero means that there is no server time, so the device counts again: its start plus the 2.5
    // seconds passed.
    GameClock::UpdateUtcTimestamp(0);
    EXPECT_EQ(GameClock::NowTS(), 1'000'000'002.5);
}

TEST_F(Clocks, LagIsTheMeanOfTheLastHundredSamples) {
    GameClock::Init();
    EXPECT_EQ(GameClock::Lag(), 0);
    GameClock::UpdateLag(0.1f);
    GameClock::UpdateLag(0.3f);
    EXPECT_FLOAT_EQ(GameClock::Lag(), 0.2f);
    // A hundred new samples push out 0.1 and 0.3. Had either stayed, the mean would be below 2.
    for (int sample = 0; sample < 100; ++sample) GameClock::UpdateLag(2);
    EXPECT_EQ(GameClock::Lag(), 2);
}

TEST_F(Clocks, TableTimesAreWrittenInTheServersZone) {
    // Table times are eight hours ahead of UTC. Noon there is 04:00 UTC, which is 06:00 on the
    // device. ConvertTableDateTime below does not shift and keeps 12:00.
    EXPECT_EQ(GameClock::ParseTableTime("20200101日120000"), DateTime(2020, 1, 1, 6));
    EXPECT_EQ(GameClock::ParseTableTimeToTS("20200101 000000"), 1'577'808'000);
    EXPECT_EQ(GameClock::ParseTableTimeToTS("20200101000000"), -1);
    EXPECT_THAT([] { GameClock::ParseTableTime("1"); }, ThrowsMessage<Exception>("invalid table time format: 1"));
    EXPECT_THROW(GameClock::ParseTableTimeToTS("20200230 000000"), Exception);
    EXPECT_THROW(GameClock::ParseTableTimeToTS("2020010x 000000"), Exception);

    EXPECT_EQ(TimeHelper::ConvertTableDateTime("20200101 120000"), DateTime(2020, 1, 1, 12));
    EXPECT_EQ(TimeHelper::ConvertTableDateTime(""), DateTime(1970, 1, 1, 2));
    EXPECT_EQ(TimeHelper::ConvertServerLocal2Unix({2020, 1, 1}), 1'577'808'000);
}

TEST_F(Clocks, ATimerExpiresOnlyWhileItIsStarted) {
    Timer timer;
    EXPECT_FALSE(timer.IsExpired(true));
    timer.SetTimer(1.0f);
    timer.SetDateTimer(1);
    world.Run(0.5s);
    EXPECT_FALSE(timer.IsExpired(false));
    EXPECT_NEAR(timer.GetLeftRealTime(), 0.5, 1e-3);
    world.Run(1s);
    EXPECT_TRUE(timer.IsExpired(false));
    // Passing true restarts an expired timer at its full length. The half second of overrun is not
    // carried over, so one second is left.
    EXPECT_TRUE(timer.IsExpired(true));
    EXPECT_NEAR(timer.GetLeftTime(), 1, 1e-3);
}

}  // namespace
