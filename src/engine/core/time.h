#pragma once

#include "engine/core/described.h"

namespace Engine {

/// The frame's time, in seconds. Everything but `realtimeSinceStartup` stands still during a frame.
/// Inside a fixed step, `time` and `deltaTime` are those of the step.
class Time {
public:
    static void Describe(TypeBuilder<Time>& type);

    /// The most that one frame moves scaled time, before scaling: a hitch slows the game instead of jumping it.
    static constexpr float maximumDeltaTime = 1.0f / 3;

    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble() { return sInFixedStep ? sFixedTime : sTime; }
    static float deltaTime() { return sInFixedStep ? sFixedDelta : sDelta; }
    static float unscaledTime() { return static_cast<float>(sUnscaledTime); }
    static double unscaledTimeAsDouble() { return sUnscaledTime; }
    static float unscaledDeltaTime() { return sUnscaledDelta; }
    static float fixedTime() { return static_cast<float>(sFixedTime); }
    static float realtimeSinceStartup();
    /// 0 before the first frame.
    static int frameCount() { return sFrameCount; }

    static float timeScale() { return sScale; }
    /// Held to 0 to 100; NaN counts as 0. Takes effect with the next frame.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return sFixedDelta; }
    /// Held to 0.001 to 10.
    static void SetFixedDeltaTime(float seconds);

private:
    friend class FrameLoop;

    static void BeginFrame();
    /// Enters the next fixed step if one is due, and leaves the last one otherwise.
    static bool NextFixedStep();

    static inline double sTime = 0;
    static inline double sUnscaledTime = 0;
    static inline double sFixedTime = 0;
    static inline float sDelta = 0;
    static inline float sUnscaledDelta = 0;
    static inline float sFixedDelta = 0.02f;
    static inline float sScale = 1;
    static inline int sFrameCount = 0;
    static inline bool sInFixedStep = false;
};

/// How far short of a deadline a clock may be and still count as there. Sums of frame times are never exact.
inline constexpr double kTimeTolerance = 1e-6;

}  // namespace Engine
