#include "foundation/game_clock.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/table_time.h"

using namespace Engine;

namespace Zentho::Base {
namespace {

double DefaultTimezone() {
    return DateTime::UtcNow().LocalOffset();
}

}  // namespace

void GameClock::Describe(TypeBuilder<GameClock>& type) {
    type.StaticField("utcStart", &utcStart)
        .StaticField("lagEvalCount", &lagEvalCount)
        .StaticProperty("instance", instance)
        .StaticProperty("NowTS", NowTS)
        .StaticProperty("Now", Now)
        .StaticProperty("NowTicks", NowTicks)
        .StaticProperty("ClientTS", ClientTS)
        .StaticProperty("Lag", Lag)
        .StaticProperty("Timezone", Timezone, SetTimezone)
        .Static("Init", Init)
        .Static("UpdateUtcTimestamp", UpdateUtcTimestamp)
        .Static("UpdateLag", UpdateLag)
        .Static("ToDateTime", ToDateTime)
        .Static("ToTimestamp", ToTimestamp)
        .Static("ToUrl", ToUrl)
        .Static("ParseTableTime", ParseTableTime)
        .Static("ParseTableTimeToTS", ParseTableTimeToTS);
}

void GameClock::Init() {
    DontDestroyOnLoad(GameObject::New("GameClock")->AddComponent<GameClock>());
}

void GameClock::Awake() {
    sInstance = this;
    mTimezone = DefaultTimezone();
    Log::Info("<color=green>GameClock> default time zone: {0:f2}</color>", mTimezone);
}

double GameClock::NowTS() {
    if (!sInstance || !(sInstance->mServerUtc > 0)) return ClientTS();
    return sInstance->mServerUtc + (Time::realtimeSinceStartup() - sInstance->mLastUpdate);
}

double GameClock::ClientTS() {
    return DateTime::UtcNow().SecondsSince(utcStart);
}

void GameClock::UpdateUtcTimestamp(double timestamp) {
    if (!sInstance) return;
    sInstance->mServerUtc = timestamp;
    sInstance->mLastUpdate = Time::realtimeSinceStartup();
}

float GameClock::Lag() {
    if (!sInstance) return 0;
    float sum = 0;
    float count = 0;
    for (const float lag : sInstance->mLags) {
        if (!(lag > 0)) break;
        sum += lag;
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

void GameClock::UpdateLag(float lag) {
    if (!sInstance) return;
    sInstance->mLags[sInstance->mLagIndex] = lag;
    sInstance->mLagIndex = (sInstance->mLagIndex + 1) % lagEvalCount;
}

double GameClock::Timezone() {
    return sInstance ? sInstance->mTimezone : DefaultTimezone();
}

void GameClock::SetTimezone(double timezone) {
    if (!sInstance) return;
    sInstance->mTimezone = timezone;
    Log::Info("<color=green>GameClock> time zone updated: {0:f2}</color>", timezone);
}

std::string GameClock::ToUrl(std::string_view url) {
    return FormatInvariant("{0}?ts={1}", url, NowTicks());
}

DateTime GameClock::ParseTableTime(std::string_view timestr) {
    const auto time = ReadTableTime(timestr);
    if (!time) throw Exception("invalid table time format: " + std::string(timestr));
    return time->AddSeconds(Timezone() - kServerTimezone);
}

double GameClock::ParseTableTimeToTS(std::string_view timestr) {
    const auto time = ReadTableTime(timestr);
    return time ? time->SecondsSince(utcStart) - kServerTimezone : -1;
}

}  // namespace Zentho::Base
