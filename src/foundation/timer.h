#pragma once

#include <functional>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "engine/reflect/value.h"

namespace Zentho::Utils {

/// An interval on the unscaled clock, for its owner to poll.
class Timer {
public:
    using TimerCallBack = std::function<void(const std::vector<Engine::Value>&)>;

    void SetTimer(float fTime);
    /// Only starts the timer. The callback and its arguments are kept, and never called.
    void SetTimer(unsigned uiSeconds, TimerCallBack timerCallBack, std::vector<Engine::Value> args);
    void ResetTimer() { SetTimer(mInterval); }
    void Release() { mStarted = false; }
    void Update(bool) {}

    bool IsStart() const { return mStarted; }
    bool EnableCheckTime() const { return mStarted; }
    float GetIntervalTime() const { return mInterval; }
    void ChangeInterval(float fIntervalTime) { mInterval = fIntervalTime; }

    void AddExpireTime(float fTime) { mExpiry += fTime; }
    void ExpireNow() { mExpiry = Engine::Time::unscaledTime(); }
    /// Never true for a timer that is not started. With `bReset`, an expired one starts its next interval now.
    bool IsExpired(bool bReset);
    float GetLeftTime() const { return std::max(0.0f, mExpiry - Engine::Time::unscaledTime()); }

    /// These two measure the interval on the device's calendar instead.
    void SetDateTimer(float time);
    float GetLeftRealTime() const;

private:
    float mInterval = 0;
    bool mStarted = false;
    float mExpiry = 0;
    TimerCallBack mCallBack;
    std::vector<Engine::Value> mArgs;
    Engine::DateTime mStartTime;
};

}  // namespace Zentho::Utils
