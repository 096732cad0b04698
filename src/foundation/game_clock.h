#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/scene/behaviour.h"

namespace Zentho::Base {

/// The client's "now": the server's last timestamp plus the real time since it came. Timestamps are seconds since
/// 1970 in UTC, and date-times are wall times in the clock's zone.
///
/// Before `Init` the readers answer from the device's clock and zone, and what would be stored is dropped.
class GameClock final : public Engine::Behaviour {
public:
    static void Describe(Engine::TypeBuilder<GameClock>& type);

    static constexpr int lagEvalCount = 100;
    static inline const Engine::DateTime utcStart = Engine::DateTime::UnixEpoch();

    /// Makes the clock's object, which survives scene loads.
    static void Init();
    /// The clock that woke last.
    static Engine::Ref<GameClock> instance() { return sInstance; }

    /// The device's time until the server has sent one.
    static double NowTS();
    static Engine::DateTime Now() { return ToDateTime(NowTS()); }
    static std::int64_t NowTicks() { return Now().Ticks(); }
    /// The device's time, whatever the server says.
    static double ClientTS();
    /// The latest timestamp wins, even when it goes back.
    static void UpdateUtcTimestamp(double timestamp);

    /// The mean of the last `lagEvalCount` samples, in seconds. A sample that is not positive hides those after it.
    static float Lag();
    static void UpdateLag(float lag);

    /// Seconds east of UTC.
    static double Timezone();
    static void SetTimezone(double timezone);

    static Engine::DateTime ToDateTime(double t) { return utcStart.AddSeconds(Timezone() + t); }
    static double ToTimestamp(Engine::DateTime t) { return t.AddSeconds(-Timezone()).SecondsSince(utcStart); }
    /// Appends a query that defeats caches. `url` must not have one yet.
    static std::string ToUrl(std::string_view url);

    /// For a table time, which is written in UTC+8. Throws for a malformed one.
    static Engine::DateTime ParseTableTime(std::string_view timestr);
    /// -1 for a text of the wrong length.
    static double ParseTableTimeToTS(std::string_view timestr);

private:
    void Awake() override;

    static inline Engine::Ref<GameClock> sInstance;

    double mServerUtc = 0;
    double mTimezone = 0;
    float mLastUpdate = 0;
    size_t mLagIndex = 0;
    std::array<float, lagEvalCount> mLags = {};
};

}  // namespace Zentho::Base
