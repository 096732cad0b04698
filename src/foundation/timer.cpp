/*
 * Keeps one interval and measures it in two ways: IsExpired polls an expiry on the unscaled clock,
 * while GetLeftRealTime counts from a calendar start.
 */
#include "foundation/timer.h"

#include <cmath>

using namespace Engine;

namespace Zentho::Utils {

void Timer::SetTimer(float fTime) {
    mInterval = fTime;
    mStarted = true;
    mExpiry = Time::unscaledTime() + mInterval;
}

void Timer::SetTimer(unsigned, TimerCallBack timerCallBack, std::vector<Value> args) {
    mStarted = true;
    mCallBack = std::move(timerCallBack);
    mArgs = std::move(args);
}

bool Timer::IsExpired(bool bReset) {
    if (!mStarted || Time::unscaledTime() < mExpiry) return false;
    if (bReset) ResetTimer();
    return true;
}

void Timer::SetDateTimer(float time) {
    mInterval = time;
    mStartTime = DateTime::Now();
}

float Timer::GetLeftRealTime() const {
    // The absolute difference also shortens the time left when the calendar is set back: interval
    // 10, now 4 seconds before the start, gives 6.
    return std::max(0.0f, mInterval - static_cast<float>(std::abs(DateTime::Now().SecondsSince(mStartTime))));
}

}  // namespace Zentho::Utils
