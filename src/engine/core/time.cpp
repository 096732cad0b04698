/*
 * Advances the unscaled, scaled and fixed clocks: `BeginFrame` moves the first two once, then
 * `NextFixedStep` is called until the fixed one has caught up.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/maths.h"

namespace Engine {

float Time::realtimeSinceStartup() {
    return static_cast<float>(Clock::Current().Elapsed());
}

void Time::SetTimeScale(float scale) {
    sScale = Clamp(scale, 0, 100);
}

void Time::SetFixedDeltaTime(float seconds) {
    sFixedDelta = Clamp(seconds, 0.001f, 10);
}

void Time::BeginFrame() {
    const double elapsed = std::max(Clock::Current().Elapsed() - sUnscaledTime, 0.0);
    const double scaled = std::min<double>(elapsed, maximumDeltaTime) * sScale;
    sUnscaledTime += elapsed;
    sUnscaledDelta = static_cast<float>(elapsed);
    sTime += scaled;
    sDelta = static_cast<float>(scaled);
    ++sFrameCount;
}

bool Time::NextFixedStep() {
    // From zero, with steps of 0.02 and scaled time at 0.05, two calls enter a step and the third
    // returns false.
    sInFixedStep = sFixedTime + sFixedDelta <= sTime + kTimeTolerance;
    if (sInFixedStep) sFixedTime += sFixedDelta;
    return sInFixedStep;
}

}  // namespace Engine
